# The platform tests link the backends only (not the engine), the SDL window included: its
# tests run on SDL's dummy video driver, so they need no display.
add_executable(unit_${sub} ${sub_sources})
tsumugi_target_defaults(unit_${sub})
target_include_directories(unit_${sub} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(unit_${sub} PRIVATE tsumugi_platform_null tsumugi_platform_freetype
                      tsumugi_platform_png tsumugi_platform_sdl GTest::gtest_main)
target_compile_definitions(unit_${sub} PRIVATE
  TSUMUGI_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TSUMUGI_BINARY_DIR="${PROJECT_BINARY_DIR}")
add_test(NAME unit_${sub} COMMAND unit_${sub})
