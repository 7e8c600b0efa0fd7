// bitmap_font_test.cpp - glyph measuring, widths, line drawing and load
// failures of TBitmapFont, on small hand-made font sheets.
#include "text/bitmap_font.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/platform.h"
#include "support/harness.h"

namespace {

// Checks TBitmapFont against sheets whose ink is known to the pixel. A Sheet is painted in memory
// and saved as a PNG, and LoadSheet turns it into a font. The tests then compare measured edges
// and text widths with numbers worked out by hand, or draw text, present the frame and read its
// pixels back. The last test feeds in images that cannot serve as a font and expects the message
// below.
constexpr const char* kFontMessage =
    "The bitmap font image you specified does not exist, or is not of a supported file format.";

// A 10 x 10 sheet of cw x ch cells, transparent until inked.
class Sheet {
 public:
  // The extras add pixels to the right of and below the ten by ten cells. With a cell size of 0
  // they alone give the image size, which is how the failing sheets are made.
  Sheet(int cw, int ch, int extra_w = 0, int extra_h = 0)
      : cw_(cw),
        ch_(ch),
        w_(cw * 10 + extra_w),
        h_(ch * 10 + extra_h),
        px_(static_cast<std::size_t>(w_ * h_), 0u) {}

  void Pixel(char c, int col, int row, std::uint32_t alpha = 255) {
    // Cells start at the space character, ten to a row. 'A' is 65 - 32 = 33, so it sits in row 3,
    // column 3, and with 32 x 8 cells its top left pixel is (96, 24).
    int g = c - 32;
    int x = (g % 10) * cw_ + col;
    int y = (g / 10) * ch_ + row;
    // The colour is white whatever the alpha, so ink and no ink differ in alpha alone.
    px_[static_cast<std::size_t>(y * w_ + x)] = (alpha << 24) | 0xFFFFFFu;
  }
  // Inks columns from..to of every row of the glyph.
  void Columns(char c, int from, int to) {
    for (int row = 0; row < ch_; ++row)
      for (int col = from; col <= to; ++col) Pixel(c, col, row);
  }
  // Takes sheet coordinates, so it can reach the leftover strip outside the cells.
  void Raw(int x, int y) { px_[static_cast<std::size_t>(y * w_ + x)] = 0xFFFFFFFFu; }
  std::string Save(const std::string& name) const {
    harness::WriteFile(name, harness::EncodeArgbPng(w_, h_, px_));
    return name;
  }

 private:
  int cw_, ch_, w_, h_;
  std::vector<std::uint32_t> px_;
};

// Offset holds a left and a right edge for each glyph, side by side. The character must lie in the
// sheet's range, as a code below 32 would give a negative index.
std::pair<int, int> Edges(const TBitmapFont& f, char c) {
  int g = c - 32;
  return {f.Offset[2 * g], f.Offset[2 * g + 1]};
}

class BitmapFontTest : public harness::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitPlatform();
    OpenScreen(1024, 768, 0, 60, 0);
  }
  void TearDown() override { HeadlessTest::TearDown(); }

  // The file name is the same each time, so a second call in one test overwrites the first sheet.
  // The caller owns the font.
  std::unique_ptr<TBitmapFont> LoadSheet(const Sheet& s) {
    return std::unique_ptr<TBitmapFont>(TBitmapFont::Load(s.Save("sheet.png")));
  }
};

