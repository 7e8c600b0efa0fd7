// play_test.cpp - the play loop driven frame by frame on small fixture
// levels: walking, turning, climbing, deploying, sacks, ice, falling out,
// restarts, the pause menu, focus loss and the level-complete sequence.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/resources.h"
#include "game/board.h"
#include "game/game_fixture.h"
#include "game/level_file.h"
#include "game/play_state.h"
#include "objects/game_object.h"
#include "objects/particles.h"

namespace {

// True once the player has faded in and the board's fade-in is over, so
// every key is read.
bool Ready(const tGameObject* p) { return p != nullptr && p->state == 0 && SceneAlpha >= 1.0f; }

}  // namespace

class Play : public GameTest {};

TEST_F(Play, WalkTakes24FramesAndClimb12) {
  WriteLevel(1, Floor("..>", "#####################"));
  int phase = 0;
  long walk_start = 0, walk_end = 0, climb_start = 0, climb_end = 0;
  int x0 = 0, y0 = 0;
  std::vector<int> walk_frames;
  std::vector<int> xs;
  RunPlayLoop([&](long f) {
    tGameObject* p = FindPlayerObject();
    ASSERT_NE(p, nullptr);
    switch (phase) {
      case 0:
        if (Ready(p)) {
          x0 = p->x;
          y0 = p->y;
          headless::PressKey(KEY_RIGHT);
          phase = 1;
        }
        break;
      case 1:
        if (p->state == 1 && walk_start == 0) {
          walk_start = f;
          headless::ReleaseKey(KEY_RIGHT);
        }
        if (walk_start != 0) {
          xs.push_back(p->x);
          walk_frames.push_back(p->frame);
        }
        if (walk_start != 0 && p->state == 0) {
          walk_end = f;
          phase = 2;
        }
        break;
      case 2:
        // One standing update with no key: the frame of the walk direction.
        EXPECT_EQ(p->frame, 0);
        headless::PressKey(KEY_UP);
        headless::PressKey(KEY_SPACE);
        phase = 3;
        break;
      case 3:
        if (p->state == 1 && climb_start == 0) climb_start = f;
        if (climb_start != 0 && p->state == 0) {
          climb_end = f;
          headless::ReleaseKey(KEY_UP);
          headless::EndRun();
        }
        break;
    }
  });
  EXPECT_EQ(walk_end - walk_start, 24);
  ASSERT_EQ(xs.size(), 25u);
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(xs[i], x0 + 2 * static_cast<int>(i));
  EXPECT_EQ(std::set<int>(walk_frames.begin(), walk_frames.end()), (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(climb_end - climb_start, 12);
  tGameObject* p = FindPlayerObject();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->y, y0 - 48);
  EXPECT_EQ(TileGrid[PixelToColumn(x0 + 48)][PixelToRow(y0)], 100);
  EXPECT_EQ(BlocksLeft, 2);
}

TEST_F(Play, HeldRightWalksCellAfterCell) {
  WriteLevel(1, Floor(">", "#####################"));
  std::vector<long> arrivals;
  std::vector<int> arrival_x;
  int last_state = -5;
  RunPlayLoop([&](long f) {
    tGameObject* p = FindPlayerObject();
    ASSERT_NE(p, nullptr);
    if (arrivals.empty() && last_state == -5 && Ready(p)) {
      headless::PressKey(KEY_RIGHT);
      last_state = p->state;
      return;
    }
    if (last_state == 1 && p->state == 0) {
      arrivals.push_back(f);
      arrival_x.push_back(p->x);
    }
    if (last_state != -5) last_state = p->state;
    if (arrivals.size() == 4) headless::EndRun();
  });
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
  std::map<long, std::int64_t> update_time;  // NowMs seen by each frame's update
  long pressed = 0, turned = 0, started = 0;
  std::int64_t turn_ms = 0;
  RunPlayLoop([&](long f) {
    update_time[f + 1] = NowMs();
    tGameObject* p = FindPlayerObject();
    ASSERT_NE(p, nullptr);
    if (pressed == 0) {
      if (Ready(p)) {
        EXPECT_EQ(p->head, 1);
        headless::PressKey(KEY_RIGHT);
        pressed = f;
      }
      return;
    }
    if (turned == 0 && p->head == 3) {
      turned = f;
      turn_ms = p->key_delay;
      EXPECT_EQ(p->frame, 12);
      EXPECT_EQ(p->state, 0) << "the turn itself does not step";
    }
    if (turned != 0 && p->state == 1) {
      started = f;
      headless::EndRun();
    }
  });
  ASSERT_NE(turned, 0);
  ASSERT_NE(started, 0);
  EXPECT_EQ(turned, pressed + 1);
  EXPECT_EQ(turn_ms, update_time[turned]);
  EXPECT_GE(update_time[started] - turn_ms, 100);
  EXPECT_LT(update_time[started - 1] - turn_ms, 100);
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
    int phase = 0;
    int blocks_after = -1;
    Sound sound = nullptr;
    RunPlayLoop([&](long) {
      tGameObject* p = FindPlayerObject();
      ASSERT_NE(p, nullptr);
      if (phase == 0 && Ready(p)) {
        BlocksLeft = c.blocks;
        for (int key : c.held) headless::PressKey(key);
        headless::PressKey(KEY_SPACE);
        phase = 1;
      } else if (phase == 1) {
        blocks_after = BlocksLeft;
        sound = headless::LastSoundStarted();
        for (int key : c.held) headless::ReleaseKey(key);
        headless::EndRun();
      }
    });
    if (c.column != 0) {
      EXPECT_EQ(TileGrid[c.column][c.row], 100);
      EXPECT_EQ(blocks_after, c.blocks - 1);
      EXPECT_EQ(sound, DeploySound);
      ASSERT_EQ(CountObjects(2), 1);
      for (auto& o : ObjectList) {
        if (o->id == 2) {
          EXPECT_EQ(o->x, CellToX(c.column) + 24);
          EXPECT_EQ(o->y, CellToY(c.row) + 24);
        }
      }
    } else {
      EXPECT_EQ(CountObjects(2), 0);
      EXPECT_EQ(blocks_after, c.blocks);
      EXPECT_EQ(sound, ErrorSound);
    }
  }
}

