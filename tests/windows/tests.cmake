# The suites that run on Windows too: built by the windows-tests preset and
# run under Wine, one process per suite (a Wine start costs about a second,
# too much for one process per test). They are the suites of the other areas
# that need no POSIX call of their own; the harness makes its folders and sets
# its variables on either system. Left out: the screen-mode suite, whose
# full-screen case on SDL's dummy video driver fails under Wine, and the
# suites that fork, read resource limits or change file modes.
# GCC 12's MinGW build finds overflows and overlaps inside libstdc++'s
# inlined string and vector code of the test sources that are not there (its
# flow analysis at -O3: -Wstringop-overflow, -Wrestrict); the same sources
# build clean with the host compiler. The warnings stay visible, but only the
# game's own code fails the build on them.
target_compile_options(frostwick_test_support PRIVATE -Wno-error)

function(frostwick_windows_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE frostwick_test_support GTest::gtest_main)
  target_compile_options(${name} PRIVATE -Wno-error)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy"
                                          TIMEOUT 900)
endfunction()

frostwick_windows_test(platform_tests
  platform/draw_test.cpp
  platform/files_test.cpp
  platform/frame_input_test.cpp
  platform/image_test.cpp
  platform/strip_gutter_test.cpp
  platform/text_test.cpp
)
frostwick_windows_test(app_tests
  app/language_test.cpp
  app/sound_playback_test.cpp
  app/end_of_demo_test.cpp
  app/end_of_demo_texts_test.cpp
  app/golden_test.cpp
  app/state_report_test.cpp
  windows/data_folder_message_test.cpp
  windows/failure_log_test.cpp
)
frostwick_windows_test(text_tests
  text/bitmap_font_test.cpp
  text/colour_text_test.cpp
  text/snowfall_test.cpp
)
frostwick_windows_test(frontend_tests
  frontend/title_fixture.cpp
  frontend/title_screen_test.cpp
  frontend/sub_screens_test.cpp
  frontend/options_menu_test.cpp
  frontend/golden_test.cpp
)
frostwick_windows_test(objects_tests
  game/game_fixture.cpp
  objects/object_list_test.cpp
  objects/player_test.cpp
  objects/ice_test.cpp
  objects/particles_test.cpp
)
