# Board object suites: the object list, the player, blocks and ice, pickups,
# decorations, particles.
frostwick_test(objects_tests
  game/game_fixture.cpp
  objects/object_list_test.cpp
  objects/player_test.cpp
  objects/ice_test.cpp
  objects/particles_test.cpp
)

# The rules alone: the walker's suite links the rules library and GoogleTest,
# nothing of SDL, so the rules are shown to stand without it.
add_executable(rules_tests objects/walker_test.cpp)
target_link_libraries(rules_tests PRIVATE frostwick_rules GTest::gtest_main)
gtest_discover_tests(rules_tests DISCOVERY_TIMEOUT 120)
