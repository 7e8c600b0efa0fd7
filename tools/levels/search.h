// search.h - the pieces of the level search: a position at rest packed into
// a few 64-bit words (the player's cell, heading, walk hold-back and blocks,
// and the board's changes: placed blocks, taken sacks, ice cracking or
// broken), an open-addressing table of such positions, and two lower
// bounds from a relaxed board: actions and blocks still needed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "level_attempt.h"

namespace levels {

// Where each part of a position lives in its packed words. Only cells that
// can change get a field: cells the player may reach (climbing no higher
// than its blocks allow) or put a block into, the sacks it may take and the
// ice it may stand on. A change anywhere else is reported, not dropped.
class StateLayout {
 public:
  // `level`: the board as loaded; `rest`: the attempt at its first rest,
  // which gives the blocks and sacks there are to spend.
  StateLayout(const LevelLayout& level, const LevelAttempt& rest);

  int words() const { return words_; }
  // The packed position of an attempt at rest; false (with why) when it
  // does not fit the layout.
  bool Encode(const LevelAttempt& m, std::uint64_t* out, std::string* why = nullptr) const;
  // The same for an attempt decoded from `parent` and played on, reading only
  // the cells its change log names.
  bool EncodeFrom(const std::uint64_t* parent, const LevelAttempt& m, std::uint64_t* out,
                  std::string* why = nullptr) const;
  // Makes `m` the attempt at rest that `key` stands for, its change log empty.
  // Its update count is a fixed base: positions do not keep the clock, which
  // the rules read only through the walk hold-back and the ice's age, and
  // both are kept in updates (100 ms and 2 s are whole numbers of the 60 Hz
  // ticks' three-update cycle, so neither depends on where in it they start).
  void Decode(const std::uint64_t* key, LevelAttempt& m) const;
  // The same for an attempt that is Decode(before) played on since: only
  // the cells either position or the change log names are touched.
  void Redecode(const std::uint64_t* before, const std::uint64_t* key, LevelAttempt& m) const;

  int Column(const std::uint64_t* key) const { return static_cast<int>(key[0] & 31); }
  int Row(const std::uint64_t* key) const { return static_cast<int>((key[0] >> 5) & 31); }
  int BlocksLeft(const std::uint64_t* key) const { return static_cast<int>((key[0] >> 14) & 255); }
  int BlocksPlaced(const std::uint64_t* key) const {
    return static_cast<int>((key[0] >> 22) & 255);
  }
  int SacksTaken(const std::uint64_t* key) const { return static_cast<int>((key[0] >> 30) & 31); }
  // Sacks the player may still take in a position.
  int SacksLeft(const std::uint64_t* key) const { return sacks_ - SacksTaken(key); }

 private:
  enum class Kind : std::uint8_t { kPlain, kSack, kIce };
  struct Field {
    std::uint8_t column, row;
    Kind kind;
    std::uint8_t width;
    int offset;  // bit offset; a field never straddles two words
  };
  bool PutCell(const LevelAttempt& m, const Field& f, std::uint64_t* out, std::string* why) const;
  bool PutHeader(const LevelAttempt& m, std::uint64_t* out, std::string* why) const;
  // Calls f(column, row) for each cell whose field is not 0 in `key`.
  template <typename F>
  void ForEachChanged(const std::uint64_t* key, F&& f) const;
  // Sets what `key` holds on a board that is the level's elsewhere.
  void Apply(const std::uint64_t* key, LevelAttempt& m) const;
  void SetCell(const Field& f, std::uint64_t value, LevelAttempt& m) const;
  void ApplyPlayer(const std::uint64_t* key, LevelAttempt& m) const;

  TileCodes base_ = {};  // the board as loaded, border included
  std::vector<Field> fields_;
  std::vector<int> plain_;  // fields of one bit, in bit order
  std::vector<int> other_;  // sack and ice fields
  std::vector<int> ice_;    // ice fields
  int field_of_[GridColumns][GridRows];
  int words_ = 1;
  int sacks_ = 0;
};

// Packed positions, each stored once, numbered in the order they came.
class StateTable {
 public:
  explicit StateTable(int words);
  // The number of `key`, and whether it is new.
  std::pair<std::uint32_t, bool> Insert(const std::uint64_t* key);
  // Asks for the slot `key` would start its probe at, ahead of Insert.
  void Prefetch(const std::uint64_t* key) const {
    __builtin_prefetch(&slots_[Hash(key, words_) & mask_]);
  }
  const std::uint64_t* Key(std::uint32_t id) const {
    return &blocks_[id >> kBlockBits][std::size_t{id & (kBlock - 1)} * words_];
  }
  std::size_t size() const { return count_; }
  // Bytes held for the positions and the table.
  std::size_t Bytes() const;

 private:
  static std::uint64_t Hash(const std::uint64_t* key, int words);
  void Grow();

  int words_;
  std::size_t count_ = 0;
  // Positions in blocks of kBlock, so growing never copies them and never
  // holds more than one block unused.
  static constexpr int kBlockBits = 12;
  static constexpr std::uint32_t kBlock = 1u << kBlockBits;
  std::vector<std::vector<std::uint64_t>> blocks_;
  std::vector<std::uint64_t> slots_;  // hash tag << 32 | (number + 1); 0 is empty
  std::size_t mask_ = 0;
};

// Lower bounds on what the player still needs from a cell to reach an exit,
// on a relaxed board: every cell that is not solid, or is ice, stays open
// for good; the player may stop anywhere; falling is free. `Actions`
// counts walks and climbs: each action moves the player one such step at
// most, so it never overstates and drops by at most one per action.
// `Climbs` counts climbs alone, and each climb puts a new block under the
// player, whatever the board holds. `Blocks` also counts, for each cell the
// player stops in with no tile under it that carries it, the block that
// must be under that cell; a block already placed can be that block for
// one cell at most, so `Blocks` less the blocks placed never overstates.
// kFar: no way at all. Without sacks, a sack's cell is closed.
class Bounds {
 public:
  explicit Bounds(const LevelLayout& level, bool sacks = true);
  int Actions(int column, int row) const { return At(act_, column, row); }
  int Climbs(int column, int row) const { return At(clm_, column, row); }
  int Blocks(int column, int row) const { return At(blk_, column, row); }
  // The fewest blocks still to place, from a cell with `placed` blocks down.
  int BlocksNeeded(int column, int row, int placed) const {
    return std::max(Climbs(column, row), Blocks(column, row) - placed);
  }
  static constexpr int kFar = 1 << 20;

 private:
  using Grid = int[GridColumns][GridRows];
  static int At(const Grid& g, int c, int r) {
    return c >= 1 && c <= BoardColumns && r >= 1 && r < BoardRows ? g[c][r] : kFar;
  }
  Grid act_, clm_, blk_;
};

}  // namespace levels
