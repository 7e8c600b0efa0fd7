# Sources of src/objects (listed explicitly, no globbing).
# The rules: the player's walker.
target_sources(frostwick_rules PRIVATE
  src/objects/walker.cpp
)
target_sources(frostwick_core PRIVATE
  src/objects/block.cpp
  src/objects/decorations.cpp
  src/objects/game_object.cpp
  src/objects/particles.cpp
  src/objects/pickup.cpp
  src/objects/player.cpp
)
