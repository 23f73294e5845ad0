# Pictures: keyed copies of ten full-screen layers against memcpy of the same bytes, and the
# blends per frame against memcpy of the bytes they touch.
add_executable(bench_gfx ${CMAKE_CURRENT_LIST_DIR}/bench_gfx.cpp)
tsumugi_target_defaults(bench_gfx)
target_link_libraries(bench_gfx PRIVATE tsumugi_engine tsumugi_platform_null benchmark::benchmark)
set_target_properties(bench_gfx PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# bench_pictures: the picture loaders against libjpeg-turbo's own decode and against reading
# the files, in one run.
add_executable(bench_pictures ${CMAKE_CURRENT_LIST_DIR}/bench_pictures.cpp)
tsumugi_target_defaults(bench_pictures)
target_link_libraries(bench_pictures PRIVATE tsumugi_engine tsumugi_platform_jpeg JPEG::JPEG
                      benchmark::benchmark)
set_target_properties(bench_pictures PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
