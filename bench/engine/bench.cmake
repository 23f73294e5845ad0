# Engine benchmarks: interpreter lines per second (headless, in-process) and start-up to the
# first presented frame (the player binary, headless).
add_executable(bench_engine ${CMAKE_CURRENT_LIST_DIR}/bench_engine.cpp)
tsumugi_target_defaults(bench_engine)
target_link_libraries(bench_engine PRIVATE tsumugi_engine tsumugi_platform_null
                      tsumugi_platform_freetype benchmark::benchmark)
target_compile_definitions(bench_engine PRIVATE TSUMUGI_PLAYER="$<TARGET_FILE:tsumugi>")
add_dependencies(bench_engine tsumugi)
set_target_properties(bench_engine PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
