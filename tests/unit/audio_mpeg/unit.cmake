# Tests of the MPEG audio decoder: accuracy against libmpg123 on streams that lame, sox,
# ffmpeg and twolame write into the build folder at test time, the decoder's operations, and
# the fast kernels against slow reference formulas. Also the CTest run of the fuzz target.
add_executable(unit_${sub} ${sub_sources})
target_compile_options(unit_${sub} PRIVATE ${TSUMUGI_WARNINGS})
target_include_directories(unit_${sub} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(unit_${sub} PRIVATE tsumugi_mpeg PkgConfig::MPG123 GTest::gtest_main)
target_compile_definitions(unit_${sub} PRIVATE TSUMUGI_MPEG_STREAM_DIR="${CMAKE_CURRENT_BINARY_DIR}/audio_mpeg_streams")
add_test(NAME unit_${sub} COMMAND unit_${sub})
set_tests_properties(unit_${sub} PROPERTIES TIMEOUT 300)

add_executable(fuzz_mpeg_frames ${PROJECT_SOURCE_DIR}/tests/fuzz/mpeg/fuzz_mpeg_frames.cpp
                                ${PROJECT_SOURCE_DIR}/tests/fuzz/driver/standalone_driver.cpp)
target_compile_options(fuzz_mpeg_frames PRIVATE ${TSUMUGI_WARNINGS})
target_link_libraries(fuzz_mpeg_frames PRIVATE tsumugi_mpeg)
add_test(NAME fuzz_mpeg_frames COMMAND fuzz_mpeg_frames --mutations=3000 ${PROJECT_SOURCE_DIR}/tests/fuzz/mpeg/seeds)
