# Unit tests of the player program's own code (src/app: options, script, driver, error log),
# which lives in the player executable rather than the engine library.
tsumugi_unit_test(NAME unit_app SOURCES ${sub_sources} ${TSUMUGI_APP_SOURCES}
                  LIBRARIES tsumugi_engine tsumugi_platform_all tsumugi_version)
