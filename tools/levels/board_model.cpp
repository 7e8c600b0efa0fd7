// board_model.cpp - the level attempt model: the player's standing and
// stepping rules, block placing, sacks, the exit and ice that breaks two
// seconds after the player arrives above it.
#include "board_model.h"

#include <cstring>

namespace levels {

namespace {

// Plays one attempt in fixed updates, with time derived from the update count alone. Update hands
// a standing player to Stand, which reads the keys and picks a one-cell move, and a moving one to
// Step, which carries it to its target; arrival may start a fall and then looks for ice, a sack
// and the exit. Ice timers run last. Pack and Unpack save and restore an attempt as its
// differences from a base board, and AppendKey reduces it to bytes that leave out the absolute
// time.
constexpr int kOriginX = 8;
constexpr int kOriginY = 0;
constexpr int kCell = 48;
// Pixels per update, multiplied by xmove_ or ymove_: a walk takes 24 updates per cell, a climb 12
// and a fall 6. Each product must divide kCell, because Step ends a move on exact equality with
// the target.
constexpr int kWalkSpeed = 2;
constexpr int kScreenHeight = 768;
// Both tables are indexed by head_: 1 left, 2 climbing, 3 right, 4 falling.
constexpr int kFirstFrame[5] = {0, 6, 14, 0, 17};
constexpr int kLastFrame[5] = {0, 11, 14, 5, 17};

// Cells count from 1: x 8 to 55 is column 1 and x 56 is column 2. One cell left of column 1 is x
// -40, which gives border column 0.
int PixelToColumn(int x) { return (x - kOriginX) / kCell + 1; }
int PixelToRow(int y) { return (y - kOriginY) / kCell + 1; }

}  // namespace

std::int64_t UpdateClockMs(long update) {
  // Multiplying before dividing keeps rounding from adding up: updates 1 to 4 give 0, 16, 33 and
  // 50 ms.
  return static_cast<std::int64_t>(update - 1) * 1000 / 60;
}

BoardModel::BoardModel(const LevelGrid& level) {
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      int v = level.code[r - 1][c - 1];
      // Codes that do not fit a byte become wall.
      if (v < 0 || v > 255) v = 1;
      // The first start cell found, column by column within each row, places the player: 111 faces
      // right, 113 left. Later ones are just cleared to empty.
      if (v == 111 || v == 113) {
        if (!has_player_) {
          has_player_ = true;
          x_ = dx_ = kOriginX + (c - 1) * kCell;
          y_ = dy_ = kOriginY + (r - 1) * kCell;
          frame_ = old_frame_ = v == 111 ? 12 : 13;
          head_ = v == 111 ? 3 : 1;
        }
        v = 0;
      }
      grid_[c][r] = static_cast<std::uint8_t>(v);
      grid_[0][r] = 1;
      grid_[22][r] = 1;
      grid_[c][0] = 1;
    }
  }
}

int BoardModel::column() const { return PixelToColumn(x_); }
int BoardModel::row() const { return PixelToRow(y_); }

// Cells outside the grids read as solid wall, like the border.
int BoardModel::CodeAt(int column, int row) const {
  if (column < 0 || column > 22 || row < 0 || row > 16) return 1;
  return grid_[column][row];
}

bool BoardModel::Solid(int px, int py) const {
  int v = CodeAt(PixelToColumn(px), PixelToRow(py));
  // Narrower than Occupied: codes above 100, such as the exit (101) and sacks (112), do not stop a
  // walk, but they do stop a block from being placed there.
  return v >= 1 && v <= 100;
}

bool BoardModel::Occupied(int px, int py) const {
  return CodeAt(PixelToColumn(px), PixelToRow(py)) > 0;
}

bool BoardModel::AtRest() const {
  return outcome_ == Outcome::kPlaying && has_player_ && state_ == 0 &&
         CodeAt(column(), row() + 1) != 0;
}

