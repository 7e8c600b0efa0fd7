// platform_frame.cpp - cost of a headless frame: clearing, drawing a board's
// worth of 48 x 48 cells and presenting, as the tests and tools run it.
#include <benchmark/benchmark.h>

#include "platform/platform.h"
#include "support/harness.h"

namespace {

void BM_HeadlessBoardFrame(benchmark::State& state) {
  UseHeadlessBackend();
  InitPlatform();
  std::vector<std::uint32_t> argb(48 * 48);
  // The unsigned product wraps modulo 2^32 and scatters neighbouring values. Shifting right by 8
  // leaves the colour bits and clears the top byte, so the OR makes each pixel opaque.
  for (int i = 0; i < 48 * 48; ++i)
    argb[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u) >> 8;
  Image tile = LoadImageFromMemory(harness::EncodeArgbPng(48, 48, argb));
  const int sprites = static_cast<int>(state.range(0));
  for (auto _ : state) {
    ClearScreen();
    SetBlend(BLEND_ALPHA);
    // Cells run along rows of 21 and wrap after 16 rows. Sprite 335 is column 20, row 15, drawn at
    // x = 968, y = 720.
    for (int i = 0; i < sprites; ++i)
      DrawImage(tile, static_cast<float>(8 + (i % 21) * 48),
                static_cast<float>((i / 21 % 16) * 48));
    PresentFrame();
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  ShutdownPlatform();
}

void BM_HeadlessScaledRotatedDraws(benchmark::State& state) {
  UseHeadlessBackend();
  InitPlatform();
  Image tile = LoadImageFromMemory(
      harness::EncodeArgbPng(48, 48, std::vector<std::uint32_t>(48 * 48, 0x80FFFFFFu)));
  CentreImageHandle(tile);
  float angle = 0;
  for (auto _ : state) {
    // The angle moves on by 7 for each draw, so successive draws differ. Nothing is presented
    // inside this loop.
    SetTransform(angle += 7, 1.5f, 1.5f);
    DrawImage(tile, 512, 384);
  }
  SetTransform(0, 1, 1);
  state.counters["draws/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  ShutdownPlatform();
}

// Zero sprites gives the bare cost of clearing and presenting; 336 is 21 x 16, one sprite per
// cell.
BENCHMARK(BM_HeadlessBoardFrame)->Arg(0)->Arg(336)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessScaledRotatedDraws);

}  // namespace
