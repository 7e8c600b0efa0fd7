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
  return now_ms - static_cast<std::uint32_t>(stamp);
}

}  // namespace

bool WalkEvents::Has(WalkEvent what) const {
  for (const WalkEventAt& e : *this)
    if (e.what == what) return true;
  return false;
}

bool Walker::MayWalk(std::uint32_t now_ms) const { return MsSince(now_ms, key_delay) / 100 != 0; }

bool Walker::AtRest(const TileCodes& tiles) const {
  return state == PlayerStanding &&
         CellCode(tiles, PixelToColumn(x), PixelToRow(y) + 1) != TileEmpty;
}

// The board as this update sees it: a block placed earlier in the update
// already stands in its cell.
std::int32_t Walker::Code(int column, int row) const {
  if (column == placed_column_ && row == placed_row_) return TileBlock;
  return CellCode(*tiles_, column, row);
}

bool Walker::Test(int px, int py, int kind) const {
  const int column = PixelToColumn(px);
  const int row = PixelToRow(py);
  if (!CellInGrid(column, row)) return TestCell(*tiles_, px, py, kind) != 0;
  return TestCode(Code(column, row), kind) != 0;
}

WalkEvents Walker::Update(WalkerKeys& keys, std::uint32_t now_ms, const TileCodes& tiles,
                          int blocks_left, int screen_height) {
  WalkEvents events;
  tiles_ = &tiles;
  events_ = &events;
  placed_column_ = placed_row_ = -1;
  switch (state) {
    case PlayerStanding:
      Stand(keys, now_ms, blocks_left);
      break;
    case PlayerStepping:
      Step();
      break;
    case PlayerDroppingOut:
      y += 8;
      if (y > screen_height + 96) events.Add(WalkEvent::kFellOut, x, y);
      break;
    case PlayerLeaving:
      alpha -= 0.03f;
      if (!(alpha > 0.0f)) {
        state = PlayerFinished;
        events.Add(WalkEvent::kFadedOut, x, y);
      }
      break;
    case PlayerAppearing:
      alpha += 0.02f;
      if (alpha > 1.0f) {
        alpha = 1.0f;
        state = PlayerStanding;
        events.Add(WalkEvent::kAppeared, x, y);
      }
      break;
    default:
      break;
  }
  tiles_ = nullptr;
  events_ = nullptr;
  return events;
}

void Walker::Place(WalkEvent what, int px, int py) {
  placed_column_ = PixelToColumn(px);
  placed_row_ = PixelToRow(py);
  events_->Add(what, px, py);
}

bool Walker::TryPlace(WalkEvent what, int px, int py) {
  if (Test(px, py, CellOccupied)) return false;
  Place(what, px, py);
  return true;
}

void Walker::Stand(WalkerKeys& keys, std::uint32_t now_ms, int blocks_left) {
  framecount = 0;
  const int column = PixelToColumn(x);
  const int row = PixelToRow(y);

  // A standing walker falls only into a truly empty cell.
  if (Code(column, row + 1) == TileEmpty) {
    StartFall();
    CellChecks();
    return;
  }

  const bool up = keys.Held(WalkKey::kUp);
  const bool down = keys.Held(WalkKey::kDown);
  const int side = Side(head);

  if (keys.TakeSpacePresses() != 0) {
    bool placed = false;
    if (blocks_left > 0) {
      if (up) {
        // Climb: a block in our own cell, then step up onto it.
        if (!Test(x, y - CellSize, CellOccupied)) {
          old_head = head;
          head = HeadUp;
          xmove = 0;
          ymove = -2;
          dy = y - CellSize;
          dx = x;
          frame = PlayerFirstFrame[HeadUp];
          state = PlayerStepping;
          // The own cell takes the block whatever passable tile it shows.
          Place(WalkEvent::kClimbed, x, y);
          placed = true;
        }
      } else if (side != 0) {
        // Diagonally below with Down, else beside, on the side faced.
        if (down) {
          placed = TryPlace(WalkEvent::kBridgePlaced, x + side * CellSize, y + CellSize);
        } else {
          placed = TryPlace(WalkEvent::kBlockPlaced, x + side * CellSize, y);
        }
      }
    }
    if (!placed) events_->Add(WalkEvent::kPlaceRefused, x, y);
  }

  // Looking up or down; letting go restores the frame from before.
  if (up) {
    if (frame != FrameLookUp) old_frame = frame;
    frame = FrameLookUp;
  } else if (down) {
    if (frame != FrameLookDownRight && frame != FrameLookDownLeft) old_frame = frame;
    if (head == HeadLeft) {
      frame = FrameLookDownLeft;
    } else if (head == HeadRight) {
      frame = FrameLookDownRight;
    }
  } else {
    frame = old_frame;
  }

  // Turning around costs an update and holds the first step back by 100 ms.
  // Right is read before left: with both held the walker turns (or starts
  // a walk) to the right and then turns to the left.
  TurnOrWalk(keys, WalkKey::kRight, HeadRight, now_ms);
  TurnOrWalk(keys, WalkKey::kLeft, HeadLeft, now_ms);
}

