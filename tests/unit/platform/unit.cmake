# The platform tests link the backends only (not the engine), the SDL window included: its
# tests run on SDL's dummy video driver, so they need no display.
tsumugi_unit_test(NAME unit_${sub} SOURCES ${sub_sources}
                  LIBRARIES tsumugi_platform_null tsumugi_platform_freetype tsumugi_platform_png
                            tsumugi_platform_sdl tsumugi_platform_jpeg)
