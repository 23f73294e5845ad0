# Pictures: keyed copies of ten full-screen layers against memcpy of the same bytes, and the
# blends per frame against memcpy of the bytes they touch.
add_executable(bench_gfx ${CMAKE_CURRENT_LIST_DIR}/bench_gfx.cpp)
tsumugi_target_defaults(bench_gfx)
target_link_libraries(bench_gfx PRIVATE tsumugi_engine tsumugi_platform_null benchmark::benchmark)
set_target_properties(bench_gfx PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
