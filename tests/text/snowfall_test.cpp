// snowfall_test.cpp - spawning, moving, recycling and drawing the flakes.
#include "text/snowfall.h"

#include <gtest/gtest.h>

#include "app/resources.h"
#include "platform/platform.h"
#include "support/harness.h"

namespace {

// Follows the snowflakes from spawning to drawing. The flakes live in the global FlakeList and
// their picture in the global FlakesImage, so the fixture clears both around the tests. DrawFlakes
// moves the flakes as well as drawing them, and one test steps it by hand to find the exact point
// where a flake returns to the top. The last test loads a two-shape strip and reads the colours
// back from the frame.
class SnowfallTest : public harness::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitPlatform();
    OpenScreen(1024, 768, 0, 60, 0);
    // A fixed seed makes the random ranges below give the same flakes on each run.
    SeedRandom(1234);
    ClearFlakes();
  }
  void TearDown() override {
    ClearFlakes();
    FreeImage(FlakesImage);
    // Cleared so that the next test does not find a pointer to a freed image.
    FlakesImage = nullptr;
    HeadlessTest::TearDown();
  }
};

TEST_F(SnowfallTest, SpawnAppendsFlakesInTheirRanges) {
  SpawnFlakes(0, 2);
  SpawnFlakes(-5, 2);
  EXPECT_TRUE(FlakeList.empty());
  SpawnFlakes(300, 2);
  tFlake first = FlakeList.front();
  SpawnFlakes(30, 2);
  ASSERT_EQ(FlakeList.size(), 330u);
  EXPECT_EQ(FlakeList.front().x, first.x);  // appended, not rebuilt
  // Indexed by shape number, which starts at 1, so entry 0 stays unused.
  bool both_kinds[3] = {};
  for (const tFlake& f : FlakeList) {
    // Converting to int and back changes nothing when the start column is a whole number.
    EXPECT_EQ(f.x, static_cast<float>(static_cast<int>(f.x)));
    EXPECT_GE(f.x, 1.0f);
    EXPECT_LE(f.x, 1024.0f);
    EXPECT_GE(f.y, 1.0f);
    EXPECT_LE(f.y, 768.0f);
    EXPECT_GE(f.xs, -0.5f);
    EXPECT_LT(f.xs, 0.5f);
    EXPECT_GE(f.ys, 0.1f);
    EXPECT_LT(f.ys, 0.5f);
    ASSERT_GE(f.img, 1);
    ASSERT_LE(f.img, 2);
    both_kinds[f.img] = true;
    EXPECT_GE(f.angle, 1);
    EXPECT_LE(f.angle, 360);
  }
  EXPECT_TRUE(both_kinds[1] && both_kinds[2]);
  ClearFlakes();
  EXPECT_TRUE(FlakeList.empty());
}

TEST_F(SnowfallTest, FlakeIsRecycledOnlyOncePastTheMargin) {
  tFlake f;
  f.x = 2000.0f;  // far off to the side: never wrapped sideways
  f.y = 771.0f;
  f.xs = 3.0f;
  f.ys = 10.0f;
  f.img = 2;
  f.angle = 400;
  FlakeList.push_back(f);

  DrawFlakes();  // y = 781 = ScreenHeight + 13: stays
  // The reference is kept across the second draw, which relies on the flake being recycled in
  // place and not removed and added again.
  const tFlake& g = FlakeList.front();
  EXPECT_EQ(g.y, 781.0f);
  EXPECT_EQ(g.x, 2003.0f);
  EXPECT_EQ(g.xs, 3.0f);
  EXPECT_EQ(g.angle, 401);

  DrawFlakes();  // y = 791: recycled at the top
  // One flake height above the screen, so it drifts in from out of sight.
  EXPECT_EQ(g.y, -13.0f);
  EXPECT_GE(g.x, 1.0f);
  EXPECT_LE(g.x, 1024.0f);
  EXPECT_GE(g.xs, -0.5f);
  EXPECT_LT(g.xs, 0.5f);
  EXPECT_GE(g.ys, 0.1f);
  EXPECT_LT(g.ys, 0.5f);
  EXPECT_EQ(g.angle, 402);  // keeps turning
  EXPECT_EQ(FlakeList.size(), 1u);
}

TEST_F(SnowfallTest, DrawsItsShapeAtThreeQuartersAndResetsAlphaAndRotation) {
  // Shape 1 white, shape 2 red.
  std::vector<std::uint32_t> px(26 * 13);
  // The left 13 columns of each 26-pixel row are shape 1, the rest shape 2.
  for (int i = 0; i < 26 * 13; ++i) px[i] = (i % 26) < 13 ? 0xFFFFFFFFu : 0xFFFF0000u;
  harness::WriteFile("flakes.png", harness::EncodeArgbPng(26, 13, px));
  FlakesImage = LoadImageStrip("flakes.png", 13, 13, 0, 2);
  ASSERT_NE(FlakesImage, nullptr);

  DrawFlakes();  // empty list: only the resets
  EXPECT_EQ(GetDrawState().alpha, 1.0f);
  EXPECT_EQ(GetDrawState().rotation, 0.0f);

  for (int img : {1, 2}) {
    tFlake f;
    f.x = 100.0f * img;
    f.y = 300.0f;
    f.img = img;
    f.angle = -1;  // drawn at 0 degrees after its one-degree turn
    FlakeList.push_back(f);
  }
  // Values the draw has to replace, so the resets checked afterwards are not just defaults.
  SetAlpha(0.3f);
  SetRotation(45);
  DrawFlakes();
  EXPECT_EQ(GetDrawState().alpha, 1.0f);
  EXPECT_EQ(GetDrawState().rotation, 0.0f);
  PresentFrame();
  struct Case {
    int x;
    // 255 * 3 / 4 is about 191, or 0xBF. 106 and 206 lie inside the flakes at 100 and 200, while
    // 99 and 199 are just left of them and stay black.
    std::uint32_t rgb;  // three quarters of the shape over black
  } cases[] = {{106, 0xBFBFBF}, {206, 0xBF0000}, {99, 0}, {199, 0}};
  for (const Case& c : cases) {
    std::uint32_t p = headless::FramePixel(c.x, 306);
    // Channels are compared one at a time, so the tolerance of 2 applies to each and not to the
    // packed number.
    for (int shift : {16, 8, 0}) {
      EXPECT_NEAR(static_cast<int>((p >> shift) & 0xFF), static_cast<int>((c.rgb >> shift) & 0xFF),
                  2)
          << "x " << c.x;
    }
  }
}

}  // namespace
