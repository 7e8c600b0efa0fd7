# Board object suites: the object list, blocks, pickups, decorations, particles.
frostwick_test(objects_tests
  game/game_fixture.cpp
  objects/object_list_test.cpp
  objects/particles_test.cpp
)
