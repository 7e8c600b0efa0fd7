# The picture generators of assetgen.
target_sources(assetgen PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/gfx_draw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_scenery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_terrain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_solids.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_props.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_tiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_inc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_backgrounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_title.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_screens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_instructions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_icons.cpp
)
