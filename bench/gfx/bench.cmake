# bench_pictures: the picture loaders against libjpeg-turbo's own decode and against reading
# the files, in one run.
add_executable(bench_pictures ${CMAKE_CURRENT_LIST_DIR}/bench_pictures.cpp)
tsumugi_target_defaults(bench_pictures)
target_link_libraries(bench_pictures PRIVATE tsumugi_engine tsumugi_platform_jpeg JPEG::JPEG
                      benchmark::benchmark)
set_target_properties(bench_pictures PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
