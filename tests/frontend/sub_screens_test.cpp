// sub_screens_test.cpp - the difficulty selection and the instructions
// pages, driven through the title screen's main menu.
#include <gtest/gtest.h>

#include "app/resources.h"
#include "app/screen_result.h"
#include "frontend/title_screen.h"
#include "game/level_file.h"
#include "objects/particles.h"
#include "platform/platform.h"
#include "title_fixture.h"

namespace {

using title_test::FreshBurstY;
using title_test::kTapGap;
using title_test::TitleTest;

// Each case opens the choice from the menu's first item, plays its keys and compares the set, the
// sounds and the last sparkle with the table.
TEST_F(TitleTest, DifficultyChoiceSetsTheLevelSetAndStartsAtTheFirstLevel) {
  struct Case {
    const char* name;
    int difficulty_before;
    std::vector<int> keys;  // after Space on the menu's first item
    int difficulty_after;
    // Counts only the moves that change the set: Left, Right, Space from the easy set gives 1,
    // because the Left is ignored.
    int clicks;
    int sparkle_x;  // under the set chosen last
  };
  const Case cases[] = {
      {"Space starts the easy set", DifficultyEasy, {KEY_SPACE}, DifficultyEasy, 0, -1},
      {"Right then Enter starts the standard set",
       DifficultyEasy,
       {KEY_RIGHT, KEY_ENTER},
       DifficultyStandard,
       1,
       712},
      {"a second Right does nothing",
       DifficultyEasy,
       {KEY_RIGHT, KEY_RIGHT, KEY_SPACE},
       DifficultyStandard,
       1,
       712},
      {"Left on the easy set does nothing",
       DifficultyEasy,
       {KEY_LEFT, KEY_SPACE},
       DifficultyEasy,
       0,
       -1},
      {"the set of the last game is still chosen",
       DifficultyStandard,
       {KEY_SPACE},
       DifficultyStandard,
       0,
       -1},
      {"Left goes back to the easy set",
       DifficultyStandard,
       {KEY_LEFT, KEY_SPACE},
       DifficultyEasy,
       1,
       322},
      {"a Left press on the easy set is not kept for later",
       DifficultyEasy,
       {KEY_LEFT, KEY_RIGHT, KEY_SPACE},
       DifficultyStandard,
       1,
       712},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Difficulty = c.difficulty_before;
    // Overwritten by the start: whatever was left here, LevelIndex must equal LevelOrder[1]
    // afterwards.
    LevelIndex = 4;
    std::vector<int> keys = {KEY_SPACE};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    harness::KeyScript script;
    // The frame that handles the last key, one after its tap. Four keys are tapped 0, 10, 20 and
    // 30 frames after MenuFrame() - 1, so done is MenuFrame() + 30.
    long done = TapFromMenu(script, keys);
    int sparkle_x = -1, sparkle_y = -1;
    // Each new burst overwrites the position, so what remains after the run is the sparkle of the
    // last move.
    harness::RunOutcome out = RunTitle(script, [&](long) {
      if (FreshBurstY() >= 0) {
        sparkle_x = title_test::FreshBurstX();
        sparkle_y = FreshBurstY();
      }
    });

    ASSERT_TRUE(out.returned);
    EXPECT_EQ(out.result, kResultStartPlay);
    // The screen returns while handling the last key, and that frame is not counted as a finished
    // one.
    EXPECT_EQ(out.frames, done - 1);
    EXPECT_EQ(Difficulty, c.difficulty_after);
    EXPECT_EQ(LevelIndex, LevelOrder[1]);
    EXPECT_EQ(Started(ClickSound), c.clicks);
    EXPECT_EQ(Started(AcceptSound), 2);  // the menu item and the choice
    // This sound starts in the frame the screen returns in, which the callback never sees;
    // RunTitle looks once more after the run to record it.
    EXPECT_EQ(sounds_.back().sound, AcceptSound);
    EXPECT_TRUE(MenuSoundsOnTheirChannels());
    if (c.clicks > 0) {
      EXPECT_EQ(sparkle_x, c.sparkle_x);
      // Both sets sparkle at the same height, so only x tells them apart.
      EXPECT_EQ(sparkle_y, 590);
    }
    EXPECT_TRUE(ParticleList.empty());
  }
}

TEST_F(TitleTest, EscapeFromTheDifficultyChoiceForgetsTheStandardSet) {
  harness::KeyScript script;
  long escaped = TapFromMenu(script, {KEY_SPACE, KEY_RIGHT, KEY_ESCAPE});
  // Back on the menu: Down moves from the first item, then Up and Space open
  // the choice again, which shows the easy set, and Space starts it.
  long done = TapFromMenu(script, {KEY_DOWN, KEY_UP, KEY_SPACE, KEY_SPACE}, escaped + kTapGap);
  int difficulty_after_escape = 0, down_sparkle_y = -1;
  harness::RunOutcome out = RunTitle(script, [&](long f) {
    // Read in the very frame that handles Escape, before the later keys could change the set
    // again.
    if (f == escaped) difficulty_after_escape = Difficulty;
    // The second batch is tapped from escaped + kTapGap on, and a tap takes effect one frame
    // later.
    if (f == escaped + kTapGap + 1) down_sparkle_y = FreshBurstY();
  });

  EXPECT_EQ(difficulty_after_escape, DifficultyEasy);
  EXPECT_EQ(Started(CancelSound), 1);
  EXPECT_TRUE(MenuSoundsOnTheirChannels());
  // Menu items stand 40 pixels apart from y 320, so 360 is the second item: Escape led back to the
  // first.
  EXPECT_EQ(down_sparkle_y, 360);
  ASSERT_TRUE(out.returned);
  EXPECT_EQ(out.frames, done - 1);
  EXPECT_EQ(out.result, kResultStartPlay);
  EXPECT_EQ(Difficulty, DifficultyEasy);
}

TEST_F(TitleTest, InstructionPagesTurnWithoutWrapping) {
  InstructionPage = 3;  // a visit always opens at the first page
  harness::KeyScript script;
  long opened = TapFromMenu(script, {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_SPACE});
  // Left on page 1 and the last two Rights on page 4 must do nothing. If only Left wrapped to page
  // 4, the page would still end as 4, and just the click count below would show it.
  long turned = TapFromMenu(
      script, {KEY_LEFT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT}, opened + kTapGap);
  long back = TapFromMenu(script, {KEY_LEFT}, turned + kTapGap);
  int page_opened = 0, page_turned = 0, page_back = 0;
  // Nothing here leaves the title screen, so the frame limit ends the run.
  RunTitle(
      script,
      [&](long f) {
        if (f == opened) page_opened = InstructionPage;
        if (f == turned) page_turned = InstructionPage;
        if (f == back) page_back = InstructionPage;
      },
      back + 5);

  EXPECT_EQ(page_opened, 1);
  EXPECT_EQ(page_turned, 4);
  EXPECT_EQ(page_back, 3);
  // Three menu moves, three page turns up, one back.
  EXPECT_EQ(Started(ClickSound), 3 + 3 + 1);
  EXPECT_EQ(Started(CancelSound), 0);
  EXPECT_TRUE(MenuSoundsOnTheirChannels());
}

TEST_F(TitleTest, InstructionsLeaveWithEscapeEnterOrSpaceToTheSameItem) {
  // All three keys must act as cancel on a page, even the two that accept elsewhere.
  for (int key : {KEY_ESCAPE, KEY_ENTER, KEY_SPACE}) {
    SCOPED_TRACE(key);
    harness::KeyScript script;
    // Right turns to the second page first, so leaving is tried away from the page the visit
    // opened at.
    long left = TapFromMenu(script, {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_SPACE, KEY_RIGHT, key});
    TapFromMenu(script, {KEY_DOWN}, left + kTapGap);
    int sparkle_y = -1;
    harness::RunOutcome out = RunTitle(
        script,
        [&](long f) {
          if (f == left + kTapGap + 1) sparkle_y = FreshBurstY();
        },
        left + kTapGap + 5);

    // Leaving the instructions goes back to the menu inside TitleScreen, so the run stops at its
    // frame limit instead of returning.
    EXPECT_FALSE(out.returned);
    EXPECT_EQ(Started(CancelSound), 1);
    EXPECT_TRUE(MenuSoundsOnTheirChannels());
    // Down from the instructions item lands on the options item.
    EXPECT_EQ(sparkle_y, 480);
  }
}

}  // namespace