TEST_F(Play, SackGivesThreeBlocks) {
  LoadEffects();
  WriteLevel(1, Floor(">.$", "#####"));
  bool pressed = false;
  RunPlayLoop([&](long) {
    tGameObject* p = FindPlayerObject();
    ASSERT_NE(p, nullptr);
    if (!pressed && Ready(p)) {
      headless::PressKey(KEY_RIGHT);
      pressed = true;
    }
    if (pressed && p->state == 0 && p->x == CellToX(3)) headless::EndRun();
  });
  EXPECT_EQ(BlocksLeft, 6);
  EXPECT_EQ(TileGrid[3][13], 0);
  EXPECT_EQ(CountObjects(3), 1);
  EXPECT_EQ(headless::LastSoundStarted(), BellSound);
  for (auto& o : ObjectList) {
    if (o->id == 3) {
      EXPECT_EQ(o->y, CellToY(13) + 24 - 1) << "rises one pixel per frame";
    }
  }
}

namespace {

// The breaking ice block in ObjectList, or nullptr.
tGameObject* FindBreakBlock() {
  for (auto& o : ObjectList) {
    if (o->id == 4) return o.get();
  }
  return nullptr;
}

const std::vector<std::string> kIceLevel = Floor(">", "#~###", ".#");

}  // namespace

