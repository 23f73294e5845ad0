# bench_mpeg: our MPEG audio decoder against libmpg123 on the same streams, in one run.
add_executable(bench_mpeg ${CMAKE_CURRENT_LIST_DIR}/bench_mpeg.cpp)
target_compile_options(bench_mpeg PRIVATE ${TSUMUGI_WARNINGS})
target_link_libraries(bench_mpeg PRIVATE tsumugi_mpeg PkgConfig::MPG123 benchmark::benchmark)
target_compile_definitions(bench_mpeg PRIVATE TSUMUGI_MPEG_BENCH_DIR="${CMAKE_CURRENT_BINARY_DIR}/mpeg_bench_streams")
