// golden_test.cpp - the screens of the program's own start and end compared
// pixel for pixel with golden pictures: the loading screen while its bar
// fills, and the end of the demo in both shipped languages, all after the
// real start-up.
#include <gtest/gtest.h>

#include "app/end_of_demo.h"
#include "app/language.h"
#include "app/prefs.h"
#include "app/resources.h"
#include "app/startup.h"
#include "platform/platform.h"
#include "support/harness.h"

namespace {

class StartAndEndGolden : public harness::HeadlessTest {};

TEST_F(StartAndEndGolden, LoadingScreenAndEndOfDemoInBothLanguages) {
  // Half way through the loads: the bar stands at a width that is no step
  // boundary of the full bar, so a wrong step or a wrong scale shows.
  ::testing::AssertionResult loading = ::testing::AssertionFailure() << "bar never half full";
  bool shot = false;
  harness::RunOptions start;
  start.on_frame = [&](long) {
    if (shot || LoadingBarWidth < 300) return;
    shot = true;
    loading = harness::FrameMatchesGolden("tests/app/golden/loading.png");
  };
  ASSERT_TRUE(harness::RunToEnd(StartUp, start).returned);
  EXPECT_TRUE(loading);

  ASSERT_GE(LanguageCount, 2);
  struct Case {
    int language;
    const char* golden;
  };
  for (const Case& c : {Case{1, "tests/app/golden/end_of_demo_english.png"},
                        Case{2, "tests/app/golden/end_of_demo_norsk.png"}}) {
    SCOPED_TRACE(c.golden);
    LanguageIndex = c.language;
    LoadLanguage(LanguageList[LanguageIndex]);
    ::testing::AssertionResult end = ::testing::AssertionFailure() << "frame 30 never came";
    harness::KeyScript script;
    script.Tap(KEY_SPACE, 30);
    harness::RunOptions o;
    o.script = &script;
    o.max_frames = 60;
    o.on_frame = [&](long f) {
      if (f == 30) end = harness::FrameMatchesGolden(c.golden);
    };
    harness::RunOutcome out = harness::RunToEnd(EndOfDemoScreen, o);
    EXPECT_TRUE(out.returned);
    EXPECT_TRUE(end);
  }
}

}  // namespace
