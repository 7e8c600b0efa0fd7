// level_session.h - plays a key script through the real play loop on the
// headless backend, from the start of one shipped or fixture level, and
// reports what the board and the player look like at chosen updates.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "key_script.h"
#include "support/harness.h"

// A snapshot of the running game after some number of updates.
struct GameView {
  long updates = 0;
  int play_state = 0;
  bool has_player = false;
  int column = 0, row = 0, head = 0, player_state = 0;
  int blocks_left = 0;
  std::int32_t tiles[23][17] = {};
};

class LevelSession : public harness::HeadlessTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Plays level `number` of the easy (difficulty 1) or standard set: the
  // script's events go in after the update they name. `watch` is called
  // after every update with the view of the game; returning false ends the
  // run. Returns the number of updates run.
  long Play(int number, int difficulty, const levels::KeyScript& script,
            const std::function<bool(const GameView&)>& watch, long max_updates);
};

// The levels the game ships, in both sets, as the replays walk them.
struct ShippedLevel {
  int number;
  const char* set;  // "easy" or "standard"
};

inline constexpr ShippedLevel kShipped[] = {
    {1, "easy"},     {3, "easy"},     {8, "easy"},     {15, "easy"},     {23, "easy"},
    {1, "standard"}, {3, "standard"}, {8, "standard"}, {15, "standard"}, {23, "standard"},
};

// "001-easy" and so on: the name of the level's source and key files.
std::string LevelName(const ShippedLevel& level);

// Reads a file of the source tree (relative to it).
std::string ReadSourceFile(const std::string& relative);