TEST_F(BitmapFontTest, MeasuresInkEdgesOfEveryGlyph) {
  Sheet s(32, 8);
  s.Columns('A', 5, 20);
  s.Pixel('B', 3, 0, 128);  // exactly 128 is not ink
  s.Pixel('B', 7, 1, 129);  // 129 is
  s.Pixel('B', 12, 2, 255);
  s.Pixel('B', 30, 3, 128);
  s.Pixel('C', 0, 4);   // ink only in column 0: no right edge
  s.Pixel('D', 31, 4);  // leftmost ink in the last column: no left edge
  s.Pixel('E', 8, 0);   // edges are the extremes over all rows
  s.Pixel('E', 9, 0);
  s.Pixel('E', 4, 6);
  s.Pixel('E', 6, 6);
  s.Columns('~', 1, 2);  // the last glyph of the sheet
  auto font = LoadSheet(s);

  EXPECT_EQ(font->CellWidth, 32);
  EXPECT_EQ(font->CellHeight, 8);
  EXPECT_EQ(font->GetHeight(), 8);
  struct Case {
    // A glyph without ink gets a box a third of the cell in from both sides: 32 / 3 = 10 and 32 -
    // 10 = 22. Edges fall back separately, so 'C' keeps 0 but takes 22 on the right, and 'D' takes
    // 10 on the left but keeps 31.
    char c;
    int left, right;
  } cases[] = {
      {'A', 5, 20}, {'B', 7, 12}, {'C', 0, 22},  {'D', 10, 31},
      {'E', 4, 9},  {'~', 1, 2},  {' ', 10, 22}, {'z', 10, 22},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Edges(*font, c.c), std::make_pair(c.left, c.right)) << "glyph '" << c.c << "'";
  }
  // Space advance in a 320-pixel-wide sheet.
  EXPECT_EQ(font->GetWidth(" "), 12);
  float sx = 0, sy = 0;
  font->GetScale(sx, sy);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(sy, 1.0f);
}

TEST_F(BitmapFontTest, BlankGlyphBoxFollowsCellSize) {
  // 51 / 3 = 17 and 51 - 17 = 34, which tells a box derived from the cell apart from a fixed 10
  // and 22.
  Sheet s(51, 6);
  auto font = LoadSheet(s);
  EXPECT_EQ(Edges(*font, ' '), std::make_pair(17, 34));
}

TEST_F(BitmapFontTest, UnevenSheetLosesTheRemainder) {
  // Whole division gives 325 / 10 = 32 and 87 / 10 = 8, leaving 5 columns and 7 rows that belong
  // to no cell.
  Sheet s(32, 8, 5, 7);  // 325 x 87
  s.Raw(322, 0);         // right of glyph ')' (cell 9), outside every cell
  s.Raw(0, 82);          // below the last cell row
  s.Columns('!', 2, 3);
  auto font = LoadSheet(s);
  EXPECT_EQ(font->CellWidth, 32);
  EXPECT_EQ(font->CellHeight, 8);
  // Cell 9 ends at x = 319, so the ink at 322 must not count and ')' keeps the blank box.
  EXPECT_EQ(Edges(*font, ')'), std::make_pair(10, 22));
  EXPECT_EQ(Edges(*font, '!'), std::make_pair(2, 3));
}

TEST_F(BitmapFontTest, SpacingWidensAdvanceWithAndWithoutTrim) {
  Sheet s(32, 8);
  s.Columns('A', 5, 20);
  s.Columns('W', 0, 31);
  auto font = LoadSheet(s);
  // The advance is right minus left, 20 - 5 = 15, one less than the 16 inked columns.
  EXPECT_EQ(font->GetWidth("A"), 15);
  EXPECT_EQ(font->GetWidth("AA"), 30);

  font->SetSpacing(4);
  EXPECT_EQ(font->GetWidth("A"), 19);  // the spacing only
  EXPECT_EQ(Edges(*font, 'A'), std::make_pair(5, 20));
  font->Trim();
  // Trim moves both edges out by half the spacing: 5 - 2 = 3 and 20 + 2 = 22. The advance then
  // becomes 22 - 3 + 4 = 23.
  EXPECT_EQ(Edges(*font, 'A'), std::make_pair(3, 22));
  EXPECT_EQ(font->GetWidth("A"), 23);                   // wider box plus the spacing
  EXPECT_EQ(Edges(*font, 'W'), std::make_pair(0, 31));  // clamped to the cell
  EXPECT_EQ(font->GetSpacing(), 4);
}

