# ComposeFrame with the usual stack of layers and windows, beside a plain copy of one frame.
add_executable(bench_compose ${CMAKE_CURRENT_LIST_DIR}/compose_bench.cpp)
tsumugi_target_defaults(bench_compose)
target_link_libraries(bench_compose PRIVATE tsumugi_engine tsumugi_platform_null benchmark::benchmark)
set_target_properties(bench_compose PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