void BoardModel::Update(KeyTimeline& keys) {
  ++updates_;
  // Called before the outcome test, so the key timeline keeps step with updates_ even after the
  // attempt has ended.
  keys.BeginUpdate();
  if (outcome_ != Outcome::kPlaying) return;
  std::int64_t now = UpdateClockMs(updates_);
  if (has_player_) {
    switch (state_) {
      case 0:
        Stand(keys, now);
        break;
      case 1:
        Step(now);
        break;
      case 4:
        // Appearing: no keys and no falling until fully faded in.
        alpha_ += 0.02f;
        if (alpha_ > 1.0f) {
          alpha_ = 1.0f;
          state_ = 0;
        }
        break;
      default:
        break;
    }
  }
  // The player comes before any breaking ice in the object list (ice is
  // appended when the player arrives above it), so the ice updates after
  // the player in the same pass.
  UpdateBreakers(now);
}

// Falls one cell; Step calls this again for each further cell. The facing and frame saved here are
// put back on landing, and Step restores head_ before calling again, so old_head_ does not end up
// holding 4.
void BoardModel::StartFall() {
  dx_ = x_;
  dy_ = y_ + kCell;
  state_ = 1;
  xmove_ = 0;
  ymove_ = 4;
  old_frame_ = frame_;
  old_head_ = head_;
  head_ = 4;
  frame_ = kFirstFrame[4];
}

// Checks nothing itself: callers must have a block left and must have tested the target with
// Occupied, which also rejects cells outside the grid. The climb instead fills the player's own
// cell.
void BoardModel::PlaceBlock(int px, int py) {
  grid_[PixelToColumn(px)][PixelToRow(py)] = 100;
  --blocks_left_;
  ++blocks_placed_;
}

void BoardModel::CellChecks(std::int64_t now) {
  int c = column();
  int r = row();
  if (CodeAt(c, r + 1) == 51) {
    bool breaking = false;
    // Ice that is already cracking keeps its first timer, so stepping off and back does not delay
    // the break.
    for (const Breaker& b : breakers_) breaking |= b.column == c && b.row == r + 1;
    if (!breaking)
      breakers_.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r + 1), now});
  }
  if (CodeAt(c, r) == 112) {
    blocks_left_ += 3;
    ++sacks_taken_;
    // Emptying the cell keeps the sack from being counted again.
    grid_[c][r] = 0;
  }
  if (CodeAt(c, r) == 101) {
    state_ = 3;
    frame_ = 14;
    outcome_ = Outcome::kWon;
  }
}

