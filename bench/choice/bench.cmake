# The choice window: a frame composed with a 27-option window open, and a pointer move over it,
# each beside ComposeFrame alone.
add_executable(bench_choice ${CMAKE_CURRENT_LIST_DIR}/choice_bench.cpp)
tsumugi_target_defaults(bench_choice)
target_link_libraries(bench_choice PRIVATE tsumugi_engine tsumugi_platform_null
                      tsumugi_platform_freetype benchmark::benchmark)
set_target_properties(bench_choice PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
