// app_load_resources.cpp - how long loading every picture, font and sound of
// the start-up table takes (with its loading-bar frames), from the real res.
#include <benchmark/benchmark.h>

#include <string>

#include "app/embedded_pictures.h"
#include "app/resources.h"
#include "app/startup.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "text/bitmap_font.h"

namespace {

void BM_LoadStartUpResources(benchmark::State& state) {
  UseHeadlessBackend();
  InitPlatform();
  RegisterEmbeddedPictures();
  if (!ChangeDir(std::string(FROSTWICK_SOURCE_DIR) + "/res")) {
    state.SkipWithError("no res folder in the source tree");
    return;
  }
  OpenScreen(1024, 768, 0, 60, 0);
  SetBlend(BLEND_ALPHA);
  SetColourKey(255, 0, 255);
  for (auto _ : state) {
    LoadingBarWidth = 0;
    LoadResources();
    benchmark::DoNotOptimize(Font51);
    state.PauseTiming();
    ResetResourceGlobals();
    ResetFontGlobals();
    state.ResumeTiming();
  }
  ShutdownPlatform();
}
BENCHMARK(BM_LoadStartUpResources)->Unit(benchmark::kMillisecond);

}  // namespace
