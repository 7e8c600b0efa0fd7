// walker.h - the player's rules: standing, walking, turning, falling,
// placing blocks, climbing, bridging, taking sacks, stepping onto ice and
// into the exit, and dropping out through the bottom row. A Walker is a
// plain value: it reads the keys, the clock and a board of tile codes and
// returns what happened; drawing, sound, objects and the play state are
// its host's business (the game's Player, the level tools' attempt).
#pragma once

#include <cstdint>
#include <cstdlib>

#include "game/board.h"

// Headings (`head`).
constexpr int HeadNone = 0;
constexpr int HeadLeft = 1;
constexpr int HeadUp = 2;  // climbing
constexpr int HeadRight = 3;
constexpr int HeadDown = 4;  // falling

// Walker states (`state`).
constexpr int PlayerFinished = -1;    // faded out; nothing more happens
constexpr int PlayerStanding = 0;     // in a cell, reading the keys
constexpr int PlayerStepping = 1;     // moving toward (dx, dy): walk 24 updates, climb 12, fall 6
constexpr int PlayerDroppingOut = 2;  // arrived in the bottom row; sinks below the screen
constexpr int PlayerLeaving = 3;      // reached the exit; fades out
constexpr int PlayerAppearing = 4;    // fades in; reads no keys, does not fall

// Frames of the player's picture strip.
constexpr int FrameWalkRightFirst = 0;  // 0..5 walking right
constexpr int FrameWalkRightLast = 5;
constexpr int FrameWalkLeftFirst = 6;  // 6..11 walking left
constexpr int FrameWalkLeftLast = 11;
constexpr int FrameStandRight = 12;
constexpr int FrameStandLeft = 13;
constexpr int FrameLookUp = 14;  // also climbing and leaving through the exit
constexpr int FrameLookDownRight = 15;
constexpr int FrameLookDownLeft = 16;
constexpr int FrameFalling = 17;
constexpr int FrameFallTrail = 18;  // drawn one cell above a falling player

// Pixels per update per unit of xmove / ymove: a walk takes 24 updates, a
// climb 12 and a fall step 6.
extern int WalkSpeed;
// First and last walk frame for each heading; index 0 is never consulted.
extern int PlayerFirstFrame[5];
extern int PlayerLastFrame[5];
void ResetPlayerGlobals();

// The keys as the walker reads them. It asks only where the rules read a
// key, so a Space pressed while it is stepping waits, counted, for the next
// standing update that does not fall.
enum class WalkKey { kLeft, kUp, kRight, kDown };
class WalkerKeys {
 public:
  virtual bool Held(WalkKey key) = 0;
  // Presses of Space since it was last asked; asking starts the count anew.
  virtual int TakeSpacePresses() = 0;

 protected:
  ~WalkerKeys() = default;
};

enum class WalkEvent : std::uint8_t {
  kAppeared,        // fully faded in: standing from now on
  kTurned,          // faced the other way
  kWalkStarted,     // a walk step began
  kStepped,         // moved along a step: (x, y) is the move's direction (xmove, ymove)
  kBlockPlaced,     // a block goes into the cell whose top-left corner is (x, y), beside
  kBridgePlaced,    // the same, diagonally below
  kClimbed,         // the same, in the walker's own cell, and a climb step began
  kPlaceRefused,    // Space with no block to spare or no room
  kFallStarted,     // a fall step began
  kArrived,         // a step ended
  kIceUnderfoot,    // the ice cell at (x, y) below is to start breaking
  kSackTaken,       // the sack in the cell at (x, y) is taken
  kExitReached,     // the walker entered the exit cell at (x, y) and is leaving
  kDroppedIntoPit,  // a step ended in the bottom row
  kFellOut,         // sunk out of sight below the screen (every update from then on)
  kFadedOut,        // finished leaving
};

struct WalkEventAt {
  WalkEvent what;
  int x = 0;
  int y = 0;
};

