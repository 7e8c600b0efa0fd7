// render_reset_test.cpp - after the renderer loses its textures (a lost
// device) or its render targets, the next frame looks exactly as it did
// before: every picture and strip, however it was loaded, is made again from
// what the platform keeps, and the back buffer is made again, black.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_state.h"
#include "support/harness.h"

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

class RenderResetTest : public harness::HeadlessTest {
 protected:
  void LoadPictures() {
    // Loaded before the window exists: its texture comes with its first draw.
    back_ = LoadImage("res\\gfx\\titleback_y.png");
    OpenScreen(1024, 768, 0, 60, 0);
    player_ = LoadImageStrip("res\\gfx\\player.png", 48, 48, 0, 30);
    // A font sheet whose pixels the game reads back keeps them; it must
    // come back all the same.
    font_ = LoadImageStrip("res\\fonts\\32px.png", 32, 32, 0, 95);
    ASSERT_TRUE(LockImage(font_, 33));
    UnlockImage(font_);
    // A keyed picture from memory, blocky, whose key changes after its load:
    // made again, it keeps the key it was loaded under (magenta, not black).
    SetColourKey(255, 0, 255);
    harness::PngFixture keyed{
        3,  2,     2,
        8,  false, {255, 0, 255, 0, 0, 0, 200, 40, 10, 10, 200, 40, 255, 0, 255, 40, 10, 200},
        {}, {}};
    keyed_ = LoadImageFromMemory(harness::EncodePng(keyed), IMAGE_MASKED);
    SetColourKey(0, 0, 0);
    ASSERT_TRUE(back_ && player_ && font_ && keyed_);
  }

  // One frame drawing each picture: opaque and copied, turned and smoothly
  // scaled, blended, and scaled without smoothing.
  std::vector<std::uint32_t> DrawScene() {
    ClearScreen();
    SetBlend(BLEND_ALPHA);
    DrawImage(back_, 0, -200);
    SetTransform(30, 2.5f, 2.5f);
    DrawImage(player_, 300, 300, 7);
    SetTransform(0, 1, 1);
    SetColor(255, 220, 120);
    DrawImage(font_, 700, 500, 33);
    SetColor(255, 255, 255);
    SetScale(40, 40);
    DrawImage(keyed_, 520, 560);
    SetScale(1, 1);
    PresentFrame();
    return headless::FramePixels();
  }

  Image back_ = nullptr, player_ = nullptr, font_ = nullptr, keyed_ = nullptr;
};

struct ResetCase {
  const char* name;
  bool device_lost;
};

class RenderResetCases : public RenderResetTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(RenderResetCases, NextFrameMatchesTheFrameBefore) {
  LoadPictures();
  std::vector<std::uint32_t> before = DrawScene();
  ASSERT_EQ(before.size(), 1024u * 768u);

  headless::SimulateRenderReset(GetParam().device_lost);
  PresentFrame();  // the reset arrives with this frame's events

  // The back buffer made again holds nothing of what the lost one held.
  PresentFrame();
  std::vector<std::uint32_t> empty = headless::FramePixels();
  int stale = 0;
  for (std::uint32_t p : empty) stale += p != kBlack;
  EXPECT_EQ(stale, 0) << "pixels of the lost back buffer shown after the reset";

  std::vector<std::uint32_t> after = DrawScene();
  ASSERT_EQ(after.size(), before.size());
  int differ = 0, first = -1;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] != after[i]) {
      if (first < 0) first = static_cast<int>(i);
      ++differ;
    }
  }
  EXPECT_EQ(differ, 0) << "first difference at (" << first % 1024 << ", " << first / 1024
                       << "): " << std::hex << (first >= 0 ? before[first] : 0u) << " before, "
                       << (first >= 0 ? after[first] : 0u) << " after";
}

INSTANTIATE_TEST_SUITE_P(Resets, RenderResetCases,
                         ::testing::Values(ResetCase{"DeviceLost", true},
                                           ResetCase{"TargetsLost", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reading pixels back works on a picture that gave its own copy to the
// texture, and goes on working across a reset.
TEST_F(RenderResetTest, PixelsReadBackAfterTheTextureWasMade) {
  OpenScreen(1024, 768, 0, 60, 0);
  Image img = LoadImageFromMemory(harness::EncodeArgbPng(2, 1, {0xFF102030u, 0x80405060u}));
  ASSERT_NE(img, nullptr);
  DrawImage(img, 0, 0);
  headless::SimulateRenderReset(true);
  PresentFrame();
  ASSERT_TRUE(LockImage(img, 0));
  EXPECT_EQ(ReadPixel(0, 0), 0xFF102030u);
  EXPECT_EQ(ReadPixel(1, 0), 0x80405060u);
  UnlockImage(img);
}

// Software OpenGL is told by its renderer string, whatever the case or the
// text around the name; real GPUs and an unreadable string keep OpenGL.
TEST(RendererChoice, SoftwareRasterisersToldByName) {
  struct {
    const char* gl_renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"Gallium 0.4 on softpipe", true},
      {"Mesa DRI swrast", true},
      {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsSoftwareRasteriser(c.gl_renderer), c.software) << c.gl_renderer;
}

}  // namespace
