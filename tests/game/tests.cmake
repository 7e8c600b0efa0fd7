# Gameplay suites: board, level files, play loop, pause menu, level complete.
frostwick_test(game_tests
  game/game_fixture.cpp
  game/board_test.cpp
  game/level_file_test.cpp
  game/play_test.cpp
  game/play_sequence_test.cpp
  game/golden_test.cpp
)
