# Tests of the platform layer and the headless backend.
frostwick_test(platform_tests
  platform/audio_test.cpp
  platform/draw_test.cpp
  platform/files_test.cpp
  platform/frame_input_test.cpp
  platform/harness_test.cpp
  platform/image_test.cpp
  platform/screen_mode_test.cpp
  platform/sdl_screen_test.cpp
  platform/strip_gutter_test.cpp
  platform/text_test.cpp
)
