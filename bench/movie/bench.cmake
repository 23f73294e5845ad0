# Movies: decoding, scaling and presenting each new frame of a 640x480 30 fps MPEG-1 and a
# 320x240 15 fps Cinepak movie, as a share of one core at the movie's rate, beside the ffmpeg
# command's own decode of the same files.
add_executable(bench_movie ${CMAKE_CURRENT_LIST_DIR}/bench_movie.cpp)
tsumugi_target_defaults(bench_movie)
target_link_libraries(bench_movie PRIVATE tsumugi_platform_ffmpeg tsumugi_platform_null
                      benchmark::benchmark)
set_target_properties(bench_movie PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
