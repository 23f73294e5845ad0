# Map mode: a frame with the hero and 24 walkers beside the same frame composed alone.
add_executable(bench_map ${CMAKE_CURRENT_LIST_DIR}/map_bench.cpp)
tsumugi_target_defaults(bench_map)
target_link_libraries(bench_map PRIVATE tsumugi_engine tsumugi_platform_null benchmark::benchmark)
set_target_properties(bench_map PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
