# Motion: the cost of one frame of each transition against ComposeFrame of the still scene and
# memcpy of a frame, in one run.
add_executable(bench_motion ${CMAKE_CURRENT_LIST_DIR}/motion_bench.cpp)
tsumugi_target_defaults(bench_motion)
target_link_libraries(bench_motion PRIVATE tsumugi_engine tsumugi_platform_null benchmark::benchmark)
set_target_properties(bench_motion PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