TEST_F(Play, IceCracksEvery600msAndBreaksAfter2000ms) {
  LoadEffects();
  WriteLevel(1, kIceLevel);
  std::map<long, std::int64_t> update_time;
  bool pressed = false;
  std::int64_t created = -1;
  std::vector<std::int64_t> crack_times;
  int last_frame = 0;
  long broke = 0;
  RunPlayLoop([&](long f) {
    update_time[f + 1] = NowMs();
    tGameObject* p = FindPlayerObject();
    ASSERT_NE(p, nullptr);
    if (!pressed) {
      if (Ready(p)) {
        headless::PressKey(KEY_RIGHT);
        pressed = true;
      }
      return;
    }
    if (p->state == 1 && p->head == 3) headless::ReleaseKey(KEY_RIGHT);
    tGameObject* ice = FindBreakBlock();
    if (ice != nullptr) {
      if (created < 0) {
        created = ice->timer;
        last_frame = ice->frame;
        EXPECT_EQ(MarkGrid[2][14], 51);
      }
      if (ice->frame != last_frame) {
        crack_times.push_back(update_time[f] - created);
        last_frame = ice->frame;
      }
    } else if (created >= 0 && broke == 0) {
      broke = f;
      EXPECT_EQ(TileGrid[2][14], 0);
      EXPECT_EQ(MarkGrid[2][14], 0);
      EXPECT_EQ(headless::LastSoundStarted(), IceBreakSound);
      EXPECT_GT(update_time[f] - created, 2000);
      EXPECT_LE(update_time[f - 1] - created, 2000);
      EXPECT_EQ(p->state, 0) << "the player notices in its next update";
    } else if (broke != 0) {
      EXPECT_EQ(p->state, 1);
      EXPECT_EQ(p->head, 4) << "falls in the first standing update after the break";
      headless::EndRun();
    }
  });
  ASSERT_GE(created, 0);
  ASSERT_NE(broke, 0);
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
  int phase = 0;
  std::int64_t created = 0;
  int frame_before = 0;
  RunPlayLoop([&](long) {
    tGameObject* p = FindPlayerObject();
    ASSERT_NE(p, nullptr);
    tGameObject* ice = FindBreakBlock();
    switch (phase) {
      case 0:
        if (Ready(p)) {
          headless::PressKey(KEY_RIGHT);
          phase = 1;
        }
        break;
      case 1:
        headless::ReleaseKey(KEY_RIGHT);
        if (ice != nullptr) {
          created = ice->timer;
          headless::PressKey(KEY_ESCAPE);
          phase = 2;
        }
        break;
      case 2:
        ASSERT_EQ(PlayState, 2);
        ASSERT_NE(ice, nullptr);
        if (NowMs() - created > 2500) {
          frame_before = ice->frame;
          headless::PressKey(KEY_ESCAPE);
          phase = 3;
        }
        break;
      case 3:
        // The pause frame read Escape; the objects have not moved since.
        ASSERT_EQ(PlayState, 1);
        ASSERT_NE(ice, nullptr);
        phase = 4;
        break;
      case 4:
        EXPECT_EQ(PlayState, 1);
        EXPECT_EQ(ice, nullptr);
        EXPECT_EQ(TileGrid[2][14], 0);
        headless::EndRun();
        break;
    }
  });
  EXPECT_EQ(phase, 4);
  EXPECT_EQ(frame_before, 51) << "no crack step while the board stood still";
}

