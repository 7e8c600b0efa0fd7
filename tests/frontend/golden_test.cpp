// golden_test.cpp - the title screen's menus compared with reference
// pictures, to catch drawing regressions no check on a global sees. The
// snow is left out so the pictures depend on the menus alone.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "title_fixture.h"

namespace {

using title_test::kTapGap;
using title_test::TitleTest;

TEST_F(TitleTest, MenusMatchTheirGoldenPictures) {
  struct Case {
    const char* golden;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"tests/frontend/golden/main_menu.png", {}},
      {"tests/frontend/golden/main_menu_unavailable.png", {KEY_DOWN}},
      {"tests/frontend/golden/difficulty.png", {KEY_SPACE, KEY_RIGHT}},
      {"tests/frontend/golden/instructions_page2.png",
       {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_SPACE, KEY_RIGHT}},
      {"tests/frontend/golden/options.png", {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_SPACE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    harness::KeyScript script;
    long last = c.keys.empty() ? MenuFrame() : TapFromMenu(script, c.keys);
    // Long enough for the sparkles of the last move to have died away.
    long shot = last + 110;
    ::testing::AssertionResult match = ::testing::AssertionFailure() << "frame not reached";
    RunTitle(
        script,
        [&](long f) {
          if (f == shot) match = harness::FrameMatchesGolden(c.golden);
        },
        shot + 1);
    EXPECT_TRUE(match);
  }
}

}  // namespace
