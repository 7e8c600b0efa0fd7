// play_test.cpp - the play loop driven as a player would on small fixture
// levels: walking, turning, climbing, deploying, sacks, ice, falling out,
// restarts, the pause menu, focus loss and the level-complete sequence.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/resources.h"
#include "app/screen_result.h"
#include "game/board.h"
#include "game/game_fixture.h"
#include "game/level_file.h"
#include "game/play_state.h"
#include "objects/game_object.h"
#include "objects/particles.h"
#include "objects/walker.h"

namespace {

using steps::Scenario;

tGameObject* Player() { return FindPlayerObject(); }

// True once the player stands and the board's fade-in is over, so every key
// is read.
bool Ready() {
  const tGameObject* p = Player();
  return p != nullptr && p->state == PlayerStanding && SceneAlpha >= 1.0f;
}

bool Stepping() { return Player() != nullptr && Player()->state == PlayerStepping; }
bool Standing() { return Player() != nullptr && Player()->state == PlayerStanding; }

}  // namespace

class Play : public GameTest {};

TEST_F(Play, WalkTakes24FramesAndClimb12) {
  WriteLevel(1, Floor("..>", "#####################"));
  int x0 = 0, y0 = 0;
  std::vector<int> xs, walk_frames;
  Scenario s;
  s.WaitUntil("the player is ready", Ready)
      .Do([&] {
        x0 = Player()->x;
        y0 = Player()->y;
      })
      .Press(KEY_RIGHT)
      .WaitUntil("the step begins", Stepping)
      .Mark("walk")
      .Release(KEY_RIGHT)
      .Watch("walk",
             [&](long) {
               xs.push_back(Player()->x);
               walk_frames.push_back(Player()->frame);
             })
      .WaitUntil("the step arrives", Standing)
      .Mark("arrived")
      .StopWatching("walk")
      .Wait(1)
      .Expect("one standing update with no key shows the walk direction's frame",
              [] { EXPECT_EQ(Player()->frame, FrameWalkRightFirst); })
      .Press(KEY_UP)
      .Press(KEY_SPACE)
      .WaitUntil("the climb begins", Stepping)
      .Mark("climb")
      .WaitUntil("the climb arrives", Standing)
      .Mark("climbed")
      .Release(KEY_UP);
  RunScenario(s);
  EXPECT_EQ(s.FrameOf("arrived") - s.FrameOf("walk"), 24);
  ASSERT_EQ(xs.size(), 25u);
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(xs[i], x0 + 2 * static_cast<int>(i));
  EXPECT_EQ(std::set<int>(walk_frames.begin(), walk_frames.end()), (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(s.FrameOf("climbed") - s.FrameOf("climb"), 12);
  ASSERT_NE(Player(), nullptr);
  EXPECT_EQ(Player()->y, y0 - 48);
  EXPECT_EQ(TileGrid[PixelToColumn(x0 + 48)][PixelToRow(y0)], TileBlock);
  EXPECT_EQ(BlocksLeft, 2);
}

TEST_F(Play, HeldRightWalksCellAfterCell) {
  WriteLevel(1, Floor(">", "#####################"));
  std::vector<long> arrivals;
  std::vector<int> arrival_x;
  Scenario s;
  s.WaitUntil("the player is ready", Ready)
      .Press(KEY_RIGHT)
      .Watch("arrivals",
             [&, last = PlayerStanding](long f) mutable {
               if (last == PlayerStepping && Player()->state == PlayerStanding) {
                 arrivals.push_back(f);
                 arrival_x.push_back(Player()->x);
               }
               last = Player()->state;
             })
      .WaitUntil(
          "four arrivals", [&] { return arrivals.size() == 4; }, 200);
  RunScenario(s);
  ASSERT_EQ(arrivals.size(), 4u);
  for (std::size_t i = 1; i < arrivals.size(); ++i) {
    // 24 frames of stepping plus the one standing update that starts the next.
    EXPECT_EQ(arrivals[i] - arrivals[i - 1], 25);
    EXPECT_EQ(arrival_x[i] - arrival_x[i - 1], 48);
  }
  EXPECT_EQ(arrival_x[0], CellToX(2));
}

TEST_F(Play, TurnAroundDelaysTheFirstStepBy100ms) {
  WriteLevel(1, Floor("..........<", "#####################"));
  std::int64_t turn_ms = 0;
  Scenario s;
  s.WaitUntil("the player is ready", Ready)
      .Expect("facing left", [] { EXPECT_EQ(Player()->head, HeadLeft); })
      .Press(KEY_RIGHT)
      .Mark("pressed")
      .WaitUntil("the player turns", [] { return Player()->head == HeadRight; })
      .Mark("turned")
      .Expect("the turn itself does not step",
              [&] {
                turn_ms = Player()->key_delay;
                EXPECT_EQ(Player()->frame, FrameStandRight);
                EXPECT_EQ(Player()->state, PlayerStanding);
              })
      .WaitUntil("the first step", Stepping)
      .Mark("started");
  RunScenario(s);
  const long turned = s.FrameOf("turned"), started = s.FrameOf("started");
  EXPECT_EQ(turned, s.FrameOf("pressed") + 1);
  EXPECT_EQ(turn_ms, s.TimeSeenBy(turned));
  EXPECT_GE(s.TimeSeenBy(started) - turn_ms, 100);
  EXPECT_LT(s.TimeSeenBy(started - 1) - turn_ms, 100);
}

// Space deploys beside the player, Down + Space diagonally below, Up +
// Space climbs; a placement that cannot be made plays the error effect.
TEST_F(Play, DeployingBlocks) {
  LoadEffects();
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<int> held;
    int blocks;
    int column, row;  // where the block appears; 0 = refused
  } cases[] = {
      {"beside, facing right", Floor("..>", "#####"), {}, 3, 4, 13},
      {"beside, facing left", Floor("..<", "#####"), {}, 3, 2, 13},
      {"diagonal, facing right", Floor("..>", "###.#"), {KEY_DOWN}, 3, 4, 14},
      {"diagonal, facing left", Floor("..<", "#.##"), {KEY_DOWN}, 3, 2, 14},
      {"climb", Floor("..>", "#####"), {KEY_UP}, 3, 3, 13},
      {"Up wins over Down", Floor("..>", "###.#"), {KEY_UP, KEY_DOWN}, 3, 3, 13},
      {"beside into a wall", Floor("..>#", "#####"), {}, 3, 0, 0},
      {"beside into a sack", Floor("..>$", "#####"), {}, 3, 0, 0},
      {"diagonal onto floor", Floor("..>", "#####"), {KEY_DOWN}, 3, 0, 0},
      {"climb under a ledge",
       {"", "", "", "", "", "", "", "", "", "", "", "..L", "..>", "#####"},
       {KEY_UP},
       3,
       0,
       0},
      {"no blocks left", Floor("..>", "#####"), {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearObjects();
    ClearParticles();
    ClearInput();
    WriteLevel(1, c.rows);
    int blocks_after = -1;
    Sound sound = nullptr;
    Scenario s;
    s.WaitUntil("the player is ready", Ready).Do([&] {
      BlocksLeft = c.blocks;
      for (int key : c.held) headless::PressKey(key);
    });
    s.Press(KEY_SPACE).Wait(1).Do([&] {
      blocks_after = BlocksLeft;
      sound = headless::LastSoundStarted();
      for (int key : c.held) headless::ReleaseKey(key);
    });
    RunScenario(s);
    if (c.column != 0) {
      EXPECT_EQ(TileGrid[c.column][c.row], TileBlock);
      EXPECT_EQ(blocks_after, c.blocks - 1);
      EXPECT_EQ(sound, DeploySound);
      ASSERT_EQ(CountObjects(BlockId), 1);
      for (auto& o : ObjectList) {
        if (o->id == BlockId) {
          EXPECT_EQ(o->x, CellToX(c.column) + 24);
          EXPECT_EQ(o->y, CellToY(c.row) + 24);
        }
      }
    } else {
      EXPECT_EQ(CountObjects(BlockId), 0);
      EXPECT_EQ(blocks_after, c.blocks);
      EXPECT_EQ(sound, ErrorSound);
    }
  }
}

TEST_F(Play, SackGivesThreeBlocks) {
  LoadEffects();
  WriteLevel(1, Floor(">.$", "#####"));
  Scenario s;
  s.WaitUntil("the player is ready", Ready)
      .Press(KEY_RIGHT)
      .WaitUntil("the player stands on the sack's cell",
                 [] { return Standing() && Player()->x == CellToX(3); });
  RunScenario(s);
  EXPECT_EQ(BlocksLeft, 6);
  EXPECT_EQ(TileGrid[3][13], TileEmpty);
  EXPECT_EQ(CountObjects(PickupId), 1);
  EXPECT_EQ(headless::LastSoundStarted(), BellSound);
  for (auto& o : ObjectList) {
    if (o->id == PickupId) {
      EXPECT_EQ(o->y, CellToY(13) + 24 - 1) << "rises one pixel per frame";
    }
  }
}

namespace {

// The breaking ice block in ObjectList, or nullptr.
tGameObject* FindBreakBlock() {
  for (auto& o : ObjectList) {
    if (o->id == BreakBlockId) return o.get();
  }
  return nullptr;
}

const std::vector<std::string> kIceLevel = Floor(">", "#~###", ".#");

}  // namespace

TEST_F(Play, IceCracksEvery600msAndBreaksAfter2000ms) {
  LoadEffects();
  WriteLevel(1, kIceLevel);
  std::int64_t created = -1;
  int last_frame = 0;
  std::vector<std::int64_t> crack_times;
  Scenario s;
  s.WaitUntil("the player is ready", Ready)
      .Press(KEY_RIGHT)
      .WaitUntil("the walk right begins", [] { return Stepping() && Player()->head == HeadRight; })
      .Release(KEY_RIGHT)
      .WaitUntil("the ice starts to break", [] { return FindBreakBlock() != nullptr; })
      .Expect("the cell is marked",
              [&] {
                created = FindBreakBlock()->timer;
                last_frame = FindBreakBlock()->frame;
                EXPECT_EQ(MarkGrid[2][14], MarkBreakingIce);
              })
      .Watch("cracks",
             [&](long f) {
               const tGameObject* ice = FindBreakBlock();
               if (ice != nullptr && ice->frame != last_frame) {
                 crack_times.push_back(s.TimeSeenBy(f) - created);
                 last_frame = ice->frame;
               }
             })
      .WaitUntil(
          "the ice breaks", [] { return FindBreakBlock() == nullptr; }, 200)
      .Mark("broke")
      .Expect("the cell is empty and the break is heard",
              [&] {
                const long f = s.FrameOf("broke");
                EXPECT_EQ(TileGrid[2][14], TileEmpty);
                EXPECT_EQ(MarkGrid[2][14], 0);
                EXPECT_EQ(headless::LastSoundStarted(), IceBreakSound);
                EXPECT_GT(s.TimeSeenBy(f) - created, 2000);
                EXPECT_LE(s.TimeSeenBy(f - 1) - created, 2000);
                EXPECT_EQ(Player()->state, PlayerStanding)
                    << "the player notices in its next update";
              })
      .Wait(1)
      .Expect("falls in the first standing update after the break", [] {
        EXPECT_EQ(Player()->state, PlayerStepping);
        EXPECT_EQ(Player()->head, HeadDown);
      });
  RunScenario(s);
  EXPECT_EQ(last_frame, 54);
  ASSERT_EQ(crack_times.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const std::int64_t ideal = 600 * static_cast<std::int64_t>(i + 1);
    EXPECT_GE(crack_times[i], ideal);
    EXPECT_LT(crack_times[i], ideal + 17 * static_cast<std::int64_t>(i + 1));
  }
}

TEST_F(Play, IceWhoseTimeRanOutDuringThePauseBreaksOnTheFirstPlayFrame) {
  WriteLevel(1, kIceLevel);
  std::int64_t created = 0;
  int frame_before = 0;
  Scenario s;
  s.WaitUntil("the player is ready", Ready)
      .Press(KEY_RIGHT)
      .Wait(1)
      .Release(KEY_RIGHT)
      .WaitUntil("the ice starts to break", [] { return FindBreakBlock() != nullptr; })
      .Do([&] { created = FindBreakBlock()->timer; })
      .Press(KEY_ESCAPE)
      .Wait(1)
      .Expect("paused", [] { ASSERT_EQ(PlayState, PlayStatePause); })
      .WaitUntil("the ice's time runs out in the pause", [&] { return NowMs() - created > 2500; })
      .Expect("still paused, the ice unbroken",
              [&] {
                ASSERT_EQ(PlayState, PlayStatePause);
                ASSERT_NE(FindBreakBlock(), nullptr);
                frame_before = FindBreakBlock()->frame;
              })
      .Press(KEY_ESCAPE)
      .Wait(1)
      .Expect("the pause frame read Escape; the objects have not moved since",
              [] {
                ASSERT_EQ(PlayState, PlayStatePlaying);
                ASSERT_NE(FindBreakBlock(), nullptr);
              })
      .Wait(1)
      .Expect("the first play frame breaks it", [] {
        EXPECT_EQ(PlayState, PlayStatePlaying);
        EXPECT_EQ(FindBreakBlock(), nullptr);
        EXPECT_EQ(TileGrid[2][14], TileEmpty);
      });
  RunScenario(s);
  EXPECT_EQ(frame_before, 51) << "no crack step while the board stood still";
}

// Keys pressed during the fade-in act on the frame that completes it, the
// 51st: Escape opens the menu, R asks for a restart, and Escape with R only
// opens the menu (its input clear drops the R).
TEST_F(Play, KeysDuringTheFadeInActOnThe51stFrame) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    int state;
  } cases[] = {
      {"Escape", {KEY_ESCAPE}, 2},
      {"R", {KEY_R}, 6},
      {"Escape and R", {KEY_ESCAPE, KEY_R}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearObjects();
    ClearInput();
    WriteLevel(1, Floor("..>", "#####"));
    Scenario s;
    for (int key : c.keys) s.Tap(key);
    s.WaitUntil(
         "the fade-in ends", [] { return PlayState != PlayStatePlaying; }, 100)
        .Expect("on the 51st frame", [&] {
          EXPECT_EQ(s.Frames(), 51);
          EXPECT_EQ(PlayState, c.state);
          EXPECT_FLOAT_EQ(SceneAlpha, 1.0f);
        });
    RunScenario(s);
  }
}

// The fall into the bottom row and the drop out of the board: six frames a
// cell, then eight pixels a frame until the player is 96 pixels below the
// screen; the frame after that starts the level again, the background read
// again from the file.
TEST_F(Play, FallingIntoTheBottomRowRestartsTheLevel) {
  WritePicture("gfx/area01_back.png", 64, 32, 0xFF203040u);
  WriteLevel(1, Floor(">", "#."));
  long falling_frames = 0;
  Scenario s;
  s.WaitUntil("the player is ready", Ready)
      .Do([&] { WritePicture("gfx/area01_back.png", 32, 32, 0xFF203040u); })
      .Press(KEY_RIGHT)
      .Wait(1)
      .Release(KEY_RIGHT)
      .Watch("falling",
             [&](long) { falling_frames += Stepping() && Player()->head == HeadDown ? 1 : 0; })
      .WaitUntil("the player drops out", [] { return Player()->state == PlayerDroppingOut; })
      .Mark("dropped")
      .Expect("in the bottom row", [] { EXPECT_EQ(Player()->y, CellToY(16)); })
      .WaitUntil("the level starts again", [] { return Player()->state != PlayerDroppingOut; })
      .Mark("restarted")
      .Expect("a new attempt with the background read again", [] {
        EXPECT_EQ(Player()->state, PlayerAppearing);
        EXPECT_EQ(Player()->x, CellToX(1));
        EXPECT_EQ(Player()->y, CellToY(13));
        EXPECT_EQ(ObjectList.size(), 1u);
        EXPECT_EQ(PlayState, PlayStatePlaying);
        EXPECT_EQ(LevelIndex, 1);
        EXPECT_EQ(ImageWidth(LevelBackImage), 32);
      });
  RunScenario(s);
  EXPECT_EQ(falling_frames, 3 * 6);
  // 19 updates take the player from 720 past 768 + 96, the 20th frame
  // restarts and goes on to play the new attempt (the restart itself shows
  // nothing).
  EXPECT_EQ(s.FrameOf("restarted") - s.FrameOf("dropped"), 20);
}

TEST_F(Play, RKeepsTheBackgroundAndThePauseMenuRestartReloadsIt) {
  WritePicture("gfx/area01_back.png", 64, 32, 0xFF203040u);
  WriteLevel(1, Floor("..>", "#####"));
  Scenario s;
  s.WaitUntil("the player is ready", Ready)
      .Do([&] { WritePicture("gfx/area01_back.png", 32, 32, 0xFF203040u); })
      .Press(KEY_SPACE)  // spend a block first
      .Wait(1)
      .Expect("a block spent", [] { EXPECT_EQ(BlocksLeft, 2); })
      .Press(KEY_R)
      .Wait(1)
      .Expect("R asks for a restart", [] { EXPECT_EQ(PlayState, PlayStateRestartRequested); })
      .Wait(1)
      .Expect("which comes on the next frame", [] { EXPECT_EQ(PlayState, PlayStateRestart); })
      .Wait(1)
      .Expect("the restart frame itself is not shown: this is the new attempt",
              [] {
                EXPECT_EQ(Player()->state, PlayerAppearing);
                EXPECT_EQ(PlayState, PlayStatePlaying);
                EXPECT_EQ(BlocksLeft, 3);
                EXPECT_EQ(TileGrid[4][13], TileEmpty);
                EXPECT_EQ(ImageWidth(LevelBackImage), 64) << "R keeps the picture";
              })
      .WaitUntil("the player is ready", Ready)
      .Press(KEY_ESCAPE)
      .Wait(1)
      .Expect("paused", [] { EXPECT_EQ(PlayState, PlayStatePause); })
      .Tap(KEY_DOWN)
      .Wait(1)
      .Press(KEY_ENTER)
      .Wait(1)
      .Expect("the menu's restart", [] { EXPECT_EQ(PlayState, PlayStateRestart); })
      .Wait(1)
      .Expect("reads the picture again", [] {
        EXPECT_EQ(Player()->state, PlayerAppearing);
        EXPECT_EQ(PlayState, PlayStatePlaying);
        EXPECT_EQ(ImageWidth(LevelBackImage), 32);
      });
  RunScenario(s);
}

// The background picture is centred on the screen at every level start, in
// whole pixels with the half rounded toward zero, also when it is larger
// than the screen.
TEST_F(Play, TheBackgroundIsCentredAtTheLevelStart) {
  struct Case {
    int w, h;
    float x, y;
  } cases[] = {{64, 32, 480.0f, 368.0f}, {65, 33, 479.0f, 367.0f}, {1101, 801, -38.0f, -16.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    ClearObjects();
    WritePicture("gfx/area01_back.png", c.w, c.h, 0xFF203040u);
    WriteLevel(1, Floor(">", "##"));
    Scenario s;
    s.Expect("centred", [&] {
      EXPECT_EQ(BackgroundX, c.x);
      EXPECT_EQ(BackgroundY, c.y);
    });
    RunScenario(s);
  }
}

TEST_F(Play, PauseMenuResumesAndLeaves) {
  LoadEffects();
  WriteLevel(1, Floor("..>", "#####"));
  int x_paused = 0;
  Scenario s;
  s.WaitUntil("the player is ready", Ready)
      .Press(KEY_ESCAPE)
      .Press(KEY_RIGHT)  // the pause discards it
      .Wait(1)
      .Expect("paused",
              [&] {
                ASSERT_EQ(PlayState, PlayStatePause);
                x_paused = Player()->x;
              })
      // Escape and Space together: back to play, nothing chosen.
      .Press(KEY_ESCAPE)
      .Press(KEY_SPACE)
      .Wait(1)
      .Expect("back to play with the cancel sound",
              [&] {
                EXPECT_EQ(PlayState, PlayStatePlaying);
                EXPECT_EQ(headless::LastSoundStarted(), CancelSound);
                EXPECT_EQ(Player()->x, x_paused);
              })
      .Press(KEY_ESCAPE)
      .Wait(1)
      .Expect("paused again", [] { ASSERT_EQ(PlayState, PlayStatePause); })
      // Up from item 1 wraps to item 3, the leave item.
      .Tap(KEY_UP)
      .Wait(1)
      .Expect("a move clicks", [] { EXPECT_EQ(headless::LastSoundStarted(), ClickSound); })
      .Do([] { SpawnParticles(3, 100, 100, "red", 1, 100, 0, 0, 1, 1); })
      .Press(KEY_SPACE)
      .NoFurtherFrame("leaving returns without presenting another frame");
  EXPECT_EQ(RunScenario(s), kResultQuit);
  EXPECT_TRUE(ObjectList.empty());
  EXPECT_TRUE(ParticleList.empty());
  EXPECT_EQ(headless::LastSoundStarted(), AcceptSound);
}

TEST_F(Play, FocusLossOpensThePauseMenuOnlyAfterTheFadeIn) {
  WriteLevel(1, Floor("..>", "#####"));
  Scenario s;
  s.Wait(9)
      .Do([] { headless::LoseFocus(); })  // during the fade-in: dropped
      .WaitUntil("the fade-in ends", [] { return SceneAlpha >= 1.0f; })
      .Mark("faded")
      .Wait(20)
      .Do([] { headless::LoseFocus(); })
      .WaitUntil(
          "the pause menu opens", [] { return PlayState == PlayStatePause; }, 200)
      .Mark("opened")
      // Lost again while the menu is open: it is open already, and play
      // resumed with Escape goes on.
      .Do([] { headless::LoseFocus(); })
      .Wait(2)
      .Tap(KEY_ESCAPE)
      .Wait(1)
      .Expect("resumed", [] { EXPECT_EQ(PlayState, PlayStatePlaying); })
      .Watch("playing", [](long) { EXPECT_EQ(PlayState, PlayStatePlaying); })
      .Wait(10);
  RunScenario(s);
  EXPECT_EQ(s.FrameOf("faded"), 51);
  EXPECT_EQ(s.FrameOf("opened"), s.FrameOf("faded") + 21);
}
namespace {

int NonEmptyCells() {
  int n = 0;
  for (int c = 1; c <= 21; ++c) {
    for (int r = 1; r <= 16; ++r) n += TileGrid[c][r] > 0 ? 1 : 0;
  }
  return n;
}

// Particles spawned in the frame just presented: drawn once since, so their
// life has dropped from 100 (or 150) by exactly one.
int FreshParticles() {
  int n = 0;
  for (const tParticle& p : ParticleList) {
    // The big centre bursts (life 150) are the only ones drawn at scale 3,
    // and pass life 99 later on.
    const bool big = p.x_scale == 3.0f;
    n += ((!big && p.life == 99.0f) || (big && p.life == 149.0f)) ? 1 : 0;
  }
  return n;
}

bool InFireworkWindow(std::int64_t t) {
  const std::int64_t starts[] = {400, 1500, 1900, 3000, 3600, 4300};
  for (std::int64_t s : starts) {
    if (t >= s && t <= s + 50) return true;
  }
  return false;
}

}  // namespace

// The celebration at the exit, by the frame: the door opens one picture
// every sixth frame and the board breaks up on the 42nd frame, when the last
// picture has been reached; fireworks go off only in their six windows; the
// caption is up from about 0.85 s to 4.7 s and gone before the end; the next
// level of the sequence starts on the first frame after 6.4 s.
TEST_F(Play, ReachingTheExitCollapsesTheBoardAndStartsTheNextLevel) {
  WriteLevel(1, Floor("..>E.M.%", "#########.##", "", "T"));
  WriteLevel(3, Floor("<", "###"));
  int cells_at_exit = 0;
  std::multiset<int> pieces_due;  // tile frames: code - 1 of every non-empty cell
  std::int64_t done_time = 0;
  std::map<long, int> fresh;         // frame -> particles spawned in it
  std::map<long, int> exit_picture;  // frame -> ExitFrame
  std::map<long, float> caption;     // frame -> CaptionAlpha
  Scenario s;
  s.WaitUntil("the player is ready", Ready)
      .Press(KEY_RIGHT)
      .WaitUntil("the exit is reached", [] { return PlayState == PlayStateLevelComplete; })
      .Mark("exit")
      .Release(KEY_RIGHT)
      .Expect("the level is done",
              [&] {
                for (int r = 1; r <= 16; ++r) {
                  for (int c = 1; c <= 21; ++c) {
                    if (TileGrid[c][r] > 0) pieces_due.insert(TileGrid[c][r] - 1);
                  }
                }
                EXPECT_EQ(LevelIndex, 2);
                EXPECT_EQ(Player()->state, PlayerLeaving);
                EXPECT_EQ(ExitX, CellToX(4));
                EXPECT_EQ(ExitY, CellToY(13));
                EXPECT_EQ(ExitFrame, TileExit);
                done_time = LevelDoneTime;
                cells_at_exit = NonEmptyCells();
              })
      // Escape and R are ignored while the level completes.
      .Press(KEY_ESCAPE)
      .Press(KEY_R)
      .Watch("celebration",
             [&](long f) {
               if (PlayState != PlayStateLevelComplete || f == s.FrameOf("exit")) return;
               fresh[f] = FreshParticles();
               exit_picture[f] = ExitFrame;
               caption[f] = CaptionAlpha;
             })
      .WaitUntil("the board breaks up", [] { return BoardCollapsing == 1; })
      .Mark("break-up")
      .Expect("every cell of the play area is a falling piece",
              [&] {
                EXPECT_EQ(NonEmptyCells(), 0);
                for (int r = 1; r <= 16; ++r)
                  EXPECT_EQ(TileGrid[0][r] + TileGrid[22][r], 2 * TileWall);
                for (int c = 1; c <= 21; ++c) EXPECT_EQ(TileGrid[c][0], TileWall);
                EXPECT_EQ(CountObjects(AnimId), cells_at_exit);
                std::multiset<int> pieces;
                for (auto& o : ObjectList) {
                  if (o->id == AnimId) pieces.insert(o->frame);
                }
                EXPECT_EQ(pieces, pieces_due) << "each piece shows its own tile";
                EXPECT_EQ(ExitFrame, 107);
              })
      .WaitUntil(
          "the next level", [] { return PlayState != PlayStateLevelComplete; }, 500)
      .Mark("next")
      .Expect("a fresh attempt at position 2 of the sequence", [&] {
        const long f = s.FrameOf("next");
        EXPECT_EQ(PlayState, PlayStatePlaying);
        EXPECT_EQ(LevelIndex, 2);
        EXPECT_EQ(BlocksLeft, 3);
        EXPECT_FLOAT_EQ(SceneAlpha, 0.02f);
        EXPECT_EQ(BoardCollapsing, 0) << "the new board stands whole";
        EXPECT_EQ(ExitFrame, TileExit) << "its door closed";
        EXPECT_GT(s.TimeSeenBy(f) - done_time, 6400);
        EXPECT_LE(s.TimeSeenBy(f - 1) - done_time, 6400);
        ASSERT_NE(Player(), nullptr);
        EXPECT_EQ(Player()->head, HeadLeft) << "the player of level 3";
        EXPECT_EQ(ObjectList.size(), 1u);
      });
  RunScenario(s);
  EXPECT_EQ(cells_at_exit, 3 + 11 + 1);
  const long first = s.FrameOf("exit") + 1;  // the first frame of the celebration
  EXPECT_EQ(s.FrameOf("break-up"), first + 41);
  for (const auto& [frame, picture] : exit_picture) {
    if (frame < s.FrameOf("break-up")) {
      EXPECT_EQ(picture, TileExit + static_cast<int>(frame - first + 1) / 6) << "frame " << frame;
    }
  }
  int windows_hit = 0;
  bool previous = false;
  for (const auto& [frame, count] : fresh) {
    const std::int64_t t = s.TimeSeenBy(frame) - done_time;
    EXPECT_EQ(count > 0, InFireworkWindow(t)) << "t = " << t;
    if (count > 0 && !previous) ++windows_hit;
    previous = count > 0;
    if (t >= 4300 && t <= 4350) {
      EXPECT_EQ(count, 55);
    }
    if (t >= 3600 && t <= 3650) {
      EXPECT_EQ(count, 130);
    }
    // The caption: 0.02 a frame up from the first frame after 0 ms, full
    // from about 0.85 s, down 0.02 a frame after 4.7 s.
    const float alpha = caption[frame];
    if (t > 900 && t <= 4700) {
      EXPECT_FLOAT_EQ(alpha, 1.0f) << "t = " << t;
    }
    if (t > 4700 && caption.count(frame - 1) != 0) {
      EXPECT_NEAR(caption[frame - 1] - alpha, 0.02f, 1e-5f) << "t = " << t;
    }
    if (t > 5600) {
      EXPECT_LE(alpha, 0.0f) << "t = " << t;
    }
  }
  EXPECT_EQ(windows_hit, 6);
}

TEST_F(Play, CompletingTheFifthLevelEndsTheDemo) {
  WriteLevel(23, Floor(">E", "###"));
  LevelIndex = 5;
  long state7_frames = 0;
  Scenario s;
  s.Watch("state 7",
          [&](long) {
            if (PlayState != PlayStateDemoEnd) return;
            ++state7_frames;
            EXPECT_TRUE(ObjectList.empty());
          })
      .WaitUntil("the player is ready", Ready)
      .Press(KEY_RIGHT)
      .WaitUntil(
          "the end of the demo", [] { return PlayState == PlayStateDemoEnd; }, 600)
      .NoFurtherFrame("the frame after state 7 returns");
  EXPECT_EQ(RunScenario(s), kResultEndOfDemo);
  EXPECT_EQ(LevelIndex, 6);
  EXPECT_EQ(state7_frames, 1);
  EXPECT_TRUE(ObjectList.empty());
}

// The hint script: each record's arrow points at a neighbouring cell; a
// record is done once the player has stood in either cell or the cell
// pointed at has changed, and the first record not done is shown. A record
// done before its turn (here the last, pointing at the start cell) is not
// asked for again; once all are done the last stays. A restart starts over.
TEST_F(Play, HintScriptFollowsThePlayer) {
  WritePicture("gfx/tut_arrow.png", 20, 20, 0xFF00FF00u);
  std::vector<FixtureHint> hints = {{3, 12, 90, "5"}, {4, 12, 90, "9999"}, {2, 12, 90, "6"}};
  WriteLevel(1, Floor(".>", "#####"), 0, hints);
  std::vector<int> seen;
  auto arrow_at = [](int column, int row) {
    return headless::FramePixel(CellToX(column) + 24, CellToY(row) + 24) & 0xFFFFFFu;
  };
  Scenario s;
  s.Watch("hints",
          [&](long) {
            if (seen.empty() || seen.back() != CurrentHint) seen.push_back(CurrentHint);
          })
      .Expect("the first arrow, though the last record's cell is stood in",
              [&] { EXPECT_EQ(arrow_at(3, 12), 0x00FF00u); })
      .WaitUntil("the player is ready", Ready)
      .Tap(KEY_RIGHT)
      .WaitUntil("the player stands in the cell the first arrow points at",
                 [] { return Standing() && CurrentHint == 2; })
      .Expect("a text number that names no entry still shows the arrow",
              [&] { EXPECT_EQ(arrow_at(4, 12), 0x00FF00u); })
      .Press(KEY_SPACE)  // a block into the cell the second arrow points at
      .Wait(31)
      .Expect("every record done: the last stays up",
              [&] {
                EXPECT_EQ(CurrentHint, 3);
                EXPECT_EQ(arrow_at(2, 12), 0x00FF00u);
              })
      .Press(KEY_R)
      .WaitUntil("the restart", [] { return Player()->state == PlayerAppearing; })
      .Expect("a restart starts the script again", [] { EXPECT_EQ(CurrentHint, 1); });
  RunScenario(s);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 1}));
}

