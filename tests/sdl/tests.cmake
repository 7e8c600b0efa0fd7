# The game's own SDL backend in a private X server (Xvfb), on the software
# renderer and on OpenGL (Mesa's llvmpipe): what the window shows, read back
# from the server, the renderer choice, controllers and the start without a
# display. Each test starts its own server, so they run side by side.
find_package(X11 REQUIRED)
add_executable(sdl_tests
  sdl/x_fixture.cpp
  sdl/controller_test.cpp
  sdl/frame_events_test.cpp
  sdl/no_display_test.cpp
  sdl/renderer_choice_test.cpp
  sdl/same_frame_test.cpp
  sdl/screen_test.cpp
  game/game_fixture.cpp
)
target_link_libraries(sdl_tests PRIVATE frostwick_test_support GTest::gtest_main X11::X11)
# The start without a display runs the game's own executable.
add_dependencies(sdl_tests frostwick)
target_compile_definitions(sdl_tests PRIVATE FROSTWICK_GAME="$<TARGET_FILE:frostwick>")
gtest_discover_tests(sdl_tests DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
                     WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                     PROPERTIES ENVIRONMENT SDL_AUDIODRIVER=dummy
                                ENVIRONMENT_MODIFICATION SDL_VIDEODRIVER=unset:
                                TIMEOUT 90)
