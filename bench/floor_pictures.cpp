// floor_pictures.cpp - the same frame drawn by the game's platform layer on
// OpenGL and on SDL's software renderer (the one the game picks where OpenGL
// is a software rasteriser), read back from the back buffer and compared
// pixel by pixel. The frame holds what the title and play draw: the title
// background, its lights, a line of glyphs, 300 blended snowflakes of
// varying size and turn, a turned and smoothly enlarged player frame, a
// half-transparent and a turned rectangle.
// Run under xvfb-run (or on any display with OpenGL):
//   floor_pictures <res folder> [difference picture.png]
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/decode/png_codec.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

namespace {

std::vector<std::uint32_t> DrawFrame(const char* renderer, const std::string& res,
                                     std::string& name) {
  setenv("FROSTWICK_RENDERER", renderer, 1);
  UseSdlBackend();
  InitPlatform();
  OpenScreen(1024, 768, 0, 60, 0);
  std::vector<std::uint32_t> out;
  if (!g_platform.renderer) return out;
  SDL_RendererInfo info;
  name = SDL_GetRendererInfo(g_platform.renderer, &info) == 0 ? info.name : "?";
  Image back = LoadImage(res + "/gfx/titleback_y.png");
  Image lights = LoadImageStrip(res + "/gfx/titlelights.png", 572, 165, 0, 2);
  Image font = LoadImageStrip(res + "/fonts/32px.png", 32, 32, 0, 95);
  Image flakes = LoadImageStrip(res + "/gfx/flakes.png", 13, 13, 0, 2);
  Image player = LoadImageStrip(res + "/gfx/player.png", 48, 48, 0, 30);
  CentreImageHandle(flakes);
  CentreImageHandle(player);

  ClearScreen();
  SetBlend(BLEND_ALPHA);
  DrawImage(back, 0, -300);
  DrawImage(lights, 226, 40, 1);
  SetColor(120, 255, 120);
  const char* text = "Frostwick: start game";
  for (int i = 0; text[i]; ++i) DrawImage(font, 300.0f + i * 20.0f, 420, text[i] - 32);
  SetColor(255, 255, 255);
  std::srand(7);
  for (int i = 0; i < 300; ++i) {
    float s = 0.5f + static_cast<float>(std::rand() % 100) / 50.0f;
    SetTransform(static_cast<float>(std::rand() % 360), s, s);
    SetAlpha(0.3f + static_cast<float>(std::rand() % 70) / 100.0f);
    DrawImage(flakes, static_cast<float>(std::rand() % 1024), static_cast<float>(std::rand() % 768),
              std::rand() % 2);
  }
  SetAlpha(1);
  SetTransform(25, 3.5f, 3.5f);
  DrawImage(player, 520, 600, 4);
  SetTransform(0, 1, 1);
  SetColor(0, 0, 0);
  SetAlpha(0.5f);
  DrawRect(40, 660, 300, 80);
  SetColor(255, 80, 80);
  SetAlpha(1);
  SetRotation(30);
  DrawRect(800, 560, 120, 40);
  SetRotation(0);
  SetColor(255, 255, 255);

  out.resize(1024 * 768);
  if (SDL_RenderReadPixels(g_platform.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(),
                           1024 * 4) != 0) {
    out.clear();
  }
  ShutdownPlatform();
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <res folder> [difference picture.png]\n", argv[0]);
    return 2;
  }
  std::string res = argv[1];
  std::string gl_name, sw_name;
  std::vector<std::uint32_t> gl = DrawFrame("opengl", res, gl_name);
  std::vector<std::uint32_t> sw = DrawFrame("software", res, sw_name);
  if (gl.size() != sw.size() || gl.empty()) {
    std::fprintf(stderr, "could not read a frame back from both renderers\n");
    return 1;
  }
  long differ = 0, over8 = 0, over32 = 0;
  int largest = 0;
  double sum = 0;
  std::vector<std::uint32_t> diff(gl.size(), 0xFF000000u);
  for (std::size_t i = 0; i < gl.size(); ++i) {
    int worst = 0;
    for (int shift : {16, 8, 0}) {
      int a = static_cast<int>((gl[i] >> shift) & 255),
          b = static_cast<int>((sw[i] >> shift) & 255);
      worst = std::max(worst, std::abs(a - b));
      sum += std::abs(a - b);
    }
    largest = std::max(largest, worst);
    differ += worst > 0;
    over8 += worst > 8;
    over32 += worst > 32;
    std::uint32_t v = static_cast<std::uint32_t>(std::min(255, worst * 4));
    diff[i] = 0xFF000000u | (v << 16) | (v << 8) | v;
  }
  double n = static_cast<double>(gl.size());
  std::printf(
      "%s against %s, one 1024 x 768 frame: %.2f %% of pixels differ at all, %.3f %% by more "
      "than 8 of 255, %.4f %% by more than 32; largest difference %d; mean difference %.3f "
      "of 255 per channel\n",
      sw_name.c_str(), gl_name.c_str(), differ * 100.0 / n, over8 * 100.0 / n, over32 * 100.0 / n,
      largest, sum / (3 * n));
  if (argc > 2) EncodePngFile(argv[2], 1024, 768, diff);
  return 0;
}
