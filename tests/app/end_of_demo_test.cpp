// end_of_demo_test.cpp - the closing screen: the keys that end it, and the
// music and input it leaves behind (its picture is in golden_test.cpp).
#include "app/end_of_demo.h"

#include <gtest/gtest.h>

#include "app/embedded_pictures.h"
#include "app/language.h"
#include "app/prefs.h"
#include "app/resources.h"
#include "app/sound_playback.h"
#include "platform/platform.h"
#include "support/harness.h"
#include "text/bitmap_font.h"
#include "text/snowfall.h"

namespace {

// What start-up would have loaded for this screen, from the real res.
class EndOfDemoTest : public harness::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    RegisterEmbeddedPictures();
    InitPlatform();
    ASSERT_TRUE(ChangeDir("res"));
    OpenScreen(1024, 768, 0, 60, 0);
    SetBlend(BLEND_ALPHA);
    SetColourKey(255, 0, 255);
    TitleBackImage = LoadImage("gfx\\titleback_y.png");
    DemoBannerImage = LoadImage("res\\inc\\demo001.png");
    FlakesImage = LoadImageStrip("gfx\\flakes.png", 13, 13, 0, 2);
    TitleMusic = LoadSound("sfx\\trk_title.ogg", 1);
    Font32 = TBitmapFont::Load("fonts\\32px.png");
    Font51 = TBitmapFont::Load("fonts\\51px.png");
    LoadLanguage("English");
    HalfScreenWidth = 512;
    HalfScreenHeight = 384;
    MusicChannel = AllocChannel();
    SeedRandom(2026);
    SpawnFlakes(120, 2);
  }
};

TEST_F(EndOfDemoTest, StaysUntilANewPressAndForgetsItOnLeaving) {
  // The play loop forgets every press before it hands over, so a key that
  // is still held from play does not end the screen.
  headless::PressKey(KEY_SPACE);
  PresentFrame();
  ClearInput();
  // Down means nothing here; Escape and Space come in the same frame, and
  // Escape, asked first, ends the screen. Neither Down nor Space may then
  // reach the title screen's menu.
  harness::KeyScript script;
  script.Tap(KEY_DOWN, 20).Tap(KEY_ESCAPE, 50).Tap(KEY_SPACE, 50);
  Channel music = 0;
  harness::RunOptions o;
  o.script = &script;
  o.max_frames = 200;
  o.on_frame = [&](long f) {
    if (f == 10) music = MusicChannel;
  };
  harness::RunOutcome out = harness::RunToEnd(EndOfDemoScreen, o);
  EXPECT_TRUE(out.returned);
  EXPECT_EQ(out.frames, 50);
  ASSERT_NE(music, 0);
  EXPECT_FALSE(IsChannelPlaying(music));  // the title music is stopped
  EXPECT_EQ(KeyPressed(KEY_SPACE), 0);    // and every pending press forgotten
  EXPECT_EQ(KeyPressed(KEY_DOWN), 0);
  headless::ReleaseKey(KEY_SPACE);
}

TEST_F(EndOfDemoTest, EveryKeyThatLeavesAndSilenceAtVolumeZero) {
  for (int key : {KEY_ESCAPE, KEY_SPACE, KEY_ENTER}) {
    MusicVolume = key == KEY_ENTER ? 0.0f : 0.5f;
    int sounds = headless::SoundsStarted();
    harness::KeyScript script;
    script.Tap(key, 5);
    harness::RunOptions o;
    o.script = &script;
    o.max_frames = 50;
    harness::RunOutcome out = harness::RunToEnd(EndOfDemoScreen, o);
    SCOPED_TRACE(key);
    EXPECT_TRUE(out.returned);
    EXPECT_EQ(out.frames, 5);
    // Each showing starts the title music afresh, unless the music is off.
    EXPECT_EQ(headless::SoundsStarted() - sounds, MusicVolume == 0.0f ? 0 : 1);
  }
}

// The screen runs at 60 frames a second (the snow falls a step a frame), and
// the large font goes back to left-aligned, unscaled text for the play loop
// that follows, which draws its counters with it.
TEST_F(EndOfDemoTest, SixtyFramesASecondAndTheLargeFontLeftAsFound) {
  harness::KeyScript script;
  script.Tap(KEY_SPACE, 130);
  std::int64_t at10 = 0, at130 = 0;
  harness::RunOptions o;
  o.script = &script;
  o.max_frames = 200;
  o.on_frame = [&](long f) {
    if (f == 10) at10 = headless::VirtualNowMs();
    if (f == 130) at130 = headless::VirtualNowMs();
  };
  harness::RunOutcome out = harness::RunToEnd(EndOfDemoScreen, o);
  EXPECT_TRUE(out.returned);
  EXPECT_NEAR(static_cast<double>(at130 - at10), 2000.0, 20.0);
  float sx = 0, sy = 0;
  Font51->GetScale(sx, sy);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(sy, 1.0f);
  EXPECT_EQ(Font51->Centered, 0);
}

}  // namespace
