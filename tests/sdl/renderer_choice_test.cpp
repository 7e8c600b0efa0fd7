// renderer_choice_test.cpp - which renderer draws the game, from the name
// the renderer probe reads in its child process: OpenGL on a graphics card
// (or when the name cannot be had), SDL's software renderer where OpenGL
// is itself a software rasteriser, and FROSTWICK_RENDERER over both.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/platform.h"
#include "platform/platform_state.h"
#include "sdl/x_fixture.h"

namespace {

std::string Llvmpipe() { return "llvmpipe (LLVM 15.0.6, 256 bits)"; }
std::string Softpipe() { return "softpipe"; }
std::string GeForce() { return "NVIDIA GeForce RTX 3060/PCIe/SSE2"; }
// A card whose driver names the LLVM it compiles shaders with.
std::string Radeon() { return "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)"; }
std::string Nothing() { return ""; }
// A display that takes the probe's window and never answers.
std::string Hangs() {
  for (;;) pause();
}

struct Case {
  const char* what;
  GlNameReader reader;  // nullptr: the probe asks this X server's OpenGL
  const char* forced;   // FROSTWICK_RENDERER, or "" for none
  const char* drawn_by;
};

const Case kCases[] = {
    {"llvmpipe", Llvmpipe, "", "software"},
    {"softpipe", Softpipe, "", "software"},
    {"a graphics card", GeForce, "", "opengl"},
    {"a card whose name has LLVM in it", Radeon, "", "opengl"},
    {"an empty answer", Nothing, "", "opengl"},
    {"a probe that never answers", Hangs, "", "opengl"},
    {"this X server's own OpenGL (Mesa's llvmpipe)", nullptr, "", "software"},
    {"a graphics card, software asked for", GeForce, "software", "software"},
    {"llvmpipe, OpenGL asked for", Llvmpipe, "opengl", "opengl"},
};

class SdlRendererChoiceTest : public xtest::XTest {};

TEST_F(SdlRendererChoiceTest, TheProbedNameChoosesTheRenderer) {
  ASSERT_TRUE(Start("software"));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Short enough for the test, far longer than a child that answers takes.
    SetRendererProbe(c.reader, 1500);
    Restart(c.forced);
    OpenScreen(1024, 768, 0, 60, 0);
    ASSERT_NE(g_platform.renderer, nullptr);
    EXPECT_EQ(RendererName(), c.drawn_by);
    EXPECT_EQ(g_platform.software, std::string(c.drawn_by) == "software");
    // Drawn and shown, whichever it is.
    SetColor(0, 200, 0);
    DrawRect(0, 0, 1024, 768);
    PresentFrame();
    xtest::Shot shot = WindowShot();
    ASSERT_EQ(shot.w, 1024);
    EXPECT_EQ(shot.At(500, 400), 0x00C800u);
    SetColor(255, 255, 255);
  }
}

}  // namespace
