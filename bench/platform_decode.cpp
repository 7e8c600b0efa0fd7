// platform_decode.cpp - decoding speed of pictures (megapixels per second)
// and of OGG music (seconds of audio per second), on the game's own files
// when they are there and on generated ones in any case.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/decode/audio_decode.h"
#include "platform/decode/png_codec.h"
#include "platform/platform.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

// The biggest file of a kind in a res folder, or "" when there is none.
std::string Largest(const char* folder, const char* ext) {
  fs::path dir = fs::path(FROSTWICK_SOURCE_DIR) / "res" / folder;
  std::string best;
  std::uintmax_t best_size = 0;
  std::error_code ec;
  // With the error code, a missing folder gives an empty listing instead of an exception, so the
  // loop is skipped and "" comes back.
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    // The size must be strictly greater, starting from 0: an empty file is not picked, and of two
    // equally big files the first one listed stays.
    if (e.path().extension() == ext && e.file_size() > best_size) {
      best_size = e.file_size();
      best = e.path().string();
    }
  }
  return best;
}

std::vector<std::uint8_t> GeneratedPicture() {
  // A 1024 x 768 picture with gradients and noise, so it does not compress
  // to nothing.
  std::vector<std::uint32_t> argb(1024 * 768);
  // The fixed seed gives the same noise, and so the same pixels to encode, on every run.
  std::uint32_t seed = 1;
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) {
      seed = seed * 1664525u + 1013904223u;
      // The top four bits give noise from 0 to 15. The first step makes the seed 1015568748, so
      // pixel (0, 0) gets noise 3 and the colour 0xFF030003.
      std::uint32_t noise = seed >> 28;
      argb[y * 1024 + x] = 0xFF000000u | ((x / 4 + noise) & 255) << 16 | ((y / 3) & 255) << 8 |
                           ((x + y + noise) & 255);
    }
  }
  return harness::EncodeArgbPng(1024, 768, argb);
}

void DecodePicture(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
  UseHeadlessBackend();
  DecodedPng probe;
  // An untimed trial decode supplies the picture's size and keeps undecodable bytes out of the
  // loop, which does not check its result.
  if (!DecodePng(bytes.data(), bytes.size(), probe)) {
    state.SkipWithError("picture does not decode");
    return;
  }
  for (auto _ : state) {
    Image img = LoadImageFromMemory(bytes);
    benchmark::DoNotOptimize(img);
    // Freed in each pass so that images do not pile up; the time this takes is part of the result.
    FreeImage(img);
  }
  double pixels = static_cast<double>(probe.width) * probe.height;
  // kIsRate divides the total by the elapsed time: 100 passes over 1024 x 768 make 78.6
  // megapixels, which in half a second gives about 157.
  state.counters["Mpixel/s"] = benchmark::Counter(
      pixels * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

void DecodeMusic(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
  std::vector<std::int16_t> pcm;
  if (!DecodeOgg(bytes.data(), bytes.size(), pcm)) {
    state.SkipWithError("music does not decode");
    return;
  }
  // The vector counts the samples of all channels together: with two channels, 88200 samples are
  // one second at a rate of 44100.
  double seconds = static_cast<double>(pcm.size() / kPcmChannels) / kPcmRate;
  for (auto _ : state) {
    DecodeOgg(bytes.data(), bytes.size(), pcm);
    benchmark::DoNotOptimize(pcm.data());
  }
  state.counters["audio_s/s"] = benchmark::Counter(
      seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DecodeGameFilePicture(benchmark::State& state) {
  std::string file = Largest("gfx", ".png");
  if (file.empty()) {
    state.SkipWithError("no picture in res/gfx");
    return;
  }
  state.SetLabel(fs::path(file).filename().string());
  DecodePicture(state, harness::ReadFileBytes(file));
}

void BM_DecodeGeneratedPicture(benchmark::State& state) {
  // Static because the library may call this function several times while it settles the iteration
  // count; the picture is then built once, outside the timed loop.
  static const std::vector<std::uint8_t> bytes = GeneratedPicture();
  DecodePicture(state, bytes);
}

void BM_DecodeGameFileMusic(benchmark::State& state) {
  std::string file = Largest("sfx", ".ogg");
  if (file.empty()) {
    state.SkipWithError("no music in res/sfx");
    return;
  }
  state.SetLabel(fs::path(file).filename().string());
  DecodeMusic(state, harness::ReadFileBytes(file));
}

void BM_DecodeGeneratedMusic(benchmark::State& state) {
  static const std::vector<std::uint8_t> bytes = harness::MakeOgg(10000, 44100, 2);
  DecodeMusic(state, bytes);
}

BENCHMARK(BM_DecodeGameFilePicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeGeneratedPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeGameFileMusic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeGeneratedMusic)->Unit(benchmark::kMillisecond);

}  // namespace
