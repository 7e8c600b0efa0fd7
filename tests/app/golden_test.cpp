// golden_test.cpp - the screens of the program's own start and end compared
// pixel for pixel with golden pictures: the loading screen while its bar
// fills, and the end of the demo in both shipped languages, all after the
// real start-up; before them the two logo cards.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/end_of_demo.h"
#include "app/language.h"
#include "app/prefs.h"
#include "app/resources.h"
#include "app/startup.h"
#include "platform/platform.h"
#include "support/harness.h"

namespace {

class StartAndEndGolden : public harness::HeadlessTest {};

TEST_F(StartAndEndGolden, LogosLoadingScreenAndEndOfDemoInBothLanguages) {
  // The logo cards hold still twice, which shows as a jump of the clock
  // between two frames: after the studio's logo has faded in, and after the
  // cross-fade to the partner's. Compared are the last frame of the fade-in
  // (kept until the pause shows it was the last) and the first frame after
  // the second pause, the partner's logo before it sinks to black.
  ::testing::AssertionResult studio = ::testing::AssertionFailure() << "no pause after the fade-in";
  ::testing::AssertionResult partner = ::testing::AssertionFailure() << "no second pause";
  std::vector<std::uint32_t> last_frame;
  std::int64_t last_ms = -1;
  int pauses = 0;
  auto logo = [](const std::string& golden) {
    if (StudioLogoImage == nullptr || PartnerLogoImage == nullptr) {
      return ::testing::AssertionResult(::testing::AssertionFailure()
                                        << golden << ": the logos are not shown");
    }
    return ::testing::AssertionSuccess();
  };

  // Half way through the loads: the bar stands at a width that is no step
  // boundary of the full bar, so a wrong step or a wrong scale shows.
  ::testing::AssertionResult loading = ::testing::AssertionFailure() << "bar never half full";
  bool shot = false;
  harness::RunOptions start;
  start.on_frame = [&](long) {
    const std::int64_t now = headless::VirtualNowMs();
    if (last_ms >= 0 && now - last_ms > 400 && pauses < 2) {
      ++pauses;
      if (pauses == 1) {
        studio = logo("logo_studio.png");
        if (studio)
          studio = harness::PixelsMatchGolden(last_frame, "tests/app/golden/logo_studio.png");
      } else {
        partner = logo("logo_partner.png");
        if (partner) partner = harness::FrameMatchesGolden("tests/app/golden/logo_partner.png");
      }
    }
    last_ms = now;
    if (pauses == 0) last_frame = headless::FramePixels();
    if (shot || LoadingBarWidth < 300) return;
    shot = true;
    loading = harness::FrameMatchesGolden("tests/app/golden/loading.png");
  };
  ASSERT_TRUE(harness::RunToEnd(StartUp, start).returned);
  EXPECT_TRUE(studio);
  EXPECT_TRUE(partner);
  EXPECT_TRUE(loading);

  ASSERT_GE(LanguageCount, 2);
  struct Case {
    int language;
    const char* golden;
  };
  for (const Case& c : {Case{1, "tests/app/golden/end_of_demo_english.png"},
                        Case{2, "tests/app/golden/end_of_demo_indonesia.png"}}) {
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
