# Interpreter lines per second on a scenario of assignments and branches, beside comment lines.
add_executable(bench_flow ${CMAKE_CURRENT_LIST_DIR}/interpreter_bench.cpp)
tsumugi_target_defaults(bench_flow)
target_link_libraries(bench_flow PRIVATE tsumugi_engine tsumugi_platform_null benchmark::benchmark)
set_target_properties(bench_flow PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
