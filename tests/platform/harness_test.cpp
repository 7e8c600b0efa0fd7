// harness_test.cpp - the golden-picture comparison every screen test leans
// on: tolerance per channel, share of differing pixels, regeneration.
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/platform.h"

namespace {

class GoldenTest : public harness::HeadlessTest {
 protected:
  // A frame of grey with a square of another grey.
  static void Frame(int square, int grey) {
    ClearScreen();
    SetColor(100, 100, 100);
    DrawRect(0, 0, 1024, 768);
    SetColor(grey, grey, grey);
    DrawRect(200, 200, static_cast<float>(square), static_cast<float>(square));
    PresentFrame();
  }
};

TEST_F(GoldenTest, ToleratesSmallChangesAndCatchesRealOnes) {
  // An absolute path keeps the golden out of the source tree.
  std::string golden = (StartDir() / "golden" / "grey.png").string();
  Frame(0, 100);
  EXPECT_FALSE(harness::FrameMatchesGolden(golden)) << "a missing golden must fail";
  setenv("FROSTWICK_UPDATE_GOLDEN", "1", 1);
  EXPECT_TRUE(harness::FrameMatchesGolden(golden));
  unsetenv("FROSTWICK_UPDATE_GOLDEN");
  EXPECT_TRUE(std::filesystem::exists(golden));

  struct Case {
    int square, grey;
    bool matches;
  } cases[] = {
      {0, 100, true},      // the same frame
      {1024, 106, true},   // every pixel off by 6: inside the channel tolerance
      {1024, 112, false},  // every pixel off by 12
      {20, 255, true},     // 400 pixels: a tiny share of the frame
      {100, 255, false},   // 10000 pixels
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.square) + " " + std::to_string(c.grey));
    Frame(c.square, c.grey);
    EXPECT_EQ(static_cast<bool>(harness::FrameMatchesGolden(golden)), c.matches);
  }
  // A failed comparison leaves the actual frame beside the build.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(FROSTWICK_BINARY_DIR) /
                                      "golden_failures" / "grey.png"));
}

}  // namespace
