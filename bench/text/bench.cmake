# Text drawing: a page of dialogue drawn and composed, beside the composition alone.
add_executable(bench_text_page ${CMAKE_CURRENT_LIST_DIR}/page_bench.cpp)
tsumugi_target_defaults(bench_text_page)
target_link_libraries(bench_text_page PRIVATE tsumugi_engine tsumugi_platform_null
                      tsumugi_platform_freetype benchmark::benchmark)
set_target_properties(bench_text_page PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
