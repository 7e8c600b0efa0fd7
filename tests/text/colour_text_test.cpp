// colour_text_test.cpp - the colour-name table, DrawColourText's drawing
// and the state it leaves, ZeroPad and TextToInt.
#include "text/colour_text.h"

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/harness.h"
#include "text/bitmap_font.h"

namespace {

// Checks the text helpers in two ways. Colour lookup, ZeroPad and TextToInt are plain functions,
// tested from tables of inputs and results without a screen. DrawColourText needs the fixture,
// which opens a screen and puts a font of solid blocks in the global Font32. Those tests set a
// draw state first, draw, and then look at the state left behind, the presented pixels, or both.
TEST(ColourNames, TableAndParticleVariant) {
  struct Case {
    const char* name;
    bool known;
    int r, g, b;
  } cases[] = {
      {"red", true, 255, 100, 100},    {"bright-red", true, 255, 200, 200},
      {"yellow", true, 255, 255, 100}, {"green", true, 100, 255, 100},
      {"blue", true, 100, 150, 255},   {"white", true, 255, 255, 255},
      {"grey", true, 150, 150, 150},   {"Red", false, 0, 0, 0},
      {"gray", false, 0, 0, 0},        {"", false, 0, 0, 0},
      {"red ", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // No colour component can be -1, so a lookup that writes to r despite failing is noticed.
    int r = -1, g = -1, b = -1;
    EXPECT_EQ(LookupColourName(c.name, r, g, b), c.known) << c.name;
    if (c.known) {
      EXPECT_EQ(r, c.r) << c.name;
      EXPECT_EQ(g, c.g) << c.name;
      EXPECT_EQ(b, c.b) << c.name;
    } else {
      EXPECT_EQ(r, -1) << c.name;  // untouched
    }
  }
  int r = 0, g = 0, b = 0;
  // With the last argument false, "bright-red" is refused while "grey" is still known.
  EXPECT_FALSE(LookupColourName("bright-red", r, g, b, false));
  EXPECT_TRUE(LookupColourName("grey", r, g, b, false));
}

TEST(ZeroPad, Cases) {
  // The result is the last width characters of the zero-padded text. 1234 at width 3 loses its 1,
  // -5 becomes "0-5" because the sign counts as a character, and a width of 0 or less gives an
  // empty string.
  struct Case {
    int n, width;
    const char* text;
  } cases[] = {
      {7, 3, "007"},   {42, 3, "042"},   {1234, 3, "234"}, {5, 0, ""},        {0, 3, "000"},
      {999, 3, "999"}, {12, 5, "00012"}, {-5, 3, "0-5"},   {-1234, 3, "234"}, {3, -1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ZeroPad(c.n, c.width), c.text) << c.n << "," << c.width;
}

TEST(TextToInt, FollowsThePlatformRule) {
  // Leading spaces are skipped and reading stops at the first character that does not fit, so "
  // -42x" is -42. '$' starts hexadecimal, 1 * 16 + 15 = 31, and '%' binary, 4 + 1 = 5. Text
  // without a number gives 0.
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"  -42x", -42}, {"+17", 17}, {"$1F", 31}, {"%101", 5}, {"abc", 0}, {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
}

// A Font32 whose every glyph is a solid white block 8 pixels wide.
class ColourTextTest : public harness::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitPlatform();
    OpenScreen(1024, 768, 0, 60, 0);
    const int cw = 16, ch = 8;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(cw * 10 * ch * 10), 0);
    // Starts at 1 to leave the space blank and ends with glyph 94, '~'.
    for (int g = 1; g < 95; ++g)
      for (int row = 0; row < ch; ++row)
        for (int col = 4; col < 12; ++col)
          px[static_cast<std::size_t>(((g / 10) * ch + row) * cw * 10 + (g % 10) * cw + col)] =
              0xFFFFFFFFu;
    harness::WriteFile("font.png", harness::EncodeArgbPng(cw * 10, ch * 10, px));
    Font32 = TBitmapFont::Load("font.png");
  }
  void TearDown() override {
    // Font32 is global and would otherwise carry over into the next test.
    ResetFontGlobals();
    HeadlessTest::TearDown();
  }
};

std::uint32_t Rgb(std::uint32_t argb) { return argb & 0xFFFFFF; }

TEST_F(ColourTextTest, DrawsInTheNamedColourAndPutsTheStateBack) {
  // Neither the colour nor the scale is a default, so the values checked below can come only from
  // the draw putting them back.
  SetColor(10, 20, 30);
  SetScale(3, 3);
  DrawColourText("HI", 100, 100, "green", 1.2f, 1.2f, 1);
  DrawState st = GetDrawState();
  EXPECT_EQ(st.r, 255);
  EXPECT_EQ(st.g, 255);
  EXPECT_EQ(st.b, 255);
  EXPECT_EQ(st.scale_x, 1.0f);
  EXPECT_EQ(st.scale_y, 1.0f);
  EXPECT_EQ(st.blend, BLEND_ALPHA);
  EXPECT_EQ(st.rotation, 0.0f);
  EXPECT_EQ(Font32->Centered, 0);
  EXPECT_EQ(Font32->ScaleX, 1.0f);
  EXPECT_EQ(Font32->ScaleY, 1.0f);
  PresentFrame();
  EXPECT_EQ(Rgb(headless::FramePixel(100, 100)), 0x64FF64u);  // centred on the point
}

TEST_F(ColourTextTest, UnknownNameKeepsTheCallersColour) {
  SetColor(10, 20, 200);
  // Names are case-sensitive, so "Red" is unknown and 10, 20, 200 shows up as 0x0A14C8.
  DrawColourText("H", 100, 100, "Red", 1, 1, 0);
  PresentFrame();
  EXPECT_EQ(Rgb(headless::FramePixel(102, 104)), 0x0A14C8u);
  EXPECT_EQ(GetDrawState().r, 255);  // still put back to white
}

TEST_F(ColourTextTest, AlphaIsTheCallersAndStays) {
  SetAlpha(0.5f);
  DrawColourText("H", 100, 100, "white", 1, 1, 0);
  EXPECT_EQ(GetDrawState().alpha, 0.5f);
  PresentFrame();
  std::uint32_t p = Rgb(headless::FramePixel(102, 104));
  // 255 * 0.5 is 127.5, so the tolerance covers either rounding. One channel is enough for white.
  EXPECT_NEAR(static_cast<int>(p & 0xFF), 128, 2);  // half over black
}

TEST_F(ColourTextTest, EmptyTextStillPutsTheStateBack) {
  SetColor(1, 2, 3);
  // Unequal factors show that both axes are reset.
  SetScale(2, 0.5f);
  DrawColourText("", 100, 100, "yellow", 2, 2, 1);
  DrawState st = GetDrawState();
  EXPECT_EQ(st.r, 255);
  EXPECT_EQ(st.b, 255);
  EXPECT_EQ(st.scale_x, 1.0f);
  EXPECT_EQ(st.scale_y, 1.0f);
  EXPECT_EQ(Font32->Centered, 0);
}

}  // namespace
