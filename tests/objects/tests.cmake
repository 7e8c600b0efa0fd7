# Board object suites: the object list, the player, blocks and ice, pickups,
# decorations, particles.
frostwick_test(objects_tests
  game/game_fixture.cpp
  objects/object_list_test.cpp
  objects/player_test.cpp
  objects/ice_test.cpp
  objects/particles_test.cpp
)
