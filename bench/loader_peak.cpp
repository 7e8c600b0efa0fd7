// loader_peak.cpp - the most heap memory each loader holds at once while it
// decodes a "bomb": a small file that decodes to a great deal. The files are
// made here at run time from short generated streams (nothing large is kept
// in the repository). Counters per run: the file's size, the decoded size,
// the peak of heap memory above what was in use before the call, and the
// peak over the decoded size.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "hardening/bomb_files.h"
#include "platform/decode/audio_decode.h"
#include "platform/decode/png_codec.h"
#include "platform/platform.h"
#include "support/harness.h"

// Every heap block of the process goes through these, so the peak counts
// what libvorbis, libpng and SDL take as well as our own buffers.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
}

namespace {

std::atomic<std::int64_t> g_in_use{0};
std::atomic<std::int64_t> g_peak{0};

void Note(std::int64_t delta) {
  const std::int64_t now = g_in_use.fetch_add(delta) + delta;
  std::int64_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}

}  // namespace

extern "C" {
void* malloc(std::size_t n) {
  void* p = __libc_malloc(n);
  if (p) Note(static_cast<std::int64_t>(malloc_usable_size(p)));
  return p;
}
void* calloc(std::size_t n, std::size_t size) {
  void* p = __libc_calloc(n, size);
  if (p) Note(static_cast<std::int64_t>(malloc_usable_size(p)));
  return p;
}
void* realloc(void* old, std::size_t n) {
  const std::int64_t before = old ? static_cast<std::int64_t>(malloc_usable_size(old)) : 0;
  void* p = __libc_realloc(old, n);
  if (!p) return p;
  const std::int64_t after = static_cast<std::int64_t>(malloc_usable_size(p));
  if (p != old) {
    // Moved: both blocks were there at once.
    Note(after);
    Note(-before);
  } else {
    Note(after - before);
  }
  return p;
}
void free(void* p) {
  if (p) Note(-static_cast<std::int64_t>(malloc_usable_size(p)));
  __libc_free(p);
}
}

namespace {

constexpr double kMB = 1024.0 * 1024.0;

struct Peak {
  std::int64_t base = 0;
  void Start() {
    base = g_in_use.load();
    g_peak.store(base);
  }
  double Mb() const { return static_cast<double>(g_peak.load() - base) / kMB; }
};

void Report(benchmark::State& state, std::size_t file_bytes, double decoded_mb, double peak_mb) {
  state.counters["file_KB"] = static_cast<double>(file_bytes) / 1024.0;
  state.counters["decoded_MB"] = decoded_mb;
  state.counters["peak_MB"] = peak_mb;
  state.counters["peak_per_decoded"] = decoded_mb > 0 ? peak_mb / decoded_mb : 0.0;
}

void RunSound(benchmark::State& state, const std::vector<std::uint8_t>& file, bool ogg) {
  double peak = 0, decoded = 0;
  for (auto _ : state) {
    Peak p;
    p.Start();
    std::vector<std::int16_t> pcm;
    const bool ok =
        ogg ? DecodeOgg(file.data(), file.size(), pcm) : DecodeWav(file.data(), file.size(), pcm);
    benchmark::DoNotOptimize(ok);
    decoded = static_cast<double>(pcm.size() * sizeof(std::int16_t)) / kMB;
    peak = p.Mb();
  }
  Report(state, file.size(), decoded, peak);
}

// One 20 s link, made once: 8 kHz mono, or the game's own 44.1 kHz stereo.
const std::vector<std::uint8_t>& Link(bool stereo) {
  static const std::vector<std::uint8_t> mono = harness::MakeOgg(20000, 8000, 1);
  static const std::vector<std::uint8_t> full = harness::MakeOgg(20000, 44100, 2);
  return stereo ? full : mono;
}

// Chained OGG of `minutes`, honest about its length or claiming one second
// a link.
void BM_OggBomb(benchmark::State& state) {
  const int minutes = static_cast<int>(state.range(0));
  std::vector<std::uint8_t> link = Link(state.range(2) != 0);
  if (state.range(1) != 0) bombs::SetLastGranule(link, state.range(2) != 0 ? 44100 : 8000);
  RunSound(state, bombs::ChainCopies(link, minutes * 3), true);
}
BENCHMARK(BM_OggBomb)
    ->ArgNames({"minutes", "lies", "stereo44k"})
    ->Args({4, 0, 0})
    ->Args({4, 0, 1})
    ->Args({4, 1, 0})
    ->Args({10, 0, 0})
    ->Args({30, 0, 0})
    ->Args({30, 1, 0})
    ->Args({59, 0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// 8-bit mono WAV of `minutes` at `rate` Hz: at 8000 Hz 22 times smaller
// than what it decodes to, at 1 Hz a few hundred bytes for five minutes.
void BM_WavBomb(benchmark::State& state) {
  const int minutes = static_cast<int>(state.range(0));
  const int rate = static_cast<int>(state.range(1));
  RunSound(state, harness::MakeWav(minutes * 60000, rate, 1, 8), false);
}
BENCHMARK(BM_WavBomb)
    ->ArgNames({"minutes", "rate"})
    ->Args({4, 8000})
    ->Args({10, 8000})
    ->Args({5, 100})
    ->Args({5, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A one-colour square picture: a few hundred KB of file for 8192 x 8192,
// which claims 256 MB of pixels and is refused from its header, and the
// largest side taken, 4096 (64 MB). Decoding alone, and the whole load with
// its texture.
std::vector<std::uint8_t> PngBomb(int side) {
  harness::PngFixture picture;
  picture.width = side;
  picture.height = side;
  picture.colour_type = 0;
  picture.bit_depth = 1;
  picture.samples.assign(static_cast<std::size_t>(side) * side, 1);
  return harness::EncodePng(picture);
}

void BM_PngBomb(benchmark::State& state) {
  const std::vector<std::uint8_t> file = PngBomb(static_cast<int>(state.range(1)));
  const bool with_texture = state.range(0) != 0;
  UseHeadlessBackend();
  InitPlatform();
  if (with_texture) OpenScreen(1024, 768, 0, 60, 0);
  double peak = 0, decoded = 0;
  for (auto _ : state) {
    Peak p;
    p.Start();
    if (with_texture) {
      Image img = LoadImageFromMemory(file);
      benchmark::DoNotOptimize(img);
      decoded = img ? static_cast<double>(ImageWidth(img)) * ImageHeight(img) * 4 / kMB : 0;
      peak = p.Mb();
      FreeImage(img);
    } else {
      DecodedPng png;
      benchmark::DoNotOptimize(DecodePng(file.data(), file.size(), png));
      decoded = static_cast<double>(png.argb.size() * 4) / kMB;
      peak = p.Mb();
    }
  }
  if (with_texture) CloseScreen();
  ShutdownPlatform();
  Report(state, file.size(), decoded, peak);
}
BENCHMARK(BM_PngBomb)
    ->ArgNames({"texture", "side"})
    ->Args({0, 8192})
    ->Args({1, 8192})
    ->Args({0, 4096})
    ->Args({1, 4096})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
