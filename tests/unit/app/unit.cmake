# Unit tests of the player program's own code (src/app: options, script, driver, error log),
# which lives in the player executable rather than the engine library.
add_executable(unit_app ${sub_sources} ${TSUMUGI_APP_SOURCES})
tsumugi_target_defaults(unit_app)
target_include_directories(unit_app PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(unit_app PRIVATE tsumugi_engine tsumugi_platform_all GTest::gtest_main)
add_test(NAME unit_app COMMAND unit_app)