TEST_F(BitmapFontTest, WidthTruncatesAfterEveryGlyph) {
  Sheet s(32, 8);
  s.Columns('A', 5, 20);
  auto font = LoadSheet(s);
  font->SetSpacing(0.5f);
  EXPECT_EQ(font->GetWidth("AA"), 30);  // 15.5 -> 15, 30.5 -> 30
  EXPECT_EQ(font->GetSpacing(), 0);
  font->SetSpacing(-1.5f);
  // Truncated towards zero; rounding down would give -2.
  EXPECT_EQ(font->GetSpacing(), -1);
  EXPECT_EQ(font->GetWidth(""), 0);
}

TEST_F(BitmapFontTest, CharactersOutsideTheSheetAreSkipped) {
  Sheet s(32, 8);
  s.Columns('A', 5, 20);
  auto font = LoadSheet(s);
  // 0x7f comes just after '~' and 0x1f just before the space, while 0xe9 and 0xff are negative
  // where char is signed. The literal is split before the last "A" because A is a hex digit and
  // would be read as part of the \xff escape.
  const std::string odd = std::string("A\x7f\x1f") + "\xe9\xff" + "A\t";
  EXPECT_EQ(font->GetWidth(odd), font->GetWidth("AA"));

  font->Draw(odd, 100, 50);
  PresentFrame();
  std::vector<std::uint32_t> a;
  for (int x = 90; x < 140; ++x) a.push_back(headless::FramePixel(x, 52));
  // Removes the first line, so the second comparison cannot pass on pixels left over from it.
  ClearScreen();
  font->Draw("AA", 100, 50);
  PresentFrame();
  for (int x = 90; x < 140; ++x) EXPECT_EQ(headless::FramePixel(x, 52), a[x - 90]) << x;
}

// Inked columns of row y in the last frame, between x0 and x1.
std::vector<int> InkedColumns(int y, int x0, int x1) {
  std::vector<int> cols;
  // The mask drops alpha. White text over black gives greys, and for those the packed comparison
  // means brighter than 0x40, so faint edge pixels are not counted.
  for (int x = x0; x <= x1; ++x)
    if ((headless::FramePixel(x, y) & 0xFFFFFF) > 0x404040) cols.push_back(x);
  return cols;
}

TEST_F(BitmapFontTest, DrawsOneLineFromItsTopLeft) {
  Sheet s(32, 8);
  s.Columns('A', 5, 20);
  s.Columns('I', 2, 3);
  auto font = LoadSheet(s);
  font->Draw("AI", 100, 50);
  PresentFrame();
  // 'A' covers 100..115; 'I' starts on A's last column (advance 15).
  std::vector<int> cols = InkedColumns(53, 80, 160);
  ASSERT_FALSE(cols.empty());
  EXPECT_EQ(cols.front(), 100);
  // 'I' inks two columns, 115 and 116, and the first is shared with 'A', so 16 + 2 - 1 = 17
  // columns are lit.
  EXPECT_EQ(cols.back(), 116);
  EXPECT_EQ(cols.size(), 17u);
  EXPECT_EQ(InkedColumns(49, 80, 160).size(), 0u);
  // The eight rows of the cell are 50 to 57; 49 and 58 stay dark.
  EXPECT_EQ(InkedColumns(57, 80, 160).size(), 17u);
  EXPECT_EQ(InkedColumns(58, 80, 160).size(), 0u);
  EXPECT_EQ(GetDrawState().blend, BLEND_ALPHA);
}

