# Expression evaluator: expressions per second on a mix of the evaluator's table cases.
add_executable(bench_vars ${CMAKE_CURRENT_LIST_DIR}/evaluator_bench.cpp)
tsumugi_target_defaults(bench_vars)
target_link_libraries(bench_vars PRIVATE tsumugi_engine tsumugi_platform_null benchmark::benchmark)
set_target_properties(bench_vars PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# The variable display: 20 lines redrawn at every frame, beside the composition alone.
add_executable(bench_vars_display ${CMAKE_CURRENT_LIST_DIR}/display_bench.cpp)
tsumugi_target_defaults(bench_vars_display)
target_link_libraries(bench_vars_display PRIVATE tsumugi_engine tsumugi_platform_null
                      tsumugi_platform_freetype benchmark::benchmark)
set_target_properties(bench_vars_display PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