TEST_F(Play, FallingIntoTheBottomRowRestartsTheLevel) {
  WritePicture("gfx/area01_back.png", 64, 32, 0xFF203040u);
  WriteLevel(1, Floor(">", "#."));
  int phase = 0;
  bool dropped_out = false;
  RunPlayLoop([&](long) {
    tGameObject* p = FindPlayerObject();
    ASSERT_NE(p, nullptr);
    if (phase == 0 && Ready(p)) {
      WritePicture("gfx/area01_back.png", 32, 32, 0xFF203040u);
      headless::PressKey(KEY_RIGHT);
      phase = 1;
    } else if (phase == 1) {
      headless::ReleaseKey(KEY_RIGHT);
      if (p->state == 2) dropped_out = true;
      if (dropped_out && p->state != 2) {
        EXPECT_EQ(p->state, 4);
        EXPECT_EQ(p->x, CellToX(1));
        EXPECT_EQ(p->y, CellToY(13));
        EXPECT_EQ(ObjectList.size(), 1u);
        EXPECT_EQ(PlayState, 1);
        EXPECT_EQ(LevelIndex, 1);
        EXPECT_EQ(ImageWidth(LevelBackImage), 32) << "the background is read again";
        phase = 2;
        headless::EndRun();
      }
    }
  });
  EXPECT_TRUE(dropped_out);
  EXPECT_EQ(phase, 2);
}

TEST_F(Play, RKeepsTheBackgroundAndThePauseMenuRestartReloadsIt) {
  WritePicture("gfx/area01_back.png", 64, 32, 0xFF203040u);
  WriteLevel(1, Floor("..>", "#####"));
  int phase = 0;
  RunPlayLoop([&](long) {
    tGameObject* p = FindPlayerObject();
    ASSERT_NE(p, nullptr);
    switch (phase) {
      case 0:
        if (Ready(p)) {
          WritePicture("gfx/area01_back.png", 32, 32, 0xFF203040u);
          headless::PressKey(KEY_SPACE);  // spend a block first
          phase = 1;
        }
        break;
      case 1:
        EXPECT_EQ(BlocksLeft, 2);
        headless::PressKey(KEY_R);
        phase = 2;
        break;
      case 2:
        EXPECT_EQ(PlayState, 6);
        phase = 21;
        break;
      case 21:
        EXPECT_EQ(PlayState, 5);
        phase = 3;
        break;
      case 3:
        // The restart frame itself is not presented: this is the new attempt.
        EXPECT_EQ(p->state, 4);
        EXPECT_EQ(PlayState, 1);
        EXPECT_EQ(BlocksLeft, 3);
        EXPECT_EQ(TileGrid[4][13], 0);
        EXPECT_EQ(ImageWidth(LevelBackImage), 64) << "R keeps the picture";
        phase = 4;
        break;
      case 4:
        if (Ready(p)) {
          headless::PressKey(KEY_ESCAPE);
          phase = 5;
        }
        break;
      case 5:
        EXPECT_EQ(PlayState, 2);
        headless::PressKey(KEY_DOWN);
        headless::ReleaseKey(KEY_DOWN);
        phase = 6;
        break;
      case 6:
        headless::PressKey(KEY_ENTER);
        phase = 7;
        break;
      case 7:
        EXPECT_EQ(PlayState, 5);
        phase = 8;
        break;
      case 8:
        EXPECT_EQ(p->state, 4);
        EXPECT_EQ(PlayState, 1);
        EXPECT_EQ(ImageWidth(LevelBackImage), 32) << "the menu's restart reads it again";
        phase = 9;
        headless::EndRun();
        break;
    }
  });
  EXPECT_EQ(phase, 9);
}

