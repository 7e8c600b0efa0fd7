# App suites: start-up and main loop, preferences, localised text, sound
# playback, the end-of-demo screen.
frostwick_test(app_tests
  app/prefs_test.cpp
  app/language_test.cpp
  app/sound_playback_test.cpp
  app/startup_test.cpp
  app/loading_table.cpp
  app/end_of_demo_test.cpp
  app/end_of_demo_texts_test.cpp
  app/golden_test.cpp
  app/state_report_test.cpp
)
