// walker.cpp - the player's rules, one update at a time.
#include "objects/walker.h"

namespace {

// The starting values of the globals below; a reset puts them back.
constexpr int kWalkSpeed = 2;
constexpr int kFirstFrame[5] = {0, FrameWalkLeftFirst, FrameLookUp, FrameWalkRightFirst,
                                FrameFalling};
constexpr int kLastFrame[5] = {0, FrameWalkLeftLast, FrameLookUp, FrameWalkRightLast, FrameFalling};

}  // namespace

int WalkSpeed = kWalkSpeed;
int PlayerFirstFrame[5] = {kFirstFrame[0], kFirstFrame[1], kFirstFrame[2], kFirstFrame[3],
                           kFirstFrame[4]};
int PlayerLastFrame[5] = {kLastFrame[0], kLastFrame[1], kLastFrame[2], kLastFrame[3],
                          kLastFrame[4]};

void ResetPlayerGlobals() {
  WalkSpeed = kWalkSpeed;
  for (int i = 0; i < 5; ++i) {
    PlayerFirstFrame[i] = kFirstFrame[i];
    PlayerLastFrame[i] = kLastFrame[i];
  }
}

namespace {

// Keeps the index inside the five-entry frame tables whatever head holds; an unknown heading reads
// entry 0.
int HeadingIndex(int head) { return (head >= HeadNone && head <= HeadDown) ? head : HeadNone; }

// The column step of facing `head`: -1 left, +1 right, 0 otherwise.
int Side(int head) {
  if (head == HeadLeft) return -1;
  if (head == HeadRight) return 1;
  return 0;
}

// Milliseconds since a clock reading kept in 32 bits, taken modulo 2^32 so
// the difference stays right when the clock passes 2^31 or 2^32 ms (after
// 24.9 and 49.7 days of running).
std::uint32_t MsSince(std::uint32_t now_ms, int stamp) {
  // With a stamp of -1, which counts as 4294967295, and now_ms at 99 the subtraction wraps to 100.
  return now_ms - static_cast<std::uint32_t>(stamp);
}

}  // namespace

bool WalkEvents::Has(WalkEvent what) const {
  for (const WalkEventAt& e : *this)
    if (e.what == what) return true;
  return false;
}

bool WalkRules::MayWalk(std::uint32_t now_ms) const {
  return MsSince(now_ms, f_.key_delay) / 100 != 0;
}

bool WalkRules::AtRest(const TileCodes& tiles) const {
  return f_.state == PlayerStanding &&
         CellCode(tiles, PixelToColumn(f_.x), PixelToRow(f_.y) + 1) != TileEmpty;
}

// The board as this update sees it: a block placed earlier in the update
// already stands in its cell.
std::int32_t WalkRules::Code(int column, int row) const {
  if (column == placed_column_ && row == placed_row_) return TileBlock;
  return CellCode(*tiles_, column, row);
}

bool WalkRules::Test(int px, int py, int kind) const {
  const int column = PixelToColumn(px);
  const int row = PixelToRow(py);
  if (!CellInGrid(column, row)) return TestCell(*tiles_, px, py, kind) != 0;
  return TestCode(Code(column, row), kind) != 0;
}

WalkEvents WalkRules::Update(WalkerKeys& keys, std::uint32_t now_ms, const TileCodes& tiles,
                             int blocks_left, int screen_height) {
  WalkEvents events;
  tiles_ = &tiles;
  events_ = &events;
  placed_column_ = placed_row_ = -1;
  switch (f_.state) {
    case PlayerStanding:
      Stand(keys, now_ms, blocks_left);
      break;
    case PlayerStepping:
      Step();
      break;
    case PlayerDroppingOut:
      f_.y += 8;
      if (f_.y > screen_height + 96) events.Add(WalkEvent::kFellOut, f_.x, f_.y);
      break;
    case PlayerLeaving:
      f_.alpha -= 0.03f;
      if (!(f_.alpha > 0.0f)) {
        f_.state = PlayerFinished;
        events.Add(WalkEvent::kFadedOut, f_.x, f_.y);
      }
      break;
    case PlayerAppearing:
      f_.alpha += 0.02f;
      if (f_.alpha > 1.0f) {
        f_.alpha = 1.0f;
        f_.state = PlayerStanding;
        events.Add(WalkEvent::kAppeared, f_.x, f_.y);
      }
      break;
    default:
      break;
  }
  tiles_ = nullptr;
  events_ = nullptr;
  return events;
}