// The events of one update, in the order the rules met them; the host acts
// on them in this order.
class WalkEvents {
 public:
  // The most one update could report, counting every arrival check as if it
  // could come with the others: a step that arrives (kStepped, kArrived),
  // starts a fall (kFallStarted) and finds ice below (kIceUnderfoot), a
  // sack (kSackTaken) and the exit (kExitReached). A standing update reports
  // at most four (a fall and the same three checks; or a placement or
  // refusal and a turn or walk per side).
  static constexpr int kCapacity = 6;
  // More events than that would mean the rules above changed without this
  // bound: the program stops rather than lose one.
  void Add(WalkEvent what, int x = 0, int y = 0) {
    if (count_ == kCapacity) std::abort();
    events_[count_++] = {what, x, y};
  }
  const WalkEventAt* begin() const { return events_; }
  const WalkEventAt* end() const { return events_ + count_; }
  int size() const { return count_; }
  bool Has(WalkEvent what) const;

 private:
  WalkEventAt events_[kCapacity] = {};
  int count_ = 0;
};

// What a report did to a board, in the cell it names (see ApplyWalkReport).
enum class BoardChange : std::uint8_t {
  kNone,                // the report changes no board and ends nothing
  kBlockPut,            // a block fills the cell, and it cost one of the blocks left
  kIceCracking,         // the cell's ice started breaking: the cell carries the mark
  kIceAlreadyCracking,  // refused: the cell's ice breaks already, nothing changed
  kSackTaken,           // the sack's blocks are counted and its cell is empty
  kExitReached,         // the walker is leaving through the exit in the cell
  kDroppedIntoPit,      // a step ended in the bottom row: the walker sinks from now on
  kFellOut,             // sunk out of sight (reported every update from then on)
};

struct BoardChangeAt {
  BoardChange what = BoardChange::kNone;
  int column = 0;
  int row = 0;
};

// A board of tile codes, marks of breaking ice and blocks left, changed with
// the rules' board changes (game/board.h): the level tools' board. The
// game's board makes the same changes through the objects that show them,
// whose creation writes TileGrid, MarkGrid and BlocksLeft (objects/player.cpp).
class WalkBoard {
 public:
  WalkBoard(TileCodes& tiles, TileCodes& marks, int& blocks_left)
      : tiles_(tiles), marks_(marks), blocks_left_(blocks_left) {}

  // The report's cell is (column, row).
  void PutBlock(const WalkEventAt&, int column, int row) {
    ::PutBlock(tiles_, blocks_left_, column, row);
  }
  // False, changing nothing, when the cell's ice already breaks.
  bool StartIce(const WalkEventAt&, int column, int row) {
    if (IceBreaking(marks_, column, row)) return false;
    MarkIceBreaking(marks_, column, row);
    return true;
  }
  void TakeSack(const WalkEventAt&, int column, int row) {
    ::TakeSack(tiles_, blocks_left_, column, row);
  }

 private:
  TileCodes& tiles_;
  TileCodes& marks_;
  int& blocks_left_;
};

// Puts one report on `board` and says what it did. Both hosts put every
// report of an update through this, in the update's order, and then do only
// their own part: the game its objects, sounds and play state, the level
// tools their counts, breaking ice and outcome. Here is decided, for both,
// which reports place a block (beside, diagonally below, under a climb:
// each fills its cell and costs one), which start ice breaking (one break
// per cell), which take a sack, and which are handed on with the board
// unchanged (the exit, the drop into the bottom row, the fall out of sight),
// so that each host decides when an attempt ends. `board` is a WalkBoard or
// another board with the same three changes.
template <class Board>
BoardChangeAt ApplyWalkReport(const WalkEventAt& event, Board& board) {
  const int column = PixelToColumn(event.x);
  const int row = PixelToRow(event.y);
  switch (event.what) {
    case WalkEvent::kBlockPlaced:
    case WalkEvent::kBridgePlaced:
    case WalkEvent::kClimbed:
      board.PutBlock(event, column, row);
      return {BoardChange::kBlockPut, column, row};
    case WalkEvent::kIceUnderfoot:
      if (!board.StartIce(event, column, row)) {
        return {BoardChange::kIceAlreadyCracking, column, row};
      }
      return {BoardChange::kIceCracking, column, row};
    case WalkEvent::kSackTaken:
      board.TakeSack(event, column, row);
      return {BoardChange::kSackTaken, column, row};
    case WalkEvent::kExitReached:
      return {BoardChange::kExitReached, column, row};
    case WalkEvent::kDroppedIntoPit:
      return {BoardChange::kDroppedIntoPit, column, row};
    case WalkEvent::kFellOut:
      return {BoardChange::kFellOut, column, row};
    default:
      return {};
  }
}

