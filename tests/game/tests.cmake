# Gameplay suites: board, level files, play loop, pause menu, level complete.
frostwick_test(game_tests
  game/game_fixture.cpp
  game/board_test.cpp
  game/level_file_test.cpp
  game/play_test.cpp
  game/play_sequence_test.cpp
  game/board_letters_test.cpp
  game/golden_test.cpp
  game/hint_script_test.cpp
  ${PROJECT_SOURCE_DIR}/tools/levels/level_source.cpp
  ${PROJECT_SOURCE_DIR}/tools/levels/prop_check.cpp
)
# The letters test reads boards through the level compiler's own legend.
target_include_directories(game_tests PRIVATE ${PROJECT_SOURCE_DIR}/tools/levels)
