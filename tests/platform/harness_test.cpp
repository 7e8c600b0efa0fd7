// harness_test.cpp - the golden-picture comparison every screen test leans
// on: every pixel counts, a small per-channel tolerance, the failure report
// and regeneration.
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/decode/png_codec.h"

namespace {

namespace fs = std::filesystem;

// Draws synthetic 1024 x 768 frames and checks how the harness compares a presented frame with a
// stored golden picture. Each test first writes its own golden from a plain grey frame while the
// regeneration variable is set, then clears the variable and presents altered frames. One test
// probes where a match turns into a mismatch, the other reads the failure message and the two
// pictures left on disk.
class GoldenTest : public harness::HeadlessTest {
 protected:
  // A frame of grey with a rectangle of another colour.
  static void Frame(int x, int y, int w, int h, int r, int g, int b) {
    ClearScreen();
    SetColor(100, 100, 100);
    DrawRect(0, 0, 1024, 768);
    SetColor(r, g, b);
    DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
             static_cast<float>(h));
    PresentFrame();
  }
};

TEST_F(GoldenTest, EveryPixelCountsBeyondTheChannelTolerance) {
  // An absolute path keeps the golden out of the source tree.
  std::string golden = (StartDir() / "golden" / "grey.png").string();
  // A rectangle of zero size adds nothing, so the whole frame stays at 100, 100, 100.
  Frame(0, 0, 0, 0, 100, 100, 100);
  EXPECT_FALSE(harness::FrameMatchesGolden(golden)) << "a missing golden must fail";
  setenv("FROSTWICK_UPDATE_GOLDEN", "1", 1);
  EXPECT_TRUE(harness::FrameMatchesGolden(golden));
  // While the variable is set the call succeeds even without a golden, so it has to be cleared
  // before any real comparison.
  unsetenv("FROSTWICK_UPDATE_GOLDEN");
  ASSERT_TRUE(fs::exists(golden));

  // The cases are built from the tolerance itself, so they follow it when it changes: 100 + t
  // still matches, while 101 + t and 99 - t are each t + 1 away and must fail.
  const int t = harness::kGoldenChannelTolerance;
  struct Case {
    const char* what;
    int x, y, w, h, r, g, b;
    bool matches;
  } cases[] = {
      {"the same frame", 0, 0, 0, 0, 100, 100, 100, true},
      {"every pixel off by the tolerance", 0, 0, 1024, 768, 100 + t, 100 - t, 100 + t, true},
      {"every pixel one more off, in red", 0, 0, 1024, 768, 101 + t, 100, 100, false},
      {"one more off in green", 0, 0, 1024, 768, 100, 99 - t, 100, false},
      {"one more off in blue", 0, 0, 1024, 768, 100, 100, 101 + t, false},
      {"one pixel in a corner", 1023, 767, 1, 1, 255, 100, 100, false},
      {"a 2 x 2 square in the middle", 500, 400, 2, 2, 100, 100, 200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frame(c.x, c.y, c.w, c.h, c.r, c.g, c.b);
    EXPECT_EQ(static_cast<bool>(harness::FrameMatchesGolden(golden)), c.matches);
  }
}

TEST_F(GoldenTest, AFailureSaysWhatDiffersAndWhereAndLeavesBothPictures) {
  std::string golden = (StartDir() / "golden" / "square.png").string();
  Frame(0, 0, 0, 0, 100, 100, 100);
  setenv("FROSTWICK_UPDATE_GOLDEN", "1", 1);
  ASSERT_TRUE(harness::FrameMatchesGolden(golden));
  unsetenv("FROSTWICK_UPDATE_GOLDEN");
  fs::path dir = fs::path(FROSTWICK_BINARY_DIR) / "golden_failures";
  // Pictures left by an earlier run would satisfy the reads below, so both go first.
  fs::remove(dir / "square.png");
  fs::remove(dir / "square_diff.png");

  // Two squares, 3 x 2 and 1 x 1 pixels, 80 and 30 away in one channel.
  ClearScreen();
  SetColor(100, 100, 100);
  DrawRect(0, 0, 1024, 768);
  SetColor(100, 180, 100);
  DrawRect(10, 20, 3, 2);
  SetColor(100, 100, 130);
  DrawRect(300, 40, 1, 1);
  PresentFrame();
  ::testing::AssertionResult r = harness::FrameMatchesGolden(golden);
  ASSERT_FALSE(r);
  std::string message = r.message();
  // 3 x 2 plus 1 x 1 gives 7.
  EXPECT_NE(message.find("7 pixels differ"), std::string::npos) << message;
  EXPECT_NE(message.find("largest difference 80"), std::string::npos) << message;
  // One box spans both squares, ends included: columns 10..12 and 300, rows 20..21 and 40.
  EXPECT_NE(message.find("x 10..300, y 20..40"), std::string::npos) << message;

  // The actual frame as it was shown, and the difference in red over the golden.
  DecodedPng actual, diff;
  std::vector<std::uint8_t> bytes = harness::ReadFileBytes((dir / "square.png").string());
  ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), actual));
  bytes = harness::ReadFileBytes((dir / "square_diff.png").string());
  ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), diff));
  ASSERT_EQ(actual.argb.size(), 1024u * 768u);
  ASSERT_EQ(diff.argb.size(), 1024u * 768u);
  // Rows lie one after another, 1024 pixels each; forcing the alpha bits leaves only colour to
  // compare.
  auto at = [](const DecodedPng& p, int x, int y) { return p.argb[y * 1024 + x] | 0xFF000000u; };
  // 100, 180, 100 in hex is 64, B4, 64.
  EXPECT_EQ(at(actual, 11, 21), 0xFF64B464u);
  EXPECT_EQ(at(actual, 300, 40), 0xFF646482u);
  EXPECT_EQ(at(diff, 12, 21), 0xFFFF0000u);
  // A difference of 30 gives the same full red as one of 80.
  EXPECT_EQ(at(diff, 300, 40), 0xFFFF0000u);
  // Column 13 is the first one right of the 3-pixel-wide square.
  EXPECT_NE(at(diff, 13, 21), 0xFFFF0000u);
  EXPECT_NE(at(diff, 500, 500), 0xFFFF0000u);
}

}  // namespace