TEST_F(BitmapFontTest, CentredLineSitsOnItsAnchorAndKeepsTheHandle) {
  Sheet s(32, 8);
  s.Columns('A', 5, 20);
  auto font = LoadSheet(s);
  // Differs from the centring anchor (7, 4), so the checks at the end would notice if drawing left
  // that anchor behind.
  font->SetHandle(3, 1);
  font->SetCentered(1);
  font->Draw("A", 100, 50);  // width 15 is odd: anchored at 7
  PresentFrame();
  std::vector<int> cols = InkedColumns(50, 60, 140);
  ASSERT_FALSE(cols.empty());
  // 100 - 7 = 93, and 16 inked columns end at 108.
  EXPECT_EQ(cols.front(), 93);
  EXPECT_EQ(cols.back(), 108);
  EXPECT_EQ(InkedColumns(46, 60, 140).size(), 16u);  // top at 50 - 8 / 2
  EXPECT_EQ(InkedColumns(45, 60, 140).size(), 0u);
  float hx = 0, hy = 0;
  font->GetHandle(hx, hy);
  EXPECT_EQ(hx, 3.0f);
  EXPECT_EQ(hy, 1.0f);
}

TEST_F(BitmapFontTest, ScaleStretchesTheWholeLineAboutTheAnchor) {
  Sheet s(32, 8);
  s.Columns('A', 5, 20);
  auto font = LoadSheet(s);
  font->SetCentered(1);
  font->SetScale(2, 3);
  font->Draw("AA", 300, 200);  // width 30, anchor (15, 4)
  PresentFrame();
  // Line from 300 + 2 * (0 - 15) = 270 to 270 + 2 * 31 = 332.
  std::vector<int> cols = InkedColumns(200, 240, 360);
  ASSERT_FALSE(cols.empty());
  EXPECT_NEAR(cols.front(), 270, 1);
  EXPECT_NEAR(cols.back(), 331, 1);
  // Rows from 200 - 3 * 4 = 188 to 200 + 3 * 4 = 212.
  EXPECT_GT(InkedColumns(189, 240, 360).size(), 50u);
  EXPECT_GT(InkedColumns(210, 240, 360).size(), 50u);
  EXPECT_EQ(InkedColumns(186, 240, 360).size(), 0u);
  EXPECT_EQ(InkedColumns(213, 240, 360).size(), 0u);
  DrawState st = GetDrawState();
  EXPECT_EQ(st.scale_x, 2.0f);  // the font's transform stays set
  EXPECT_EQ(st.scale_y, 3.0f);
}

TEST_F(BitmapFontTest, EmptyTextDrawsNothingButSetsTheState) {
  Sheet s(32, 8);
  s.Columns('A', 5, 20);
  auto font = LoadSheet(s);
  // Set to something other than alpha blending first, so the check below proves that the empty
  // draw changed it.
  SetBlend(BLEND_SOLID);
  font->SetAngle(30);
  font->Draw("", 100, 50);
  PresentFrame();
  EXPECT_EQ(InkedColumns(52, 0, 1023).size(), 0u);
  EXPECT_EQ(GetDrawState().blend, BLEND_ALPHA);
  EXPECT_EQ(GetDrawState().rotation, 30.0f);
  EXPECT_EQ(font->GetAngle(), 30.0f);
}

// Every unusable sheet shows the font message and ends the program.
TEST_F(BitmapFontTest, UnloadableSheetsEndWithTheMessage) {
  // Nine pixels shared among ten cells leave a cell size of 0, in width here and in height for the
  // next sheet.
  Sheet(0, 0, 9, 100).Save("narrow.png");
  Sheet(0, 0, 100, 9).Save("flat.png");
  harness::WriteFile("text.png", "not a picture");
  for (const char* path : {"missing.png", "narrow.png", "flat.png", "text.png"}) {
    // Counted anew for each path, so each failure must add exactly one message.
    std::size_t before = headless::Messages().size();
    bool ended = false;
    try {
      // The failure is expected to arrive as RunEnded from Load; the delete matters if a sheet
      // loads after all.
      delete TBitmapFont::Load(path);
    } catch (const headless::RunEnded&) {
      ended = true;
    }
    EXPECT_TRUE(ended) << path;
    ASSERT_EQ(headless::Messages().size(), before + 1) << path;
    EXPECT_EQ(headless::Messages().back(), kFontMessage);
  }
}

}  // namespace