void WalkRules::Place(WalkEvent what, int px, int py) {
  placed_column_ = PixelToColumn(px);
  placed_row_ = PixelToRow(py);
  events_->Add(what, px, py);
}

bool WalkRules::TryPlace(WalkEvent what, int px, int py) {
  if (Test(px, py, CellOccupied)) return false;
  Place(what, px, py);
  return true;
}

void WalkRules::Stand(WalkerKeys& keys, std::uint32_t now_ms, int blocks_left) {
  f_.framecount = 0;
  const int column = PixelToColumn(f_.x);
  const int row = PixelToRow(f_.y);

  // A standing walker falls only into a truly empty cell.
  if (Code(column, row + 1) == TileEmpty) {
    StartFall();
    CellChecks();
    return;
  }

  const bool up = keys.Held(WalkKey::kUp);
  const bool down = keys.Held(WalkKey::kDown);
  const int side = Side(f_.head);

  if (keys.TakeSpacePresses() != 0) {
    bool placed = false;
    if (blocks_left > 0) {
      if (up) {
        // Climb: a block in our own cell, then step up onto it.
        if (!Test(f_.x, f_.y - CellSize, CellOccupied)) {
          f_.old_head = f_.head;
          f_.head = HeadUp;
          f_.xmove = 0;
          f_.ymove = -2;
          f_.dy = f_.y - CellSize;
          f_.dx = f_.x;
          f_.frame = PlayerFirstFrame[HeadUp];
          f_.state = PlayerStepping;
          // The own cell takes the block whatever passable tile it shows.
          Place(WalkEvent::kClimbed, f_.x, f_.y);
          placed = true;
        }
      } else if (side != 0) {
        // Diagonally below with Down, else beside, on the side faced.
        if (down) {
          placed = TryPlace(WalkEvent::kBridgePlaced, f_.x + side * CellSize, f_.y + CellSize);
        } else {
          placed = TryPlace(WalkEvent::kBlockPlaced, f_.x + side * CellSize, f_.y);
        }
      }
    }
    if (!placed) events_->Add(WalkEvent::kPlaceRefused, f_.x, f_.y);
  }

  // Looking up or down; letting go restores the frame from before.
  if (up) {
    if (f_.frame != FrameLookUp) f_.old_frame = f_.frame;
    f_.frame = FrameLookUp;
  } else if (down) {
    if (f_.frame != FrameLookDownRight && f_.frame != FrameLookDownLeft) f_.old_frame = f_.frame;
    if (f_.head == HeadLeft) {
      f_.frame = FrameLookDownLeft;
    } else if (f_.head == HeadRight) {
      f_.frame = FrameLookDownRight;
    }
  } else {
    f_.frame = f_.old_frame;
  }

  // Turning around costs an update and holds the first step back by 100 ms.
  // Right is read before left: with both held the walker turns (or starts
  // a walk) to the right and then turns to the left.
  TurnOrWalk(keys, WalkKey::kRight, HeadRight, now_ms);
  TurnOrWalk(keys, WalkKey::kLeft, HeadLeft, now_ms);
}

void WalkRules::TurnOrWalk(WalkerKeys& keys, WalkKey key, int toward, std::uint32_t now_ms) {
  if (!keys.Held(key)) return;
  const int side = Side(toward);
  const int away = toward == HeadRight ? HeadLeft : HeadRight;
  if (f_.head == away) {
    f_.frame = toward == HeadRight ? FrameStandRight : FrameStandLeft;
    f_.head = toward;
    f_.old_frame = f_.frame;
    f_.key_delay = static_cast<int>(now_ms);
    events_->Add(WalkEvent::kTurned, f_.x, f_.y);
  } else if (MayWalk(now_ms) && !Test(f_.x + side * CellSize, f_.y, CellSolid)) {
    f_.head = toward;
    f_.state = PlayerStepping;
    f_.xmove = side;
    f_.ymove = 0;
    f_.dx = f_.x + side * CellSize;
    f_.dy = f_.y;
    f_.frame = PlayerFirstFrame[toward];
    f_.old_frame = f_.frame;
    events_->Add(WalkEvent::kWalkStarted, f_.dx, f_.dy);
  }
}

void WalkRules::Step() {
  Advance(1);
  events_->Add(WalkEvent::kStepped, f_.xmove, f_.ymove);
  if (f_.x != f_.dx || f_.y != f_.dy) return;
  Arrive();
}

