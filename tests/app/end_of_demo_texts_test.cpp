// end_of_demo_texts_test.cpp - the closing screen's texts, in both shipped
// languages: each entry drawn at its place, in its colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/embedded_pictures.h"
#include "app/end_of_demo.h"
#include "app/language.h"
#include "app/resources.h"
#include "app/sound_playback.h"
#include "platform/platform.h"
#include "support/harness.h"
#include "text/bitmap_font.h"
#include "text/snowfall.h"

namespace {

// One text of the screen: its entry, the point it is drawn at, its colour,
// and whether it is centred on the point (the heading) or starts there.
struct Line {
  int entry;
  int x, y;
  int r, g, b;
  bool centred;
};

constexpr Line kLines[] = {
    {88, 512, 96, 100, 150, 255, true},   {89, 140, 390, 100, 255, 100, false},
    {90, 140, 425, 255, 255, 100, false}, {91, 140, 460, 255, 255, 100, false},
    {92, 140, 495, 255, 255, 100, false}, {93, 140, 530, 255, 255, 100, false},
    {94, 140, 565, 255, 255, 100, false}, {95, 140, 600, 255, 255, 100, false},
    {96, 580, 390, 255, 255, 255, false}, {97, 580, 425, 255, 255, 255, false},
};

// What start-up would have loaded for this screen, from the real res,
// without the snow, so that two showings draw the same picture.
class EndOfDemoTextsTest : public harness::HeadlessTest {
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
    TitleMusic = LoadSound("sfx\\trk_title.ogg", 1);
    Font32 = TBitmapFont::Load("fonts\\32px.png");
    Font51 = TBitmapFont::Load("fonts\\51px.png");
    HalfScreenWidth = 512;
    HalfScreenHeight = 384;
    MusicChannel = AllocChannel();
    ClearFlakes();
  }

  // The first frame of one showing of the screen.
  std::vector<std::uint32_t> Shown() {
    std::vector<std::uint32_t> frame;
    harness::KeyScript script;
    script.Tap(KEY_ESCAPE, 1);
    harness::RunOptions o;
    o.script = &script;
    o.max_frames = 10;
    o.on_frame = [&](long f) {
      if (f == 1) frame = headless::FramePixels();
    };
    harness::RunOutcome out = harness::RunToEnd(EndOfDemoScreen, o);
    EXPECT_TRUE(out.returned);
    return frame;
  }
};

// For each text, the pixels that change when that one entry is emptied
// show where it is drawn and in which colour.
TEST_F(EndOfDemoTextsTest, EachEntryAtItsPlaceInItsColourInBothLanguages) {
  std::vector<std::string> languages = ListDirectory("loc");
  ASSERT_GE(languages.size(), 2u);
  std::string first_heading;
  for (const std::string& file : languages) {
    std::string name = file.substr(0, file.size() - 4);
    SCOPED_TRACE(name);
    LoadLanguage(name);
    std::vector<std::uint32_t> full = Shown();
    ASSERT_EQ(full.size(), 1024u * 768u);
    if (first_heading.empty()) {
      first_heading = TextTable[88];
    } else {
      EXPECT_NE(TextTable[88], first_heading);  // the two languages differ
    }
    for (const Line& line : kLines) {
      SCOPED_TRACE(line.entry);
      std::string text = TextTable[line.entry];
      ASSERT_FALSE(text.empty());
      TextTable[line.entry] = "";
      std::vector<std::uint32_t> without = Shown();
      TextTable[line.entry] = text;
      ASSERT_EQ(without.size(), full.size());

      // Candidate colours: the text colours the screen uses.
      const int palette[4][3] = {
          {100, 150, 255}, {100, 255, 100}, {255, 255, 100}, {255, 255, 255}};
      int near[4] = {};
      int min_x = 1024, max_x = -1, min_y = 768, max_y = -1, changed = 0;
      for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
          std::uint32_t p = full[static_cast<std::size_t>(y) * 1024 + x];
          if (p == without[static_cast<std::size_t>(y) * 1024 + x]) continue;
          ++changed;
          min_x = std::min(min_x, x), max_x = std::max(max_x, x);
          min_y = std::min(min_y, y), max_y = std::max(max_y, y);
          int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
          for (int c = 0; c < 4; ++c) {
            near[c] += std::abs(r - palette[c][0]) <= 24 && std::abs(g - palette[c][1]) <= 24 &&
                       std::abs(b - palette[c][2]) <= 24;
          }
        }
      ASSERT_GT(changed, 50);
      // The glyphs' insides carry the text colour; more of them than of any
      // other text colour.
      int want = 0;
      for (int c = 0; c < 4; ++c) {
        if (palette[c][0] == line.r && palette[c][1] == line.g && palette[c][2] == line.b) want = c;
      }
      EXPECT_GE(near[want] * 20, changed) << near[want] << " of " << changed;
      for (int c = 0; c < 4; ++c) {
        if (c != want) {
          EXPECT_LT(near[c], near[want]) << c;
        }
      }
      if (line.centred) {
        EXPECT_NEAR((min_x + max_x) / 2.0, line.x, 4.0);
        EXPECT_NEAR((min_y + max_y) / 2.0, line.y, 8.0);
      } else {
        EXPECT_GE(min_x, line.x - 1);
        EXPECT_LE(min_x, line.x + 12);
        EXPECT_GE(min_y, line.y - 1);
        EXPECT_LE(min_y, line.y + 16);
        // One line high: the next line starts 35 pixels further down.
        EXPECT_LT(max_y, line.y + 35);
      }
    }
  }
}

}  // namespace