TEST_F(Play, PauseMenuResumesAndLeaves) {
  LoadEffects();
  WriteLevel(1, Floor("..>", "#####"));
  int phase = 0;
  int x_paused = 0;
  int result = RunPlayLoop([&](long) {
    tGameObject* p = FindPlayerObject();
    switch (phase) {
      case 0:
        if (Ready(p)) {
          headless::PressKey(KEY_ESCAPE);
          headless::PressKey(KEY_RIGHT);  // the pause discards it
          phase = 1;
        }
        break;
      case 1:
        ASSERT_EQ(PlayState, 2);
        x_paused = p->x;
        // Escape and Space together: back to play, nothing chosen.
        headless::PressKey(KEY_ESCAPE);
        headless::PressKey(KEY_SPACE);
        phase = 2;
        break;
      case 2:
        EXPECT_EQ(PlayState, 1);
        EXPECT_EQ(headless::LastSoundStarted(), CancelSound);
        EXPECT_EQ(p->x, x_paused);
        headless::PressKey(KEY_ESCAPE);
        phase = 3;
        break;
      case 3:
        ASSERT_EQ(PlayState, 2);
        // Up from item 1 wraps to item 3, the leave item.
        headless::PressKey(KEY_UP);
        headless::ReleaseKey(KEY_UP);
        phase = 4;
        break;
      case 4:
        EXPECT_EQ(headless::LastSoundStarted(), ClickSound);
        SpawnParticles(3, 100, 100, "red", 1, 100, 0, 0, 1, 1);
        headless::PressKey(KEY_SPACE);
        phase = 5;
        break;
      case 5:
        ADD_FAILURE() << "leaving returns without presenting another frame";
        headless::EndRun();
        break;
    }
  });
  EXPECT_EQ(result, 1001);
  EXPECT_EQ(phase, 5);
  EXPECT_TRUE(ObjectList.empty());
  EXPECT_TRUE(ParticleList.empty());
  EXPECT_EQ(headless::LastSoundStarted(), AcceptSound);
}

