# tsumugi-pack: turns a plain game folder into the stored (scrambled) form and back. It is
# standalone apart from the scrambling transforms, which it shares with the engine (compiled
# in here, so the tool never waits for the rest of the engine to build), and the Shift-JIS
# conversions of the platform core.
set(TSUMUGI_PACK_DIR ${CMAKE_CURRENT_LIST_DIR})
add_library(tsumugi_pack_core STATIC ${TSUMUGI_PACK_DIR}/packer.cpp ${TSUMUGI_PACK_DIR}/sjis_text.cpp
                                     ${PROJECT_SOURCE_DIR}/src/base/scramble.cpp)
target_compile_options(tsumugi_pack_core PRIVATE ${TSUMUGI_WARNINGS})
target_include_directories(tsumugi_pack_core PUBLIC ${PROJECT_SOURCE_DIR}/src ${TSUMUGI_PACK_DIR})
target_link_libraries(tsumugi_pack_core PUBLIC tsumugi_platform_core)

add_executable(tsumugi-pack ${TSUMUGI_PACK_DIR}/main.cpp)
target_compile_options(tsumugi-pack PRIVATE ${TSUMUGI_WARNINGS})
target_link_libraries(tsumugi-pack PRIVATE tsumugi_pack_core)

# Its tests: the stored forms, the refusals, and that the player's text-mode read of a packed
# scenario gives back the text (through the platform's own reader).
if(TSUMUGI_TESTS)
  find_package(GTest REQUIRED)
  enable_testing()
  file(GLOB TSUMUGI_PACK_TEST_SOURCES CONFIGURE_DEPENDS ${TSUMUGI_PACK_DIR}/tests/*.cpp)
  add_executable(unit_pack ${TSUMUGI_PACK_TEST_SOURCES})
  target_compile_options(unit_pack PRIVATE ${TSUMUGI_WARNINGS})
  target_link_libraries(unit_pack PRIVATE tsumugi_pack_core tsumugi_test_support GTest::gtest_main)
  add_test(NAME unit_pack COMMAND unit_pack)
endif()