void Walker::TurnOrWalk(WalkerKeys& keys, WalkKey key, int toward, std::uint32_t now_ms) {
  if (!keys.Held(key)) return;
  const int side = Side(toward);
  const int away = toward == HeadRight ? HeadLeft : HeadRight;
  if (head == away) {
    frame = toward == HeadRight ? FrameStandRight : FrameStandLeft;
    head = toward;
    old_frame = frame;
    key_delay = static_cast<int>(now_ms);
    events_->Add(WalkEvent::kTurned, x, y);
  } else if (MayWalk(now_ms) && !Test(x + side * CellSize, y, CellSolid)) {
    head = toward;
    state = PlayerStepping;
    xmove = side;
    ymove = 0;
    dx = x + side * CellSize;
    dy = y;
    frame = PlayerFirstFrame[toward];
    old_frame = frame;
    events_->Add(WalkEvent::kWalkStarted, dx, dy);
  }
}

void Walker::Step() {
  Advance(1);
  events_->Add(WalkEvent::kStepped, xmove, ymove);
  if (x != dx || y != dy) return;
  Arrive();
}

// Moves along the step, `updates` updates' worth, the walk frames turning
// as they do update by update.
void Walker::Advance(int updates) {
  x += xmove * WalkSpeed * updates;
  y += ymove * WalkSpeed * updates;
  for (int n = 0; n < updates; ++n) {
    framecount += 1;
    if (framecount == 6) {
      framecount = 0;
      frame += 1;
      const int h = HeadingIndex(head);
      if (frame > PlayerLastFrame[h]) frame = PlayerFirstFrame[h];
    }
  }
}

void Walker::Arrive() {
  state = PlayerStanding;
  if (head == HeadUp || head == HeadDown) {
    if (head == HeadDown) frame = old_frame;
    head = old_head;
  }
  events_->Add(WalkEvent::kArrived, x, y);
  const int column = PixelToColumn(x);
  const int row = PixelToRow(y);
  if (row == BoardRows) {
    state = PlayerDroppingOut;  // the bottom row is a pit
    events_->Add(WalkEvent::kDroppedIntoPit, x, y);
    return;
  }
  if (!TileCarries(Code(column, row + 1))) StartFall();
  CellChecks();
}

int Walker::UpdatesToArrival() const {
  if (state != PlayerStepping) return -1;
  const int gaps[2] = {dx - x, dy - y};
  const int speeds[2] = {xmove * WalkSpeed, ymove * WalkSpeed};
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

WalkEvents Walker::SkipToArrival(const TileCodes& tiles) {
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

void Walker::StartFall() {
  dx = x;
  dy = y + CellSize;
  state = PlayerStepping;
  xmove = 0;
  ymove = 4;
  old_frame = frame;
  old_head = head;
  head = HeadDown;
  frame = PlayerFirstFrame[HeadDown];
  events_->Add(WalkEvent::kFallStarted, x, y);
}

void Walker::CellChecks() {
  const int column = PixelToColumn(x);
  const int row = PixelToRow(y);

  if (Code(column, row + 1) == TileIce) events_->Add(WalkEvent::kIceUnderfoot, x, y + CellSize);

  // A sack's cell is never the exit, so taking it (left to the host) cannot
  // change the test after it.
  if (Code(column, row) == TileSack) events_->Add(WalkEvent::kSackTaken, x, y);

  if (Code(column, row) == TileExit) {
    state = PlayerLeaving;
    frame = FrameLookUp;
    events_->Add(WalkEvent::kExitReached, x, y);
  }
}
