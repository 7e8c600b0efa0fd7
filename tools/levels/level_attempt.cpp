// level_attempt.cpp - a level attempt on the game's rules: the walker's
// reports put on the board as the game's objects put them, and ice that
// breaks as the game's breaking blocks do.
#include "level_attempt.h"

#include <cstring>

namespace levels {

namespace {

// The walker reads the keys through this, as the game's Player reads the
// platform's.
class TimelineKeys final : public WalkerKeys {
 public:
  explicit TimelineKeys(KeyTimeline& keys) : keys_(keys) {}
  bool Held(WalkKey key) override {
    switch (key) {
      case WalkKey::kLeft:
        return keys_.Held(kLeft);
      case WalkKey::kUp:
        return keys_.Held(kUp);
      case WalkKey::kRight:
        return keys_.Held(kRight);
      case WalkKey::kDown:
        return keys_.Held(kDown);
    }
    return false;
  }
  int TakeSpacePresses() override { return keys_.TakePresses(kSpace); }

 private:
  KeyTimeline& keys_;
};

// The bottom edge of the board; the attempt ends before a player sinks
// past it.
constexpr int kScreenHeight = BoardOriginY + BoardRows * CellSize;

}  // namespace

std::int64_t UpdateClockMs(long update) {
  return static_cast<std::int64_t>(update - 1) * 1000 / 60;
}

LevelAttempt::LevelAttempt(const LevelLayout& level) {
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      std::int32_t v = level.tiles[c][r];
      if (v == TileStartRight || v == TileStartLeft) {
        if (!has_player_) {
          has_player_ = true;
          walker_.x = walker_.dx = CellToX(c);
          walker_.y = walker_.dy = CellToY(r);
          walker_.frame = walker_.old_frame =
              v == TileStartRight ? FrameStandRight : FrameStandLeft;
          walker_.head = v == TileStartRight ? HeadRight : HeadLeft;
        }
        v = TileEmpty;
      }
      tiles_[c][r] = v;
      tiles_[0][r] = TileWall;
      tiles_[kColumns + 1][r] = TileWall;
      tiles_[c][0] = TileWall;
    }
  }
}

int LevelAttempt::column() const { return PixelToColumn(walker_.x); }
int LevelAttempt::row() const { return PixelToRow(walker_.y); }

bool LevelAttempt::AtRest() const {
  return outcome_ == Outcome::kPlaying && has_player_ && walker_.AtRest(tiles_);
}

void LevelAttempt::Update(KeyTimeline& keys) {
  ++updates_;
  keys.BeginUpdate();
  if (outcome_ != Outcome::kPlaying) return;
  const std::int64_t now = UpdateClockMs(updates_);
  if (has_player_) {
    TimelineKeys walker_keys(keys);
    Apply(walker_.Update(walker_keys, static_cast<std::uint32_t>(now), tiles_, blocks_left_,
                         kScreenHeight),
          now);
  }
  // The player comes before any breaking ice in the object list (ice is
  // appended when the player arrives above it), so the ice updates after
  // the player in the same pass.
  UpdateBreakers(now);
}

void LevelAttempt::Apply(const WalkEvents& events, std::int64_t now) {
  for (const WalkEventAt& e : events) {
    const int c = PixelToColumn(e.x);
    const int r = PixelToRow(e.y);
    switch (e.what) {
      case WalkEvent::kBlockPlaced:
      case WalkEvent::kBridgePlaced:
      case WalkEvent::kClimbed:
        PutBlock(tiles_, blocks_left_, c, r);
        ++blocks_placed_;
        break;
      case WalkEvent::kIceUnderfoot:
        if (!IceBreaking(marks_, c, r)) {
          MarkIceBreaking(marks_, c, r);
          breakers_.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r), now});
        }
        break;
      case WalkEvent::kSackTaken:
        TakeSack(tiles_, blocks_left_, c, r);
        ++sacks_taken_;
        break;
      case WalkEvent::kExitReached:
        outcome_ = Outcome::kWon;
        break;
      case WalkEvent::kDroppedIntoPit:
        outcome_ = Outcome::kDead;
        break;
      default:
        break;
    }
  }
}