TEST_F(Play, FocusLossOpensThePauseMenuOnlyAfterTheFadeIn) {
  WriteLevel(1, Floor("..>", "#####"));
  long opened = 0, faded = 0;
  RunPlayLoop([&](long f) {
    if (f == 10) headless::LoseFocus();  // during the fade-in: dropped
    if (faded == 0 && SceneAlpha >= 1.0f) faded = f;
    if (faded != 0 && f == faded + 20) headless::LoseFocus();
    if (PlayState == 2 && opened == 0) {
      opened = f;
      headless::EndRun();
    }
    if (f > 200) headless::EndRun();
  });
  ASSERT_NE(faded, 0);
  EXPECT_EQ(opened, faded + 21);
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

TEST_F(Play, ReachingTheExitCollapsesTheBoardAndStartsTheNextLevel) {
  WriteLevel(1, Floor("..>E.M.%", "#########.##", "", "T"));
  WriteLevel(3, Floor("<", "###"));
  int phase = 0;
  int cells_at_exit = 0;
  std::map<long, std::int64_t> update_time;
  std::map<long, int> fresh;  // frame -> particles spawned in it
  bool collapsed_checked = false;
  std::int64_t done_time = 0;
  RunPlayLoop([&](long f) {
    update_time[f + 1] = NowMs();
    tGameObject* p = FindPlayerObject();
    switch (phase) {
      case 0:
        if (Ready(p)) {
          headless::PressKey(KEY_RIGHT);
          phase = 1;
        }
        break;
      case 1:
        headless::ReleaseKey(KEY_RIGHT);
        if (PlayState == 3) {
          EXPECT_EQ(LevelIndex, 2);
          EXPECT_EQ(p->state, 3);
          EXPECT_EQ(ExitX, CellToX(4));
          EXPECT_EQ(ExitY, CellToY(13));
          done_time = LevelDoneTime;
          cells_at_exit = NonEmptyCells();
          // Escape and R are ignored while the level completes.
          headless::PressKey(KEY_ESCAPE);
          headless::PressKey(KEY_R);
          phase = 2;
        }
        break;
      case 2:
        if (PlayState == 3) {
          fresh[f] = FreshParticles();
          if (BoardCollapsing == 1 && !collapsed_checked) {
            collapsed_checked = true;
            EXPECT_EQ(NonEmptyCells(), 0);
            for (int r = 1; r <= 16; ++r) EXPECT_EQ(TileGrid[0][r] + TileGrid[22][r], 2);
            for (int c = 1; c <= 21; ++c) EXPECT_EQ(TileGrid[c][0], 1);
            EXPECT_EQ(CountObjects(5), cells_at_exit);
            EXPECT_EQ(ExitFrame, 107);
          }
        } else {
          // The next level: fresh attempt at position 2 of the sequence.
          EXPECT_EQ(PlayState, 1);
          EXPECT_EQ(LevelIndex, 2);
          EXPECT_EQ(BlocksLeft, 3);
          EXPECT_FLOAT_EQ(SceneAlpha, 0.02f);
          EXPECT_GT(update_time[f] - done_time, 6400);
          EXPECT_LE(update_time[f - 1] - done_time, 6400);
          ASSERT_NE(p, nullptr);
          EXPECT_EQ(p->head, 1) << "the player of level 3";
          EXPECT_EQ(ObjectList.size(), 1u);
          phase = 3;
          headless::EndRun();
        }
        break;
    }
  });
  ASSERT_EQ(phase, 3);
  EXPECT_TRUE(collapsed_checked);
  EXPECT_EQ(cells_at_exit, 3 + 11 + 1);
  int windows_hit = 0;
  bool previous = false;
  for (const auto& [frame, count] : fresh) {
    const std::int64_t t = update_time[frame] - done_time;
    EXPECT_EQ(count > 0, InFireworkWindow(t)) << "t = " << t;
    if (count > 0 && !previous) ++windows_hit;
    previous = count > 0;
    if (t >= 4300 && t <= 4350) {
      EXPECT_EQ(count, 55);
    }
    if (t >= 3600 && t <= 3650) {
      EXPECT_EQ(count, 130);
    }
  }
  EXPECT_EQ(windows_hit, 6);
}

TEST_F(Play, CompletingTheFifthLevelReturns2001) {
  WriteLevel(23, Floor(">E", "###"));
  LevelIndex = 5;
  long state7_frames = 0;
  bool pressed = false;
  const int result = RunPlayLoop([&](long) {
    tGameObject* p = FindPlayerObject();
    if (!pressed && Ready(p)) {
      headless::PressKey(KEY_RIGHT);
      pressed = true;
    }
    if (PlayState == 7) {
      ++state7_frames;
      EXPECT_TRUE(ObjectList.empty());
    }
  });
  EXPECT_EQ(result, 2001);
  EXPECT_EQ(LevelIndex, 6);
  EXPECT_EQ(state7_frames, 1);
  EXPECT_TRUE(ObjectList.empty());
}

// The hint script: record 1 is current at every level start; the player
// standing in its cell, or that cell changing, moves on to the next; a
// record with column 0 ends the script.
TEST_F(Play, HintScriptFollowsThePlayer) {
  WritePicture("gfx/tut_arrow.png", 20, 20, 0xFF00FF00u);
  std::vector<FixtureHint> hints = {{3, 13, 0, "5"}, {4, 13, 90, "9999"}, {9, 9, 180, "6"}};
  WriteLevel(1, Floor(".>", "#####"), 0, hints);
  int phase = 0;
  long block_frame = 0;
  std::vector<int> seen;
  RunPlayLoop([&](long f) {
    tGameObject* p = FindPlayerObject();
    ASSERT_NE(p, nullptr);
    if (seen.empty() || seen.back() != CurrentHint) seen.push_back(CurrentHint);
    switch (phase) {
      case 0:
        EXPECT_EQ(headless::FramePixel(CellToX(3) + 24, CellToY(13) + 24) & 0xFFFFFFu, 0x00FF00u);
        if (Ready(p)) {
          headless::PressKey(KEY_RIGHT);
          headless::ReleaseKey(KEY_RIGHT);
          phase = 1;
        }
        break;
      case 1:
        if (p->state == 0 && CurrentHint == 2) {
          // A text number that names no entry still shows the arrow.
          EXPECT_EQ(headless::FramePixel(CellToX(4) + 24, CellToY(13) + 24) & 0xFFFFFFu, 0x00FF00u);
          headless::PressKey(KEY_SPACE);  // a block into the hinted cell
          phase = 2;
        }
        break;
      case 2:
        block_frame = f;
        phase = 3;
        break;
      case 3:
        if (f > block_frame + 30) {
          EXPECT_EQ(CurrentHint, 3) << "the record before a column-0 record stays current";
          headless::PressKey(KEY_R);
          phase = 4;
        }
        break;
      case 4:
        if (p->state == 4) {
          EXPECT_EQ(CurrentHint, 1) << "a restart starts the script again";
          phase = 5;
          headless::EndRun();
        }
        break;
    }
  });
  EXPECT_EQ(phase, 5);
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
    long pressed = 0;
    RunPlayLoop([&](long f) {
      tGameObject* p = FindPlayerObject();
      ASSERT_NE(p, nullptr);
      if (pressed == 0 && Ready(p)) {
        headless::PressKey(KEY_RIGHT);
        headless::ReleaseKey(KEY_RIGHT);
        pressed = f;
      }
      if (pressed != 0 && f == pressed + 80) headless::EndRun();
    });
    tGameObject* p = FindPlayerObject();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x, CellToX(2));
    if (c.row == 0) {
      EXPECT_EQ(PlayState, 3);
      EXPECT_EQ(p->state, -1) << "entered the exit and faded out";
      EXPECT_EQ(ExitY, CellToY(14));
      EXPECT_EQ(LevelIndex, 2);
    } else {
      EXPECT_EQ(PlayState, 1);
      EXPECT_EQ(p->state, 0);
      EXPECT_EQ(p->y, CellToY(c.row));
    }
    EXPECT_EQ(BlocksLeft, c.blocks);
    LevelIndex = 1;
  }
}

