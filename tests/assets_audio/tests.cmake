# Checks of the game's own font sheets, sounds and language files in res/,
# read with the game's loaders under the headless backend.
frostwick_test(assets_audio_tests
  assets_audio/font_sheets_test.cpp
  assets_audio/sounds_test.cpp
  assets_audio/language_files_test.cpp
  ${PROJECT_SOURCE_DIR}/tools/assetgen/loc_layout.cpp
)
target_include_directories(assets_audio_tests PRIVATE ${PROJECT_SOURCE_DIR}/tools/assetgen)
