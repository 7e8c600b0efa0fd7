# Checks of the game's own font sheets, sounds and language files in res/,
# read with the game's loaders under the headless backend.
frostwick_test(assets_audio_tests
  assets_audio/font_sheets_test.cpp
  assets_audio/sounds_test.cpp
  assets_audio/language_files_test.cpp
  ${PROJECT_SOURCE_DIR}/tools/assetgen/loc_layout.cpp
)
target_include_directories(assets_audio_tests PRIVATE ${PROJECT_SOURCE_DIR}/tools/assetgen)

# A fresh assetgen run must give the committed font sheets and texts.
if(FROSTWICK_TOOLS)
  frostwick_test(assets_audio_regenerate_tests assets_audio/regenerate_test.cpp)
  add_dependencies(assets_audio_regenerate_tests assetgen)
  target_compile_definitions(assets_audio_regenerate_tests PRIVATE ASSETGEN_PATH="$<TARGET_FILE:assetgen>")
endif()