// Space pressed during a step is kept until the next standing update, and
// several presses then deploy a single block.
TEST_F(Play, SpaceDuringAStepDeploysOnceOnArrival) {
  WriteLevel(1, Floor(">", "#####"));
  int phase = 0;
  RunPlayLoop([&](long) {
    tGameObject* p = FindPlayerObject();
    ASSERT_NE(p, nullptr);
    if (phase == 0 && Ready(p)) {
      headless::PressKey(KEY_RIGHT);
      headless::ReleaseKey(KEY_RIGHT);
      phase = 1;
    } else if (phase == 1 && p->state == 1 && p->x == CellToX(1) + 20) {
      headless::PressKey(KEY_SPACE);
      headless::ReleaseKey(KEY_SPACE);
      headless::PressKey(KEY_SPACE);
      headless::ReleaseKey(KEY_SPACE);
      phase = 2;
    } else if (phase == 2) {
      EXPECT_EQ(CountObjects(2), 0) << "nothing is placed while stepping";
      if (p->state == 0) phase = 3;
    } else if (phase == 3) {
      phase = 4;
      headless::EndRun();
    }
  });
  ASSERT_EQ(phase, 4);
  EXPECT_EQ(CountObjects(2), 1);
  EXPECT_EQ(TileGrid[3][13], 100);
  EXPECT_EQ(BlocksLeft, 2);
}

// Left and Right held together: Right is handled first, so a player facing
// left turns right and straight back and does not walk.
TEST_F(Play, LeftAndRightTogetherTurnBackWithoutWalking) {
  WriteLevel(1, Floor("..<", "#####"));
  int x0 = 0;
  long held = 0;
  RunPlayLoop([&](long f) {
    tGameObject* p = FindPlayerObject();
    ASSERT_NE(p, nullptr);
    if (held == 0 && Ready(p)) {
      x0 = p->x;
      headless::PressKey(KEY_LEFT);
      headless::PressKey(KEY_RIGHT);
      held = f;
    } else if (held != 0) {
      EXPECT_EQ(p->state, 0);
      EXPECT_EQ(p->head, 1);
      EXPECT_EQ(p->frame, 13);
      EXPECT_EQ(p->x, x0);
      if (f == held + 20) headless::EndRun();
    }
  });
  EXPECT_NE(held, 0);
}