// What a player arriving over a passable tile does: ledges carry it,
// decorations, sacks and the exit do not (and are collected or entered on
// the way down).
TEST_F(Play, ArrivalOverPassableTiles) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int row;  // where the player ends, 0 = level complete
    int blocks;
  } cases[] = {
      {"ledge", Floor(">", "#L"), 13, 3},
      {"decoration", Floor(">", "#l", "##"), 14, 3},
      {"sack", Floor(">", "#$", "##"), 14, 6},
      {"exit", Floor(">", "#E", "##"), 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearObjects();
    ClearInput();
    WriteLevel(1, c.rows);
    Scenario s;
    s.WaitUntil("the player is ready", Ready).Tap(KEY_RIGHT).Wait(80);
    RunScenario(s);
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->x, CellToX(2));
    if (c.row == 0) {
      EXPECT_EQ(PlayState, PlayStateLevelComplete);
      EXPECT_EQ(Player()->state, PlayerFinished) << "entered the exit and faded out";
      EXPECT_EQ(ExitY, CellToY(14));
      EXPECT_EQ(LevelIndex, 2);
    } else {
      EXPECT_EQ(PlayState, PlayStatePlaying);
      EXPECT_EQ(Player()->state, PlayerStanding);
      EXPECT_EQ(Player()->y, CellToY(c.row));
    }
    EXPECT_EQ(BlocksLeft, c.blocks);
    LevelIndex = 1;
  }
}

