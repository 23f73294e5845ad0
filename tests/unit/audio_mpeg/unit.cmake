# Tests of the MPEG audio decoder: accuracy against libmpg123 on streams that lame, sox,
# ffmpeg and twolame write into the build folder at test time, the decoder's operations, and
# the fast kernels against slow reference formulas.
add_executable(unit_${sub} ${sub_sources})
target_compile_options(unit_${sub} PRIVATE ${TSUMUGI_WARNINGS})
target_include_directories(unit_${sub} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(unit_${sub} PRIVATE tsumugi_mpeg PkgConfig::MPG123 GTest::gtest_main)
target_compile_definitions(unit_${sub} PRIVATE TSUMUGI_MPEG_STREAM_DIR="${CMAKE_CURRENT_BINARY_DIR}/audio_mpeg_streams")
add_test(NAME unit_${sub} COMMAND unit_${sub})
set_tests_properties(unit_${sub} PROPERTIES TIMEOUT 300)

