# Fonts: cached TextOut against FreeType rendering the same glyphs, and a text style's font
# recreation against opening a fresh face, in one run.
add_executable(bench_text_fonts ${CMAKE_CURRENT_LIST_DIR}/fonts_bench.cpp)
tsumugi_target_defaults(bench_text_fonts)
target_link_libraries(bench_text_fonts PRIVATE tsumugi_engine tsumugi_platform_freetype
                      benchmark::benchmark)
set_target_properties(bench_text_fonts PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
