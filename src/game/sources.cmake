# Sources of src/game (listed explicitly, no globbing).
target_sources(frostwick_core PRIVATE
  src/game/play_loop.cpp
)
