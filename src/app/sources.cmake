# Sources of src/app (listed explicitly, no globbing).
target_sources(frostwick_core PRIVATE
  src/app/embedded_pictures.cpp
  src/app/end_of_demo.cpp
  src/app/language.cpp
  src/app/prefs.cpp
  src/app/resource_table.cpp
  src/app/resources.cpp
  src/app/sound_playback.cpp
  src/app/startup.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/embedded.cmake)
# The installed data folder, searched when the game is started away from its
# "res" folder.
set_property(SOURCE src/app/startup.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             FROSTWICK_DATADIR="${CMAKE_INSTALL_FULL_DATADIR}/frostwick")