// Moves along the step, `updates` updates' worth, the walk frames turning
// as they do update by update.
void WalkRules::Advance(int updates) {
  f_.x += f_.xmove * WalkSpeed * updates;
  f_.y += f_.ymove * WalkSpeed * updates;
  for (int n = 0; n < updates; ++n) {
    f_.framecount += 1;
    if (f_.framecount == 6) {
      f_.framecount = 0;
      f_.frame += 1;
      const int h = HeadingIndex(f_.head);
      if (f_.frame > PlayerLastFrame[h]) f_.frame = PlayerFirstFrame[h];
    }
  }
}

void WalkRules::Arrive() {
  f_.state = PlayerStanding;
  if (f_.head == HeadUp || f_.head == HeadDown) {
    if (f_.head == HeadDown) f_.frame = f_.old_frame;
    f_.head = f_.old_head;
  }
  events_->Add(WalkEvent::kArrived, f_.x, f_.y);
  const int column = PixelToColumn(f_.x);
  const int row = PixelToRow(f_.y);
  if (row == BoardRows) {
    f_.state = PlayerDroppingOut;  // the bottom row is a pit
    events_->Add(WalkEvent::kDroppedIntoPit, f_.x, f_.y);
    return;
  }
  if (!TileCarries(Code(column, row + 1))) StartFall();
  CellChecks();
}

int WalkRules::UpdatesToArrival() const {
  if (f_.state != PlayerStepping) return -1;
  const int gaps[2] = {f_.dx - f_.x, f_.dy - f_.y};
  const int speeds[2] = {f_.xmove * WalkSpeed, f_.ymove * WalkSpeed};
  int updates = -1;
  for (int axis = 0; axis < 2; ++axis) {
    if (speeds[axis] == 0) {
      if (gaps[axis] != 0) return -1;
      continue;
    }
    if (gaps[axis] % speeds[axis] != 0 || gaps[axis] / speeds[axis] <= 0) return -1;
    if (updates >= 0 && updates != gaps[axis] / speeds[axis]) return -1;
    updates = gaps[axis] / speeds[axis];
  }
  // Standing still on the target: the next update arrives.
  return updates < 0 ? 1 : updates;
}

WalkEvents WalkRules::SkipToArrival(const TileCodes& tiles) {
  WalkEvents events;
  const int updates = UpdatesToArrival();
  if (updates < 0) return events;
  tiles_ = &tiles;
  events_ = &events;
  placed_column_ = placed_row_ = -1;
  Advance(updates);
  Arrive();
  tiles_ = nullptr;
  events_ = nullptr;
  return events;
}

void WalkRules::StartFall() {
  f_.dx = f_.x;
  f_.dy = f_.y + CellSize;
  f_.state = PlayerStepping;
  f_.xmove = 0;
  f_.ymove = 4;
  f_.old_frame = f_.frame;
  f_.old_head = f_.head;
  f_.head = HeadDown;
  f_.frame = PlayerFirstFrame[HeadDown];
  events_->Add(WalkEvent::kFallStarted, f_.x, f_.y);
}

void WalkRules::CellChecks() {
  const int column = PixelToColumn(f_.x);
  const int row = PixelToRow(f_.y);

  if (Code(column, row + 1) == TileIce)
    events_->Add(WalkEvent::kIceUnderfoot, f_.x, f_.y + CellSize);

  // A sack's cell is never the exit, so taking it (left to the host) cannot
  // change the test after it.
  if (Code(column, row) == TileSack) events_->Add(WalkEvent::kSackTaken, f_.x, f_.y);

  if (Code(column, row) == TileExit) {
    f_.state = PlayerLeaving;
    f_.frame = FrameLookUp;
    events_->Add(WalkEvent::kExitReached, f_.x, f_.y);
  }
}

WalkEvents Walker::Update(WalkerKeys& keys, std::uint32_t now_ms, const TileCodes& tiles,
                          int blocks_left, int screen_height) {
  return WalkRules(*this).Update(keys, now_ms, tiles, blocks_left, screen_height);
}

bool Walker::AtRest(const TileCodes& tiles) const { return WalkRules(*this).AtRest(tiles); }

bool Walker::MayWalk(std::uint32_t now_ms) const { return WalkRules(*this).MayWalk(now_ms); }

int Walker::UpdatesToArrival() const { return WalkRules(*this).UpdatesToArrival(); }

WalkEvents Walker::SkipToArrival(const TileCodes& tiles) {
  return WalkRules(*this).SkipToArrival(tiles);
}