void BoardModel::Stand(KeyTimeline& keys, std::int64_t now) {
  framecount_ = 0;
  // Support is tested again on each standing update because ice may have broken since the last
  // one.
  if (CodeAt(column(), row() + 1) == 0) {
    StartFall();
    CellChecks(now);
    return;
  }
  // TakePresses comes first in the test, so it is called even with no blocks left. Whatever count
  // it returns, at most one block is placed per update.
  if (keys.TakePresses(kSpace) != 0 && blocks_left_ > 0) {
    if (keys.Held(kUp)) {
      if (!Occupied(x_, y_ - kCell)) {
        // Climb: a block in the player's own cell, then a step up onto it.
        old_head_ = head_;
        head_ = 2;
        xmove_ = 0;
        ymove_ = -2;
        dy_ = y_ - kCell;
        dx_ = x_;
        frame_ = kFirstFrame[2];
        state_ = 1;
        PlaceBlock(x_, y_);
      }
    } else if (keys.Held(kDown)) {
      if (head_ == 1 && !Occupied(x_ - kCell, y_ + kCell)) PlaceBlock(x_ - kCell, y_ + kCell);
      if (head_ == 3 && !Occupied(x_ + kCell, y_ + kCell)) PlaceBlock(x_ + kCell, y_ + kCell);
    } else if (head_ == 1) {
      if (!Occupied(x_ - kCell, y_)) PlaceBlock(x_ - kCell, y_);
    } else if (head_ == 3) {
      if (!Occupied(x_ + kCell, y_)) PlaceBlock(x_ + kCell, y_);
    }
  }
  if (keys.Held(kUp)) {
    // Saving is skipped while the look-up frame already shows; otherwise old_frame_ would become
    // 14 and releasing the key would not bring the earlier frame back.
    if (frame_ != 14) old_frame_ = frame_;
    frame_ = 14;
  } else if (keys.Held(kDown)) {
    if (frame_ != 15 && frame_ != 16) old_frame_ = frame_;
    frame_ = head_ == 1 ? 16 : 15;
  } else {
    frame_ = old_frame_;
  }
  // Whole-number division keeps the gate shut for the first 99 ms after a turn. A turn on update
  // 31 (500 ms) allows a walk from update 37 (600 ms), so a short tap turns the player without
  // moving.
  bool turn_gate_open = (now - key_delay_) / 100 != 0;
  if (keys.Held(kRight)) {
    if (head_ == 1) {
      frame_ = 12;
      head_ = 3;
      old_frame_ = 12;
      key_delay_ = now;
      turn_gate_open = false;
    } else if (turn_gate_open && !Solid(x_ + kCell, y_)) {
      head_ = 3;
      state_ = 1;
      xmove_ = 1;
      ymove_ = 0;
      dx_ = x_ + kCell;
      dy_ = y_;
      frame_ = kFirstFrame[3];
      old_frame_ = frame_;
    }
  }
  if (keys.Held(kLeft)) {
    if (head_ == 3) {
      frame_ = 13;
      head_ = 1;
      old_frame_ = 13;
      key_delay_ = now;
    } else if (turn_gate_open && !Solid(x_ - kCell, y_)) {
      head_ = 1;
      state_ = 1;
      xmove_ = -1;
      ymove_ = 0;
      dx_ = x_ - kCell;
      dy_ = y_;
      frame_ = kFirstFrame[1];
      old_frame_ = frame_;
    }
  }
}

void BoardModel::Step(std::int64_t now) {
  x_ += xmove_ * kWalkSpeed;
  y_ += ymove_ * kWalkSpeed;
  if (++framecount_ == 6) {
    framecount_ = 0;
    if (++frame_ > kLastFrame[head_]) frame_ = kFirstFrame[head_];
  }
  if (x_ != dx_ || y_ != dy_) return;
  state_ = 0;
  if (head_ == 2 || head_ == 4) {
    if (head_ == 4) frame_ = old_frame_;
    head_ = old_head_;
  }
  // Tested before CellChecks, so arriving in this row loses even if the cell holds the exit.
  if (row() == kRows) {
    // Arriving in the bottom row drops the player out of the board.
    state_ = 2;
    outcome_ = Outcome::kDead;
    return;
  }
  int below = CodeAt(column(), row() + 1);
  // The exit, sacks and other codes above 111 do not hold an arriving player, who drops into them.
  // Stand is more lenient and falls only through code 0. CellChecks must follow StartFall so that
  // reaching the exit overwrites the falling state and frame.
  if (below == 0 || below == 101 || below > 111) StartFall();
  CellChecks(now);
}

