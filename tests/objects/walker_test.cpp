// walker_test.cpp - the player's rules on their own, without SDL: what the
// walker reports for each move, that it leaves the board to its host, when
// it reads the keys, and what each report does to a board when a host puts
// it there. (The Player's suite plays the same rules through the game's
// objects.)
#include "objects/walker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

namespace {

// A board with its border and one wall cell at column 10, row 14, for the
// walker to stand on at (10, 13).
struct Board {
  TileCodes tiles = {};
  Board() {
    for (int r = 1; r <= BoardRows; ++r) tiles[0][r] = tiles[BoardColumns + 1][r] = TileWall;
    for (int c = 1; c <= BoardColumns; ++c) tiles[c][0] = TileWall;
    tiles[10][14] = TileWall;
  }
};

class FakeKeys final : public WalkerKeys {
 public:
  bool left = false, up = false, right = false, down = false;
  int space = 0;
  int space_asked = 0;
  bool Held(WalkKey key) override {
    switch (key) {
      case WalkKey::kLeft:
        return left;
      case WalkKey::kUp:
        return up;
      case WalkKey::kRight:
        return right;
      case WalkKey::kDown:
        return down;
    }
    return false;
  }
  int TakeSpacePresses() override {
    ++space_asked;
    const int n = space;
    space = 0;
    return n;
  }
};

constexpr std::uint32_t kLongAfterAnyTurn = 100000;
constexpr int kScreenHeight = 768;

Walker StandingAt(int column, int row, int head) {
  Walker w;
  w.state = PlayerStanding;
  w.x = w.dx = CellToX(column);
  w.y = w.dy = CellToY(row);
  w.head = head;
  w.frame = w.old_frame = head == HeadLeft ? FrameStandLeft : FrameStandRight;
  w.alpha = 1.0f;
  return w;
}

struct Seen {
  WalkEvent what;
  int column, row;
  bool operator==(const Seen& o) const {
    return what == o.what && column == o.column && row == o.row;
  }
};

void PrintTo(const Seen& s, std::ostream* out) {
  *out << "event " << static_cast<int>(s.what) << " at (" << s.column << ", " << s.row << ")";
}

// Events with a place, as cells; kStepped (a direction) and the walk's
// target are left out.
std::vector<Seen> Cells(const WalkEvents& events) {
  std::vector<Seen> out;
  for (const WalkEventAt& e : events) {
    if (e.what == WalkEvent::kStepped || e.what == WalkEvent::kWalkStarted) continue;
    out.push_back({e.what, PixelToColumn(e.x), PixelToRow(e.y)});
  }
  return out;
}

}  // namespace

