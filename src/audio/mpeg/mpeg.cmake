# The MPEG audio decoder: a library of its own, plain C++ without Shift-JIS text, so that it
# also builds with clang for libFuzzer. It is optimised even in debug builds: the player
# decodes on a thread that must keep ahead of playback.
file(GLOB TSUMUGI_MPEG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(tsumugi_mpeg STATIC ${TSUMUGI_MPEG_SOURCES})
target_include_directories(tsumugi_mpeg PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_compile_options(tsumugi_mpeg PRIVATE ${TSUMUGI_WARNINGS} -O3)
# The AVX2 kernels pass 32-byte vectors by value to each other; GCC notes that the ABI of such
# arguments changed in GCC 4.6. They are internal to this library, so the note is noise.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(tsumugi_mpeg PRIVATE -Wno-psabi)
endif()
# The MP3 stream player's decoding thread reads its file through the platform core.
target_link_libraries(tsumugi_mpeg PUBLIC tsumugi_platform_core Threads::Threads)
