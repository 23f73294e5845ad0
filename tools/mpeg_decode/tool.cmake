# tsumugi-mpeg-decode: decodes a whole MPEG audio stream with our decoder into a WAV file.
file(GLOB TSUMUGI_MPEG_DECODE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(tsumugi-mpeg-decode ${TSUMUGI_MPEG_DECODE_SOURCES})
target_compile_options(tsumugi-mpeg-decode PRIVATE ${TSUMUGI_WARNINGS})
target_link_libraries(tsumugi-mpeg-decode PRIVATE tsumugi_mpeg)
