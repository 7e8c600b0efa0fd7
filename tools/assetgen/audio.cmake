# assetgen sources for the font sheets, the effects and tunes, and the texts.
target_sources(assetgen PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/font_sheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_generator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loc_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loc_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loc_generator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_synth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_effects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_tunes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_generator.cpp
)
# The encoder needs libvorbis itself, and libogg for the stream pages.
pkg_check_modules(AUDIOGEN_VORBIS REQUIRED IMPORTED_TARGET vorbis ogg)
target_link_libraries(assetgen PRIVATE PkgConfig::AUDIOGEN_VORBIS)
