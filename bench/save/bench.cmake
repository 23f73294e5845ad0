# Snapshots: the surface files of the layers, a whole snapshot written and restored.
add_executable(bench_save ${CMAKE_CURRENT_LIST_DIR}/snapshot_bench.cpp)
tsumugi_target_defaults(bench_save)
target_link_libraries(bench_save PRIVATE tsumugi_engine tsumugi_platform_null benchmark::benchmark)
set_target_properties(bench_save PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