void BoardModel::UpdateBreakers(std::int64_t now) {
  for (std::size_t i = 0; i < breakers_.size();) {
    // The limit itself does not break the ice: armed on update 1 (0 ms), it holds on update 121
    // (2000 ms) and goes on update 122 (2016 ms).
    if (now - breakers_[i].timer > 2000) {
      grid_[breakers_[i].column][breakers_[i].row] = 0;
      breakers_.erase(breakers_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

void BoardModel::AppendKey(std::vector<std::uint8_t>& out) const {
  for (int c = 1; c <= kColumns; ++c)
    for (int r = 1; r <= kRows; ++r) out.push_back(grid_[c][r]);
  auto put = [&out](std::int64_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  // Update raises updates_ before reading the clock, so this is the time the next update will see.
  // Storing ages against it gives equal bytes for the same situation reached at different times.
  std::int64_t now = UpdateClockMs(updates_ + 1);
  put(x_);
  put(y_);
  put(state_);
  put(head_);
  put(blocks_left_);
  // Only whether a walk is still held back by a recent turn matters; and
  // while ice is cracking, the clock's phase within its 50 ms cycle of
  // 16/17 ms ticks, which can move a break by an update.
  put(now - key_delay_ < 100 ? now - key_delay_ : 100);
  if (!breakers_.empty()) put(updates_ % 3);
  for (const Breaker& b : breakers_) {
    out.push_back(b.column);
    out.push_back(b.row);
    put(now - b.timer);
  }
}

namespace {

template <typename T>
void PutRaw(std::vector<std::uint8_t>& out, const T& v) {
  // Copies the value as it lies in memory, so the bytes suit only a program with the same byte
  // order and struct layout, and T must be trivially copyable.
  const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
  out.insert(out.end(), p, p + sizeof v);
}

template <typename T>
void GetRaw(const std::uint8_t*& in, T& v) {
  std::memcpy(&v, in, sizeof v);
  in += sizeof v;
}

}  // namespace

void BoardModel::Pack(const BoardModel& base, std::vector<std::uint8_t>& out) const {
  out.clear();
  // Unpack reads these 17 values by position; a new field must be added in both places and its
  // array enlarged.
  const std::int32_t ints[] = {static_cast<std::int32_t>(outcome_),
                               has_player_,
                               blocks_left_,
                               blocks_placed_,
                               sacks_taken_,
                               state_,
                               x_,
                               y_,
                               dx_,
                               dy_,
                               xmove_,
                               ymove_,
                               head_,
                               old_head_,
                               frame_,
                               old_frame_,
                               framecount_};
  PutRaw(out, updates_);
  PutRaw(out, key_delay_);
  PutRaw(out, alpha_);
  for (std::int32_t v : ints) PutRaw(out, v);
  PutRaw(out, static_cast<std::uint16_t>(breakers_.size()));
  for (const Breaker& b : breakers_) PutRaw(out, b);
  // The count is known only after the scan, so two bytes are reserved and filled in at the end. An
  // index is kept because push_back may move the buffer.
  std::size_t count_at = out.size();
  PutRaw(out, std::uint16_t{0});
  std::uint16_t changed = 0;
  for (std::uint8_t c = 0; c < 23; ++c)
    for (std::uint8_t r = 0; r < 17; ++r)
      if (grid_[c][r] != base.grid_[c][r]) {
        out.push_back(c);
        out.push_back(r);
        out.push_back(grid_[c][r]);
        ++changed;
      }
  std::memcpy(&out[count_at], &changed, sizeof changed);
}

// Needs the same base grid that Pack was given and a complete record, since no length is checked.
void BoardModel::Unpack(const BoardModel& base, const std::uint8_t* in) {
  std::int32_t ints[17];
  GetRaw(in, updates_);
  GetRaw(in, key_delay_);
  GetRaw(in, alpha_);
  for (std::int32_t& v : ints) GetRaw(in, v);
  outcome_ = static_cast<Outcome>(ints[0]);
  has_player_ = ints[1] != 0;
  blocks_left_ = ints[2];
  blocks_placed_ = ints[3];
  sacks_taken_ = ints[4];
  state_ = ints[5];
  x_ = ints[6];
  y_ = ints[7];
  dx_ = ints[8];
  dy_ = ints[9];
  xmove_ = ints[10];
  ymove_ = ints[11];
  head_ = ints[12];
  old_head_ = ints[13];
  frame_ = ints[14];
  old_frame_ = ints[15];
  framecount_ = ints[16];
  std::uint16_t n = 0;
  GetRaw(in, n);
  breakers_.resize(n);
  for (Breaker& b : breakers_) GetRaw(in, b);
  // The base must be copied in before the changed cells are laid over it, three bytes each:
  // column, row, code.
  std::memcpy(grid_, base.grid_, sizeof grid_);
  GetRaw(in, n);
  for (std::uint16_t i = 0; i < n; ++i, in += 3) grid_[in[0]][in[1]] = in[2];
}

}  // namespace levels
