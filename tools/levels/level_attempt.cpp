// level_attempt.cpp - a level attempt on the game's rules: the walker's
// reports put on the board by the game's own ApplyWalkReport, and ice that
// breaks as the game's breaking blocks do.
#include "level_attempt.h"

#include <algorithm>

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

int LevelAttempt::UpdatesToArrival() const {
  if (outcome_ != Outcome::kPlaying || !has_player_) return 0;
  const int n = walker_.UpdatesToArrival();
  return n < 0 ? 0 : n;
}

int LevelAttempt::RunToArrival() {
  const int n = UpdatesToArrival();
  if (n == 0) return 0;
  // The updates before the arrival: the player only moves on, the ice
  // breaks in the updates it would.
  const long arrival = updates_ + n;
  while (!breakers_.empty() && updates_ + QuietUpdates() + 1 < arrival) {
    updates_ += QuietUpdates() + 1;
    UpdateBreakers(UpdateClockMs(updates_));
  }
  updates_ = arrival;
  const std::int64_t now = UpdateClockMs(updates_);
  Apply(walker_.SkipToArrival(tiles_), now);
  UpdateBreakers(now);
  return n;
}

long LevelAttempt::QuietUpdates() const {
  constexpr long kLong = 1 << 20;
  long quiet = kLong;
  for (const Breaker& b : breakers_) {
    auto breaks = [&b](long update) {
      return IceBreaksAfter(static_cast<std::uint32_t>(UpdateClockMs(update) - b.timer));
    };
    // Start the count from an update whose clock lies before the break
    // could be due, when that is later than the next update.
    long u = updates_ + 1;
    const long early = static_cast<long>((b.timer + IceBreakMs) * 60 / 1000);
    if (early > u && !breaks(early)) u = early;
    while (u - updates_ - 1 < quiet && !breaks(u)) ++u;
    quiet = std::min(quiet, u - updates_ - 1);
  }
  return quiet;
}

void LevelAttempt::Touch(int column, int row) {
  ChangeLog& log = changes_;
  if (log.count == ChangeLog::kCapacity) {
    log.overflowed = true;
    return;
  }
  log.column[log.count] = static_cast<std::uint8_t>(column);
  log.row[log.count] = static_cast<std::uint8_t>(row);
  ++log.count;
}

void LevelAttempt::Apply(const WalkEvents& events, std::int64_t now) {
  // Which report changes the board how is decided as in the game
  // (ApplyWalkReport); what follows each is the attempt's part: its counts,
  // the change log, the breaking ice's clock and the outcome.
  WalkBoard board(tiles_, marks_, blocks_left_);
  for (const WalkEventAt& e : events) {
    const BoardChangeAt done = ApplyWalkReport(e, board);
    switch (done.what) {
      case BoardChange::kBlockPut:
        ++blocks_placed_;
        Touch(done.column, done.row);
        break;
      case BoardChange::kIceCracking:
        breakers_.push_back({static_cast<std::uint8_t>(done.column),
                             static_cast<std::uint8_t>(done.row), now, updates_});
        Touch(done.column, done.row);
        break;
      case BoardChange::kSackTaken:
        ++sacks_taken_;
        Touch(done.column, done.row);
        break;
      case BoardChange::kExitReached:
        outcome_ = Outcome::kWon;
        break;
      case BoardChange::kDroppedIntoPit:
        // Lost at the drop into the bottom row: from there the walker only
        // sinks, and the game restarts once it is out of sight (kFellOut),
        // some updates later; nothing in between can change the outcome, so
        // the attempt ends here and the search looks no further.
        outcome_ = Outcome::kDead;
        break;
      case BoardChange::kIceAlreadyCracking:
      case BoardChange::kFellOut:
      case BoardChange::kNone:
        break;
    }
  }
}

void LevelAttempt::UpdateBreakers(std::int64_t now) {
  for (std::size_t i = 0; i < breakers_.size();) {
    const Breaker& b = breakers_[i];
    if (IceBreaksAfter(static_cast<std::uint32_t>(now - b.timer))) {
      BreakIce(tiles_, marks_, b.column, b.row);
      Touch(b.column, b.row);
      breakers_.erase(breakers_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

}  // namespace levels
