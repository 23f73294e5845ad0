# tsumugi-pack: turns a plain game folder into the stored (scrambled) form and back. It is
# standalone apart from the scrambling transforms, which it shares with the engine.
file(GLOB TSUMUGI_PACK_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(tsumugi-pack ${TSUMUGI_PACK_SOURCES} ${PROJECT_SOURCE_DIR}/src/assets/scramble.cpp)
target_compile_options(tsumugi-pack PRIVATE ${TSUMUGI_WARNINGS})
target_include_directories(tsumugi-pack PRIVATE ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_LIST_DIR})
