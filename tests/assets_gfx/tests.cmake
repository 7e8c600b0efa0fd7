# Checks of the game's pictures in res/, read with the game's own loaders
# under the headless backend.
frostwick_test(assets_gfx_tests assets_gfx/pictures_test.cpp assets_gfx/title_contrast_test.cpp)

# A fresh assetgen run must give the committed pictures byte for byte.
if(FROSTWICK_TOOLS)
  frostwick_test(assets_gfx_regenerate_tests assets_gfx/regenerate_test.cpp)
  add_dependencies(assets_gfx_regenerate_tests assetgen)
  target_compile_definitions(assets_gfx_regenerate_tests PRIVATE ASSETGEN_PATH="$<TARGET_FILE:assetgen>")
endif()
