// board_model.h - a frame-by-frame model of a level attempt: the player,
// its blocks, sacks, the exit and breaking ice, without drawing or sound.
// The solver searches with it; a test replays random key sequences through
// both this model and the real play loop and demands the same outcome.
#pragma once

#include <cstdint>
#include <vector>

#include "key_script.h"

namespace levels {

constexpr int kColumns = 21;
constexpr int kRows = 16;

// One level's tile codes, [row 1..16][column 1..21] as in the level file.
struct LevelGrid {
  int code[kRows][kColumns] = {};
};

enum class Outcome { kPlaying, kWon, kDead };

// A cracking ice tile: the cell and the clock reading at which it started.
struct Breaker {
  std::uint8_t column = 0;
  std::uint8_t row = 0;
  std::int64_t timer = 0;
};

// Milliseconds on the game clock at update n (1-based) of a level attempt.
// The play loop is paced by a 60 Hz timer, so update n runs n - 1 ticks
// after the level start.
std::int64_t UpdateClockMs(long update);

class BoardModel {
 public:
  // Starts an attempt: the grid with its border, the player from the start
  // code (the first one in reading order), three blocks.
  explicit BoardModel(const LevelGrid& level);

  // Runs one update of the player and of the breaking ice, reading keys.
  void Update(KeyTimeline& keys);

  Outcome outcome() const { return outcome_; }
  bool has_player() const { return has_player_; }
  long updates() const { return updates_; }
  int blocks_left() const { return blocks_left_; }
  int column() const;
  int row() const;
  int head() const { return head_; }
  int player_state() const { return state_; }
  int tile(int column, int row) const { return grid_[column][row]; }
  const std::vector<Breaker>& breakers() const { return breakers_; }
  std::int64_t key_delay() const { return key_delay_; }
  // True when the next update is a standing update that reads the keys:
  // state 0 with something under the player.
  bool AtRest() const;
  int blocks_placed() const { return blocks_placed_; }
  int sacks_taken() const { return sacks_taken_; }

  // A compact picture of everything that decides the future, for the
  // solver's table of visited positions.
  void AppendKey(std::vector<std::uint8_t>& out) const;
  // The whole model in a few dozen bytes: the grid as its differences from
  // `base` (the same level at its start), so the solver can keep millions
  // of positions waiting.
  void Pack(const BoardModel& base, std::vector<std::uint8_t>& out) const;
  void Unpack(const BoardModel& base, const std::uint8_t* data);

 private:
  bool Solid(int px, int py) const;
  bool Occupied(int px, int py) const;
  int CodeAt(int column, int row) const;
  void Stand(KeyTimeline& keys, std::int64_t now);
  void Step(std::int64_t now);
  void StartFall();
  void CellChecks(std::int64_t now);
  void PlaceBlock(int px, int py);
  void UpdateBreakers(std::int64_t now);

  std::uint8_t grid_[23][17] = {};
  std::vector<Breaker> breakers_;
  long updates_ = 0;
  Outcome outcome_ = Outcome::kPlaying;
  bool has_player_ = false;
  int blocks_left_ = 3;
  int blocks_placed_ = 0;
  int sacks_taken_ = 0;
  // The player's fields, named as the game names them.
  int state_ = 4;
  int x_ = 0, y_ = 0, dx_ = 0, dy_ = 0;
  int xmove_ = 0, ymove_ = 0;
  int head_ = 3, old_head_ = 3;
  int frame_ = 12, old_frame_ = 12, framecount_ = 0;
  std::int64_t key_delay_ = 0;
  float alpha_ = 0.0f;
};

}  // namespace levels
