# Sources of src/game (listed explicitly, no globbing).
target_sources(frostwick_core PRIVATE
  src/game/board.cpp
  src/game/level_complete.cpp
  src/game/level_file.cpp
  src/game/pause_menu.cpp
  src/game/play_loop.cpp
  src/game/play_state.cpp
)
