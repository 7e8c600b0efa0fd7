// level_attempt.h - one level attempt played update by update with the
// game's own rules (objects/walker.h, game/board.h): the player, its
// blocks, sacks, the exit and breaking ice, without drawing or sound. The
// solver searches with it; a test replays random key sequences through both
// this and the real play loop and demands the same outcome.
#pragma once

#include <cstdint>
#include <vector>

#include "game/board.h"
#include "game/level_data.h"
#include "key_script.h"
#include "objects/walker.h"

namespace levels {

constexpr int kColumns = BoardColumns;
constexpr int kRows = BoardRows;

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

class LevelAttempt {
 public:
  // Starts an attempt: the board with its border, the player from the start
  // code (the first one in reading order), three blocks.
  explicit LevelAttempt(const LevelLayout& level);

  // Runs one update of the player and of the breaking ice, reading keys.
  void Update(KeyTimeline& keys);

  Outcome outcome() const { return outcome_; }
  bool has_player() const { return has_player_; }
  long updates() const { return updates_; }
  int blocks_left() const { return blocks_left_; }
  int column() const;
  int row() const;
  int head() const { return walker_.head; }
  int player_state() const { return walker_.state; }
  int tile(int column, int row) const { return tiles_[column][row]; }
  const std::vector<Breaker>& breakers() const { return breakers_; }
  std::int64_t key_delay() const { return walker_.key_delay; }
  // True when the next update is a standing update that reads the keys.
  bool AtRest() const;
  int blocks_placed() const { return blocks_placed_; }
  int sacks_taken() const { return sacks_taken_; }

  // A compact picture of everything that decides the future, for the
  // solver's table of visited positions.
  void AppendKey(std::vector<std::uint8_t>& out) const;
  // The whole attempt in a few dozen bytes: the board as its differences
  // from `base` (the same level at its start), so the solver can keep
  // millions of positions waiting.
  void Pack(const LevelAttempt& base, std::vector<std::uint8_t>& out) const;
  void Unpack(const LevelAttempt& base, const std::uint8_t* data);

 private:
  void Apply(const WalkEvents& events, std::int64_t now);
  void UpdateBreakers(std::int64_t now);

  TileCodes tiles_ = {};
  TileCodes marks_ = {};
  Walker walker_;
  std::vector<Breaker> breakers_;
  long updates_ = 0;
  Outcome outcome_ = Outcome::kPlaying;
  bool has_player_ = false;
  int blocks_left_ = BlocksPerAttempt;
  int blocks_placed_ = 0;
  int sacks_taken_ = 0;
};

}  // namespace levels
