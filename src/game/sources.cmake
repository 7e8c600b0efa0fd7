# Sources of src/game (listed explicitly, no globbing).
# The rules: board and cell tests, play state, level sequence and decoding.
target_sources(frostwick_rules PRIVATE
  src/game/board.cpp
  src/game/level_data.cpp
  src/game/play_state.cpp
)
target_sources(frostwick_core PRIVATE
  src/game/board_draw.cpp
  src/game/caption.cpp
  src/game/hint_script.cpp
  src/game/level_complete.cpp
  src/game/level_file.cpp
  src/game/pause_menu.cpp
  src/game/play_loop.cpp
  src/game/play_media.cpp
)