// The fields of a board object that the rules read and change, named as the
// object names them. Every board object carries them (tGameObject derives
// from this), so the rules run on the game's player object in place and
// drawing, the level-complete sequence and the tests read the one copy; the
// level tools keep theirs in a Walker. The defaults are a board object's.
struct WalkerFields {
  int state = 0;
  int x = 0, y = 0;    // top-left corner of the cell; between cells, the pixel position
  int dx = 0, dy = 0;  // target of the step in progress
  int xmove = 0, ymove = 0;
  int head = 0;
  int old_head = 0;
  int frame = 0;
  int framecount = 0;
  int old_frame = 0;
  int key_delay = 0;  // clock reading of the last turn-around
  float alpha = 1.0f;
};

// The rules, run on the fields of a walker or of a board object; made for
// one call and dropped after it.
class WalkRules {
 public:
  explicit WalkRules(WalkerFields& f) : f_(f) {}
  // For the questions, which change nothing.
  explicit WalkRules(const WalkerFields& f) : f_(const_cast<WalkerFields&>(f)) {}

  // One update. `tiles` is read, never written: the host puts the reported
  // blocks, sacks and ice on its board after the update (ApplyWalkReport). Within the update the
  // walker already counts the block it placed.
  WalkEvents Update(WalkerKeys& keys, std::uint32_t now_ms, const TileCodes& tiles, int blocks_left,
                    int screen_height);

  // True when the next update is a standing update that reads the keys:
  // standing, with something under the walker.
  bool AtRest(const TileCodes& tiles) const;

  // Whether a held walk key may start a step at clock reading `now_ms`: a
  // turn-around holds walking back for 100 ms.
  bool MayWalk(std::uint32_t now_ms) const;

  // The updates until the step in progress arrives, or -1 when the walker
  // is not stepping toward a target it will reach.
  int UpdatesToArrival() const;
  // Runs the step in progress to its arrival in one go: what that many
  // updates do, for a host whose board does not change before the arrival
  // (a stepping walker reads neither keys nor clock nor board until then).
  // Reports the arrival's events, not the moves along the way. Does nothing
  // when UpdatesToArrival() is -1.
  WalkEvents SkipToArrival(const TileCodes& tiles);

 private:
  std::int32_t Code(int column, int row) const;
  bool Test(int px, int py, int kind) const;
  void Place(WalkEvent what, int px, int py);
  bool TryPlace(WalkEvent what, int px, int py);
  void Stand(WalkerKeys& keys, std::uint32_t now_ms, int blocks_left);
  // With `key` held: a walker facing away from `toward` turns to it, one
  // facing it starts a walk that way when allowed.
  void TurnOrWalk(WalkerKeys& keys, WalkKey key, int toward, std::uint32_t now_ms);
  void Step();
  void Advance(int updates);
  void Arrive();
  void StartFall();
  void CellChecks();

  WalkerFields& f_;
  // Valid during Update only.
  const TileCodes* tiles_ = nullptr;
  WalkEvents* events_ = nullptr;
  int placed_column_ = -1, placed_row_ = -1;
};

// A walker of its own, for hosts without a board object (the level tools):
// it starts fading in, facing right. Its calls are WalkRules' on itself.
class Walker : public WalkerFields {
 public:
  Walker() {
    state = PlayerAppearing;
    head = HeadRight;
    frame = old_frame = FrameStandRight;
    alpha = 0.0f;
  }

  WalkEvents Update(WalkerKeys& keys, std::uint32_t now_ms, const TileCodes& tiles, int blocks_left,
                    int screen_height);
  bool AtRest(const TileCodes& tiles) const;
  bool MayWalk(std::uint32_t now_ms) const;
  int UpdatesToArrival() const;
  WalkEvents SkipToArrival(const TileCodes& tiles);
};
