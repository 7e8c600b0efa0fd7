# The SDL backend's mixer on SDL's disk audio driver, opened at the formats
# players' sound devices run at, with the mixed samples read back.
frostwick_test(sdl_audio_tests
  sdl_audio/disk_capture.cpp
  sdl_audio/mixer_formats_test.cpp
)