// Space pressed during a step is kept until the next standing update, and
// several presses then deploy a single block.
TEST_F(Play, SpaceDuringAStepDeploysOnceOnArrival) {
  WriteLevel(1, Floor(">", "#####"));
  Scenario s;
  s.WaitUntil("the player is ready", Ready)
      .Tap(KEY_RIGHT)
      .WaitUntil("ten pixels into the step",
                 [] { return Stepping() && Player()->x == CellToX(1) + 20; })
      .Tap(KEY_SPACE)
      .Tap(KEY_SPACE)
      .Watch("stepping",
             [](long) {
               if (Stepping()) {
                 EXPECT_EQ(CountObjects(BlockId), 0) << "nothing is placed while stepping";
               }
             })
      .WaitUntil("the step arrives", Standing)
      .StopWatching("stepping")
      .Wait(1);
  RunScenario(s);
  EXPECT_EQ(CountObjects(BlockId), 1);
  EXPECT_EQ(TileGrid[3][13], TileBlock);
  EXPECT_EQ(BlocksLeft, 2);
}

// Left and Right held together: Right is handled first, so a player facing
// left turns right and straight back and does not walk.
TEST_F(Play, LeftAndRightTogetherTurnBackWithoutWalking) {
  WriteLevel(1, Floor("..<", "#####"));
  int x0 = 0;
  Scenario s;
  s.WaitUntil("the player is ready", Ready)
      .Do([&] { x0 = Player()->x; })
      .Hold(KEY_LEFT)
      .Hold(KEY_RIGHT)
      .Wait(1)
      .Watch("standing still",
             [&](long) {
               EXPECT_EQ(Player()->state, PlayerStanding);
               EXPECT_EQ(Player()->head, HeadLeft);
               EXPECT_EQ(Player()->frame, FrameStandLeft);
               EXPECT_EQ(Player()->x, x0);
             })
      .Wait(19);
  RunScenario(s);
}
