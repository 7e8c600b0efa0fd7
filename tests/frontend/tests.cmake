# Front-end suites: the title screen, its main menu and the sub-screens.
frostwick_test(frontend_tests
  frontend/title_fixture.cpp
  frontend/title_screen_test.cpp
  frontend/sub_screens_test.cpp
  frontend/options_menu_test.cpp
  frontend/golden_test.cpp
)
