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

// A cracking ice tile: the cell, the clock reading at which it started and
// the update in which it did.
struct Breaker {
  std::uint8_t column = 0;
  std::uint8_t row = 0;
  std::int64_t timer = 0;
  long update = 0;
};

// Milliseconds on the game clock at update n (1-based) of a level attempt.
// The play loop is paced by a 60 Hz timer, so update n runs n - 1 ticks
// after the level start.
inline std::int64_t UpdateClockMs(long update) {
  return static_cast<std::int64_t>(update - 1) * 1000 / 60;
}

class LevelAttempt {
 public:
  // Starts an attempt: the board with its border, the player from the start
  // code (the first one in reading order), three blocks.
  explicit LevelAttempt(const LevelLayout& level);

  // Runs one update of the player and of the breaking ice, reading keys.
  void Update(KeyTimeline& keys);
  // The updates until the player's step in progress arrives, or 0 when it
  // is not stepping (or will not arrive).
  int UpdatesToArrival() const;
  // Runs those updates in one go: the ice breaks in the updates it would,
  // and the player jumps to the arrival, which is what its updates do while
  // it steps (it reads no keys then). The caller hands the keyboard the
  // events of those updates. Returns the updates run.
  int RunToArrival();
  // The coming updates in which no ice breaks (a large number when none is
  // cracking).
  long QuietUpdates() const;
  // Counts `updates` updates in which nothing happens: the caller has made
  // sure the player does the same in each (standing, reading the same keys,
  // its walk still held back or no walk key down) and no ice breaks.
  void SkipQuiet(long updates) { updates_ += updates; }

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
  const Walker& walker() const { return walker_; }

  // Cells whose tile or mark changed since the log was last cleared, for
  // the search's compact states; `overflowed` when more changed than the
  // log holds.
  struct ChangeLog {
    static constexpr int kCapacity = 24;
    std::uint8_t column[kCapacity];
    std::uint8_t row[kCapacity];
    int count = 0;
    bool overflowed = false;
  };
  const ChangeLog& changes() const { return changes_; }
  void ClearChanges() { changes_.count = 0, changes_.overflowed = false; }

 private:
  friend class StateLayout;  // the search's compact states read and set all of it

  void Apply(const WalkEvents& events, std::int64_t now);
  void UpdateBreakers(std::int64_t now);
  void Touch(int column, int row);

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
  ChangeLog changes_;
};

}  // namespace levels
