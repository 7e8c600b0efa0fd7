// font_sheets_test.cpp - the two shipped font sheets: their size, ink in
// every printable glyph, a margin round each glyph and a common baseline.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "support/harness.h"

namespace {

struct SheetCase {
  const char* path;
  int size;
};

// Where a glyph's ink (alpha above 128) lies inside its cell.
struct InkBox {
  int left = -1, right = -1, top = -1, bottom = -1;
  bool Empty() const { return left < 0; }
};

InkBox MeasureInk(Image strip, int glyph, int cell) {
  InkBox box;
  if (!LockImage(strip, glyph)) return box;
  for (int y = 0; y < cell; ++y)
    for (int x = 0; x < cell; ++x) {
      if ((ReadPixel(x, y) >> 24) <= 128) continue;
      if (box.Empty()) box = {x, x, y, y};
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  UnlockImage(strip);
  return box;
}

class FontSheetTest : public harness::HeadlessTest,
                      public ::testing::WithParamInterface<SheetCase> {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitPlatform();
    OpenScreen(1024, 768, 0, 60, 0);
  }
};

TEST_P(FontSheetTest, IsTenByTenCellsOfTheRightSize) {
  Image whole = LoadImage(GetParam().path);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(ImageWidth(whole), GetParam().size);
  EXPECT_EQ(ImageHeight(whole), GetParam().size);
  FreeImage(whole);
}

TEST_P(FontSheetTest, EveryPrintableGlyphHasInkInsideItsCellAndTheSpaceHasNone) {
  const int cell = GetParam().size / 10;
  Image strip = LoadImageStrip(GetParam().path, cell, cell, 0, 95);
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(ImageFrames(strip), 95);
  EXPECT_TRUE(MeasureInk(strip, 0, cell).Empty()) << "the space must stay blank";
  for (int code = 33; code <= 126; ++code) {
    const InkBox box = MeasureInk(strip, code - 32, cell);
    ASSERT_FALSE(box.Empty()) << "no ink in '" << static_cast<char>(code) << "'";
    // Ink touching column 0 or the last column would be read as no edge.
    EXPECT_GT(box.left, 0) << static_cast<char>(code);
    EXPECT_LT(box.right, cell - 1) << static_cast<char>(code);
    EXPECT_GT(box.top, 0) << static_cast<char>(code);
    EXPECT_LT(box.bottom, cell - 1) << static_cast<char>(code);
  }
  FreeImage(strip);
}

TEST_P(FontSheetTest, GlyphsShareOneBaselineAndOneLeftEdge) {
  const int cell = GetParam().size / 10;
  Image strip = LoadImageStrip(GetParam().path, cell, cell, 0, 95);
  ASSERT_NE(strip, nullptr);
  // Letters that sit on the baseline end on the same row (round letters
  // overshoot it by a pixel, as type does); all start at the same margin.
  const InkBox h = MeasureInk(strip, 'H' - 32, cell);
  for (char c : std::string("ABEFHIKLMNTXZiklmnrxz1247")) {
    const InkBox box = MeasureInk(strip, c - 32, cell);
    EXPECT_NEAR(box.bottom, h.bottom, 1) << c;
    EXPECT_NEAR(box.left, h.left, 1) << c;
  }
  // Descenders go below it, capitals rise above the small letters.
  EXPECT_GT(MeasureInk(strip, 'g' - 32, cell).bottom, h.bottom + cell / 10);
  EXPECT_LT(h.top, MeasureInk(strip, 'x' - 32, cell).top);
  FreeImage(strip);
}

INSTANTIATE_TEST_SUITE_P(Sheets, FontSheetTest,
                         ::testing::Values(SheetCase{"res\\fonts\\32px.png", 320},
                                           SheetCase{"res\\fonts\\51px.png", 510}),
                         [](const auto& info) { return std::to_string(info.param.size); });

}  // namespace