TEST(Walker, SpaceReportsTheCellOfItsBlockAndLeavesTheBoardAlone) {
  struct Case {
    const char* what;
    int head;
    bool up, down;
    int blocks;
    int sack_column, sack_row;  // an occupied cell, or 0
    std::vector<Seen> expected;
  };
  const Case cases[] = {
      {"beside, facing right",
       HeadRight,
       false,
       false,
       3,
       0,
       0,
       {{WalkEvent::kBlockPlaced, 11, 13}}},
      {"beside, facing left", HeadLeft, false, false, 1, 0, 0, {{WalkEvent::kBlockPlaced, 9, 13}}},
      {"below and ahead, facing right",
       HeadRight,
       false,
       true,
       3,
       0,
       0,
       {{WalkEvent::kBridgePlaced, 11, 14}}},
      {"below and ahead, facing left",
       HeadLeft,
       false,
       true,
       3,
       0,
       0,
       {{WalkEvent::kBridgePlaced, 9, 14}}},
      {"climbing: in its own cell",
       HeadRight,
       true,
       false,
       3,
       0,
       0,
       {{WalkEvent::kClimbed, 10, 13}}},
      {"up wins over down", HeadLeft, true, true, 3, 0, 0, {{WalkEvent::kClimbed, 10, 13}}},
      {"no block to spare", HeadRight, false, false, 0, 0, 0, {{WalkEvent::kPlaceRefused, 10, 13}}},
      {"the cell beside holds a sack",
       HeadRight,
       false,
       false,
       3,
       11,
       13,
       {{WalkEvent::kPlaceRefused, 10, 13}}},
      {"a sack above stops the climb",
       HeadRight,
       true,
       false,
       3,
       10,
       12,
       {{WalkEvent::kPlaceRefused, 10, 13}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board board;
    if (c.sack_column != 0) board.tiles[c.sack_column][c.sack_row] = TileSack;
    TileCodes before;
    std::memcpy(before, board.tiles, sizeof before);
    Walker w = StandingAt(10, 13, c.head);
    FakeKeys keys;
    keys.up = c.up;
    keys.down = c.down;
    keys.space = 1;
    const WalkEvents events =
        w.Update(keys, kLongAfterAnyTurn, board.tiles, c.blocks, kScreenHeight);
    EXPECT_EQ(Cells(events), c.expected);
    EXPECT_EQ(std::memcmp(before, board.tiles, sizeof before), 0) << "the walker wrote the board";
    const bool climbs = c.expected.front().what == WalkEvent::kClimbed;
    EXPECT_EQ(w.state, climbs ? PlayerStepping : PlayerStanding);
    if (climbs) {
      EXPECT_EQ(w.head, HeadUp);
      EXPECT_EQ(w.dy, CellToY(12));
    }
  }
}

// The host puts the block on its board only after the update, but a walk
// started later in the same update must already bump into it.
TEST(Walker, AWalkInTheSameUpdateBumpsIntoTheBlockJustPlaced) {
  for (int head : {HeadRight, HeadLeft}) {
    SCOPED_TRACE(head);
    Board board;
    Walker w = StandingAt(10, 13, head);
    FakeKeys keys;
    keys.space = 1;
    (head == HeadRight ? keys.right : keys.left) = true;
    const WalkEvents events = w.Update(keys, kLongAfterAnyTurn, board.tiles, 3, kScreenHeight);
    EXPECT_TRUE(events.Has(WalkEvent::kBlockPlaced));
    EXPECT_FALSE(events.Has(WalkEvent::kWalkStarted));
    EXPECT_EQ(w.state, PlayerStanding);
  }
  // Without the block the same keys walk.
  Board board;
  Walker w = StandingAt(10, 13, HeadRight);
  FakeKeys keys;
  keys.right = true;
  EXPECT_TRUE(w.Update(keys, kLongAfterAnyTurn, board.tiles, 3, kScreenHeight)
                  .Has(WalkEvent::kWalkStarted));
}

// Space presses wait, counted by the keyboard, until a standing update that
// does not fall: the walker must not ask for them earlier.
TEST(Walker, AsksForSpaceOnlyWhenStandingOnSomething) {
  Board board;
  FakeKeys keys;
  Walker appearing = StandingAt(10, 13, HeadRight);
  appearing.state = PlayerAppearing;
  appearing.alpha = 0.0f;
  appearing.Update(keys, kLongAfterAnyTurn, board.tiles, 3, kScreenHeight);
  Walker over_nothing = StandingAt(10, 10, HeadRight);
  const WalkEvents fall =
      over_nothing.Update(keys, kLongAfterAnyTurn, board.tiles, 3, kScreenHeight);
  EXPECT_TRUE(fall.Has(WalkEvent::kFallStarted));
  for (int n = 0; n < 5; ++n)
    over_nothing.Update(keys, kLongAfterAnyTurn, board.tiles, 3, kScreenHeight);
  EXPECT_EQ(keys.space_asked, 0) << "asked while appearing, falling or stepping";
  Walker standing = StandingAt(10, 13, HeadRight);
  standing.Update(keys, kLongAfterAnyTurn, board.tiles, 3, kScreenHeight);
  EXPECT_EQ(keys.space_asked, 1);
}

// One update before a walk step to the right arrives at column 11: what the
// arrival reports for what that cell and the cell below hold.
TEST(Walker, ArrivalReportsWhatTheCellHolds) {
  struct Case {
    const char* what;
    int row;
    std::int32_t cell, below;
    std::vector<Seen> expected;
    int state_after;
  };
  const Case cases[] = {
      {"ground below", 13, TileEmpty, TileWall, {{WalkEvent::kArrived, 11, 13}}, PlayerStanding},
      {"a sack",
       13,
       TileSack,
       TileWall,
       {{WalkEvent::kArrived, 11, 13}, {WalkEvent::kSackTaken, 11, 13}},
       PlayerStanding},
      {"the exit",
       13,
       TileExit,
       TileWall,
       {{WalkEvent::kArrived, 11, 13}, {WalkEvent::kExitReached, 11, 13}},
       PlayerLeaving},
      {"ice below",
       13,
       TileEmpty,
       TileIce,
       {{WalkEvent::kArrived, 11, 13}, {WalkEvent::kIceUnderfoot, 11, 14}},
       PlayerStanding},
      {"nothing below",
       13,
       TileEmpty,
       TileEmpty,
       {{WalkEvent::kArrived, 11, 13}, {WalkEvent::kFallStarted, 11, 13}},
       PlayerStepping},
      {"a sack over nothing: taken on the way down",
       13,
       TileSack,
       TileEmpty,
       {{WalkEvent::kArrived, 11, 13},
        {WalkEvent::kFallStarted, 11, 13},
        {WalkEvent::kSackTaken, 11, 13}},
       PlayerStepping},
      {"the exit over the exit: it does not carry",
       13,
       TileExit,
       TileExit,
       {{WalkEvent::kArrived, 11, 13},
        {WalkEvent::kFallStarted, 11, 13},
        {WalkEvent::kExitReached, 11, 13}},
       PlayerLeaving},
      {"a sack over ice",
       13,
       TileSack,
       TileIce,
       {{WalkEvent::kArrived, 11, 13},
        {WalkEvent::kIceUnderfoot, 11, 14},
        {WalkEvent::kSackTaken, 11, 13}},
       PlayerStanding},
      {"the bottom row, whatever is there",
       BoardRows,
       TileSack,
       TileEmpty,
       {{WalkEvent::kArrived, 11, BoardRows}, {WalkEvent::kDroppedIntoPit, 11, BoardRows}},
       PlayerDroppingOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board board;
    board.tiles[11][c.row] = c.cell;
    if (c.row < BoardRows) board.tiles[11][c.row + 1] = c.below;
    Walker w = StandingAt(10, c.row, HeadRight);
    w.state = PlayerStepping;
    w.xmove = 1;
    w.dx = CellToX(11);
    w.x = w.dx - WalkSpeed;
    FakeKeys keys;
    const WalkEvents events = w.Update(keys, kLongAfterAnyTurn, board.tiles, 3, kScreenHeight);
    EXPECT_EQ(Cells(events), c.expected);
    EXPECT_EQ(w.state, c.state_after);
    if (c.state_after == PlayerLeaving) {
      EXPECT_EQ(w.frame, FrameLookUp);
    }
  }
}

TEST(Walker, FallsOutOnlyOnceSunkOutOfSight) {
  Board board;
  Walker w = StandingAt(10, BoardRows, HeadRight);
  w.state = PlayerDroppingOut;
  FakeKeys keys;
  int updates = 0;
  while (
      !w.Update(keys, kLongAfterAnyTurn, board.tiles, 3, kScreenHeight).Has(WalkEvent::kFellOut)) {
    ASSERT_LT(++updates, 100);
  }
  // 720 + 8 per update must pass 768 + 96: 18 updates sink, the 19th is out.
  EXPECT_EQ(updates, 18);
  EXPECT_GT(w.y, kScreenHeight + 96);
  EXPECT_LE(w.y - 8, kScreenHeight + 96);
}

TEST(WalkEvents, KeepsAFullUpdateInOrderAndStopsPastIt) {
  WalkEvents events;
  for (int i = 0; i < WalkEvents::kCapacity; ++i) events.Add(WalkEvent::kStepped, i, -i);
  ASSERT_EQ(events.size(), WalkEvents::kCapacity);
  int i = 0;
  for (const WalkEventAt& e : events) {
    EXPECT_EQ(e.x, i);
    EXPECT_EQ(e.y, -i);
    ++i;
  }
  // One more means the rules report more than the list was sized for: no
  // event may be lost without notice.
  EXPECT_DEATH(events.Add(WalkEvent::kArrived), "");
}

// Each report on a board with a sack at (4, 13), ice at (6, 14), ice already
// breaking at (8, 14) and three blocks: what it changed, in which cell, and
// that nothing else changed.
TEST(ApplyWalkReport, PutsEachReportOnTheBoardAndSaysWhatItDid) {
  struct Case {
    const char* what;
    WalkEvent event;
    int x, y;  // the report's place (for kStepped its direction)
    BoardChange change;
    int column, row;    // the cell it names
    std::int32_t tile;  // the cell's tile afterwards
    std::int32_t mark;  // the cell's mark afterwards
    int blocks_left;
  } cases[] = {
      {"a block beside", WalkEvent::kBlockPlaced, CellToX(11), CellToY(13), BoardChange::kBlockPut,
       11, 13, TileBlock, 0, 2},
      {"a block below", WalkEvent::kBridgePlaced, CellToX(11), CellToY(14), BoardChange::kBlockPut,
       11, 14, TileBlock, 0, 2},
      {"a climb's block", WalkEvent::kClimbed, CellToX(10), CellToY(13), BoardChange::kBlockPut, 10,
       13, TileBlock, 0, 2},
      {"fresh ice", WalkEvent::kIceUnderfoot, CellToX(6), CellToY(14), BoardChange::kIceCracking, 6,
       14, TileIce, MarkBreakingIce, 3},
      {"ice already breaking, told by another pixel of its cell", WalkEvent::kIceUnderfoot,
       CellToX(8) + 20, CellToY(14) + 3, BoardChange::kIceAlreadyCracking, 8, 14, TileIce,
       MarkBreakingIce, 3},
      {"a sack", WalkEvent::kSackTaken, CellToX(4), CellToY(13), BoardChange::kSackTaken, 4, 13,
       TileEmpty, 0, 3 + BlocksPerSack},
      {"the exit", WalkEvent::kExitReached, CellToX(12), CellToY(13), BoardChange::kExitReached, 12,
       13, TileExit, 0, 3},
      {"the drop into the bottom row", WalkEvent::kDroppedIntoPit, CellToX(3), CellToY(BoardRows),
       BoardChange::kDroppedIntoPit, 3, BoardRows, TileEmpty, 0, 3},
      {"out of sight", WalkEvent::kFellOut, CellToX(3), CellToY(BoardRows) + 150,
       BoardChange::kFellOut, 3, PixelToRow(CellToY(BoardRows) + 150), TileWall, 0, 3},
      {"a step along", WalkEvent::kStepped, 0, 4, BoardChange::kNone, 0, 0, TileEmpty, 0, 3},
      {"a refusal", WalkEvent::kPlaceRefused, CellToX(10), CellToY(13), BoardChange::kNone, 0, 0,
       TileEmpty, 0, 3},
      {"an arrival", WalkEvent::kArrived, CellToX(10), CellToY(13), BoardChange::kNone, 0, 0,
       TileEmpty, 0, 3},
  };
  for (const Case& c : cases) {
    Board board;
    TileCodes marks = {};
    board.tiles[4][13] = TileSack;
    board.tiles[6][14] = TileIce;
    board.tiles[8][14] = TileIce;
    board.tiles[12][13] = TileExit;
    marks[8][14] = MarkBreakingIce;
    TileCodes tiles_before, marks_before;
    std::memcpy(tiles_before, board.tiles, sizeof tiles_before);
    std::memcpy(marks_before, marks, sizeof marks_before);
    int blocks_left = 3;

    WalkBoard walk_board(board.tiles, marks, blocks_left);
    const BoardChangeAt done = ApplyWalkReport({c.event, c.x, c.y}, walk_board);
    EXPECT_EQ(done.what, c.change) << c.what;
    EXPECT_EQ(done.column, c.column) << c.what;
    EXPECT_EQ(done.row, c.row) << c.what;
    EXPECT_EQ(blocks_left, c.blocks_left) << c.what;
    EXPECT_EQ(CellCode(board.tiles, c.column, c.row), c.tile) << c.what;
    if (CellInGrid(c.column, c.row)) {
      EXPECT_EQ(marks[c.column][c.row], c.mark) << c.what;
      // Only the cell named changed.
      tiles_before[c.column][c.row] = c.tile;
      marks_before[c.column][c.row] = c.mark;
    }
    EXPECT_EQ(std::memcmp(tiles_before, board.tiles, sizeof tiles_before), 0) << c.what;
    EXPECT_EQ(std::memcmp(marks_before, marks, sizeof marks_before), 0) << c.what;
  }
}
