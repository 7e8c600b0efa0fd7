# assetgen sources for the font sheets, the effects and tunes, and the texts.
target_sources(assetgen PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/font_sheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_generator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loc_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loc_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loc_generator.cpp
)