void LevelAttempt::UpdateBreakers(std::int64_t now) {
  for (std::size_t i = 0; i < breakers_.size();) {
    const Breaker& b = breakers_[i];
    if (IceBreaksAfter(static_cast<std::uint32_t>(now - b.timer))) {
      BreakIce(tiles_, marks_, b.column, b.row);
      breakers_.erase(breakers_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

void LevelAttempt::AppendKey(std::vector<std::uint8_t>& out) const {
  for (int c = 1; c <= kColumns; ++c)
    for (int r = 1; r <= kRows; ++r) out.push_back(static_cast<std::uint8_t>(tiles_[c][r]));
  auto put = [&out](std::int64_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  const std::int64_t now = UpdateClockMs(updates_ + 1);
  const std::int64_t since_turn = now - walker_.key_delay;
  put(walker_.x);
  put(walker_.y);
  put(walker_.state);
  put(walker_.head);
  put(blocks_left_);
  // Only whether a walk is still held back by a recent turn matters; and
  // while ice is cracking, the clock's phase within its 50 ms cycle of
  // 16/17 ms ticks, which can move a break by an update.
  put(since_turn < 100 ? since_turn : 100);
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
  const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
  out.insert(out.end(), p, p + sizeof v);
}

template <typename T>
void GetRaw(const std::uint8_t*& in, T& v) {
  std::memcpy(&v, in, sizeof v);
  in += sizeof v;
}

}  // namespace

void LevelAttempt::Pack(const LevelAttempt& base, std::vector<std::uint8_t>& out) const {
  out.clear();
  const Walker& w = walker_;
  const std::int32_t ints[] = {static_cast<std::int32_t>(outcome_),
                               has_player_,
                               blocks_left_,
                               blocks_placed_,
                               sacks_taken_,
                               w.state,
                               w.x,
                               w.y,
                               w.dx,
                               w.dy,
                               w.xmove,
                               w.ymove,
                               w.head,
                               w.old_head,
                               w.frame,
                               w.old_frame,
                               w.framecount,
                               w.key_delay};
  PutRaw(out, updates_);
  PutRaw(out, w.alpha);
  for (std::int32_t v : ints) PutRaw(out, v);
  PutRaw(out, static_cast<std::uint16_t>(breakers_.size()));
  for (const Breaker& b : breakers_) PutRaw(out, b);
  const std::size_t count_at = out.size();
  PutRaw(out, std::uint16_t{0});
  std::uint16_t changed = 0;
  // Tile codes are 0..120, so a byte holds each.
  for (std::uint8_t c = 0; c < GridColumns; ++c)
    for (std::uint8_t r = 0; r < GridRows; ++r)
      if (tiles_[c][r] != base.tiles_[c][r]) {
        out.push_back(c);
        out.push_back(r);
        out.push_back(static_cast<std::uint8_t>(tiles_[c][r]));
        ++changed;
      }
  std::memcpy(&out[count_at], &changed, sizeof changed);
}

void LevelAttempt::Unpack(const LevelAttempt& base, const std::uint8_t* in) {
  std::int32_t ints[18];
  Walker& w = walker_;
  GetRaw(in, updates_);
  GetRaw(in, w.alpha);
  for (std::int32_t& v : ints) GetRaw(in, v);
  outcome_ = static_cast<Outcome>(ints[0]);
  has_player_ = ints[1] != 0;
  blocks_left_ = ints[2];
  blocks_placed_ = ints[3];
  sacks_taken_ = ints[4];
  w.state = ints[5];
  w.x = ints[6];
  w.y = ints[7];
  w.dx = ints[8];
  w.dy = ints[9];
  w.xmove = ints[10];
  w.ymove = ints[11];
  w.head = ints[12];
  w.old_head = ints[13];
  w.frame = ints[14];
  w.old_frame = ints[15];
  w.framecount = ints[16];
  w.key_delay = ints[17];
  std::uint16_t n = 0;
  GetRaw(in, n);
  breakers_.resize(n);
  for (Breaker& b : breakers_) GetRaw(in, b);
  std::memcpy(tiles_, base.tiles_, sizeof tiles_);
  GetRaw(in, n);
  for (std::uint16_t i = 0; i < n; ++i, in += 3) tiles_[in[0]][in[1]] = in[2];
  // A cell is marked exactly while its ice is cracking.
  std::memset(marks_, 0, sizeof marks_);
  for (const Breaker& b : breakers_) MarkIceBreaking(marks_, b.column, b.row);
}

}  // namespace levels
