// golden_test.cpp - every screen of the title, compared pixel for pixel with
// reference pictures: the main menu, the difficulty choice with each set
// chosen, the four instruction pages and the options in both screen modes.
// One visit walks through them all, as a player would, with the snow falling.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/language.h"
#include "app/prefs.h"
#include "app/resources.h"
#include "frontend/title_screen.h"
#include "game/level_file.h"
#include "platform/platform.h"
#include "text/colour_text.h"
#include "text/snowfall.h"
#include "title_fixture.h"

namespace {

using title_test::kTapGap;
using title_test::TitleTest;

// A key tapped from the menu on, then, when `golden` is given, the frame
// `kSettle` frames after that tap compared with it. `ready` tells from the
// game's own state that the screen meant is the one shown.
struct Step {
  int key;
  const char* golden;
  std::function<bool()> ready;
};

// Long enough for a page or value to be drawn and the new sparkles to spread.
constexpr long kSettle = 20;

TEST_F(TitleTest, EveryTitleScreenMatchesItsGoldenPicture) {
  SpawnFlakes(SnowAmount, 2);
  auto page = [](int n) { return [n] { return InstructionPage == n; }; };
  const std::vector<Step> steps = {
      {0, "tests/frontend/golden/main_menu.png", nullptr},
      {KEY_DOWN, "tests/frontend/golden/main_menu_unavailable.png", nullptr},
      {KEY_DOWN, nullptr, nullptr},
      {KEY_DOWN, nullptr, nullptr},
      {KEY_SPACE, "tests/frontend/golden/instructions_page1.png", page(1)},
      {KEY_RIGHT, "tests/frontend/golden/instructions_page2.png", page(2)},
      {KEY_RIGHT, "tests/frontend/golden/instructions_page3.png", page(3)},
      {KEY_RIGHT, "tests/frontend/golden/instructions_page4.png", page(4)},
      {KEY_ESCAPE, nullptr, nullptr},
      {KEY_DOWN, nullptr, nullptr},
      {KEY_SPACE, nullptr, nullptr},
      {KEY_DOWN, nullptr, nullptr},
      {KEY_DOWN, nullptr, nullptr},
      {KEY_DOWN, "tests/frontend/golden/options_window.png",
       [] { return ScreenMode == 0 && !headless::WindowIsFullScreen(); }},
      {KEY_RIGHT, "tests/frontend/golden/options_fullscreen.png",
       [] { return ScreenMode == 1 && headless::WindowIsFullScreen(); }},
      {KEY_RIGHT, nullptr, nullptr},
      {KEY_ESCAPE, nullptr, nullptr},
      {KEY_UP, nullptr, nullptr},
      {KEY_UP, nullptr, nullptr},
      {KEY_UP, nullptr, nullptr},
      {KEY_UP, nullptr, nullptr},
      {KEY_SPACE, "tests/frontend/golden/difficulty_easy.png",
       [] { return Difficulty == DifficultyEasy; }},
      {KEY_RIGHT, "tests/frontend/golden/difficulty_standard.png",
       [] { return Difficulty == DifficultyStandard; }},
  };
  harness::KeyScript script;
  struct Shot {
    long frame;
    const Step* step;
  };
  std::vector<Shot> shots;
  long f = MenuFrame() - 1;  // a tap here is handled in the menu's first frame
  for (const Step& s : steps) {
    if (s.key != 0) script.Tap(s.key, f);
    if (s.golden) {
      shots.push_back({f + kSettle, &s});
      f += kSettle;
    } else {
      f += kTapGap;
    }
  }
  std::vector<::testing::AssertionResult> results;
  for (const Shot& s : shots) {
    results.push_back(::testing::AssertionFailure() << s.step->golden << ": frame not reached");
  }
  harness::RunOutcome out = RunTitle(
      script,
      [&](long frame) {
        for (std::size_t i = 0; i < shots.size(); ++i) {
          if (shots[i].frame != frame) continue;
          const Step& s = *shots[i].step;
          if (s.ready && !s.ready()) {
            results[i] = ::testing::AssertionFailure() << s.golden << ": another screen is shown";
          } else {
            results[i] = harness::FrameMatchesGolden(s.golden);
          }
          if (i + 1 == shots.size()) headless::EndRun();
        }
      },
      f + 1);
  EXPECT_TRUE(out.ended);
  for (const auto& r : results) EXPECT_TRUE(r);
}

// The smallest changes a player notices on the title must not pass for
// filtering noise: the red "DEMO" label drawn grey, the copyright line
// drawn 6 px higher, each over the menu's own background and in the menu's
// own font, against a golden of the scene as the menu draws it.
TEST_F(TitleTest, TheToleranceLetsNoGreyLabelOrMovedLinePass) {
  const std::string golden = (StartDir() / "golden" / "corner_and_foot.png").string();
  auto scene = [](const char* label_colour, int copyright_y) {
    ClearScreen();
    SetColor(255, 255, 255);
    DrawImage(TitleBackImage, 0, -768.0f);
    DrawColourText(CopyrightNotice, HalfScreenWidth, copyright_y, "white", 0.65f, 0.65f, 1);
    DrawColourText(TextTable[98], 4, 4, label_colour, 0.95f, 0.95f, 0);
    PresentFrame();
  };
  const int foot = ScreenHeight() - 20;
  scene("red", foot);
  harness::SetEnv("FROSTWICK_UPDATE_GOLDEN", "1");
  ASSERT_TRUE(harness::FrameMatchesGolden(golden));
  harness::UnsetEnv("FROSTWICK_UPDATE_GOLDEN");

  struct Case {
    const char* what;
    const char* label_colour;
    int copyright_y;
    bool matches;
  } cases[] = {
      {"the same scene drawn again", "red", foot, true},
      {"the label grey", "grey", foot, false},
      {"the copyright 6 px higher", "red", foot - 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene(c.label_colour, c.copyright_y);
    EXPECT_EQ(static_cast<bool>(harness::FrameMatchesGolden(golden)), c.matches);
  }
}

}  // namespace
