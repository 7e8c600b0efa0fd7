// frames_screens.cpp - what one frame of each screen costs on the headless
// backend (SDL's software renderer drawing into memory), against a floor:
// the very same sprites drawn by a bare SDL_RenderCopyEx loop. Also the time
// from start-up to the title screen's first frame (the logo and loading-bar
// waits run on the virtual clock, so they cost nothing here) and the peak
// resident memory.
//
// The drawing calls of the game's library are wrapped at link time
// (-Wl,--wrap): during a capture pass every sprite, fill and clear that goes
// into the back buffer is written down with its texture state, and the floor
// benchmark replays exactly that list. Timed passes run with the log off.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/resources.h"
#include "app/startup.h"
#include "draw_replay.h"
#include "frontend/title_screen.h"
#include "game/board.h"
#include "game/level_file.h"
#include "game/play_loop.h"
#include "game/play_state.h"
#include "objects/game_object.h"
#include "objects/player.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "text/snowfall.h"

// ---------------------------------------------------------------------------
// The draw log
// ---------------------------------------------------------------------------
namespace {

bool g_capturing = false;
SDL_Renderer* g_renderer = nullptr;  // the renderer the game draws with
std::vector<DrawCall>* g_log = nullptr;

bool IntoBackBuffer(SDL_Renderer* r) {
  g_renderer = r;
  return SDL_GetRenderTarget(r) != nullptr;
}

}  // namespace

extern "C" {
int __wrap_SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src,
                             const SDL_FRect* dst, double angle, const SDL_FPoint* centre,
                             SDL_RendererFlip flip) {
  if (g_capturing && g_log && IntoBackBuffer(r) && src && dst && centre) {
    DrawCall c{DrawCall::kCopy,   t, *src, *dst, angle, *centre, flip, 0, 0, 0, 0,
               SDL_BLENDMODE_NONE};
    SDL_GetTextureColorMod(t, &c.r, &c.g, &c.b);
    SDL_GetTextureAlphaMod(t, &c.a);
    SDL_GetTextureBlendMode(t, &c.blend);
    g_log->push_back(c);
  }
  return __real_SDL_RenderCopyExF(r, t, src, dst, angle, centre, flip);
}

int __wrap_SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
  if (g_capturing && g_log && IntoBackBuffer(r) && rect) {
    DrawCall c{DrawCall::kFill, nullptr, {}, *rect, 0, {},
               SDL_FLIP_NONE,   0,       0,  0,     0, SDL_BLENDMODE_NONE};
    SDL_GetRenderDrawColor(r, &c.r, &c.g, &c.b, &c.a);
    SDL_GetRenderDrawBlendMode(r, &c.blend);
    g_log->push_back(c);
  }
  return __real_SDL_RenderFillRectF(r, rect);
}

int __wrap_SDL_RenderClear(SDL_Renderer* r) {
  if (g_capturing && g_log && IntoBackBuffer(r)) {
    DrawCall c{DrawCall::kClear, nullptr, {}, {}, 0,   {},
               SDL_FLIP_NONE,    0,       0,  0,  255, SDL_BLENDMODE_NONE};
    SDL_GetRenderDrawColor(r, &c.r, &c.g, &c.b, &c.a);
    g_log->push_back(c);
  }
  return __real_SDL_RenderClear(r);
}
}

namespace {

// The floor: one frame's calls straight into SDL, nothing else.
void Replay(SDL_Renderer* r, const std::vector<DrawCall>& frame) {
  ReplayDrawCalls(r, frame);
  // The renderer queues its work; the game's frame pays for running the
  // queue when the present switches targets, so the floor pays for it here.
  SDL_RenderFlush(r);
}

// ---------------------------------------------------------------------------
// The game, set up once: a start folder whose res links the real data, with a
// level file of its own that fills every cell of the board.
// ---------------------------------------------------------------------------
namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

void WriteFullBoardLevel(const fs::path& file) {
  std::vector<std::uint8_t> bytes;
  auto put_int = [&](std::int32_t v) {
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
  };
  static const int kPattern[] = {1, 7, 12, 23, 34, 45, 52, 60, 71, 88, 114, 117, 91, 98, 5, 40};
  for (int r = 1; r <= 16; ++r) {
    for (int c = 1; c <= 21; ++c) {
      int code = kPattern[(c * 7 + r * 3) % 16];
      if (r == 8 && c == 10) code = TileStartRight;  // the player, on solid ground
      if (r == 9 && c == 10) code = 1;
      if (r == 2 && c == 20) code = TileExit;  // the exit
      put_int(code);
    }
  }
  bytes.push_back(0);  // background 1
  put_int(0);          // no hints
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

fs::path g_start_dir;
bool g_started = false;

fs::path MakeStartFolder() {
  fs::path dir = fs::temp_directory_path() / ("frostwick-bench-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "res" / "bin");
  fs::path source = fs::path(FROSTWICK_SOURCE_DIR) / "res";
  for (const auto& e : fs::directory_iterator(source)) {
    if (e.path().filename() == "bin") continue;
    fs::create_directory_symlink(e.path(), dir / "res" / e.path().filename());
  }
  for (const auto& e : fs::directory_iterator(source / "bin")) {
    if (e.path().extension() == ".lev")
      fs::copy(e.path(), dir / "res" / "bin" / e.path().filename());
  }
  WriteFullBoardLevel(dir / "res" / "bin" / "MPEASY-001.lev");
  return dir;
}

// Runs `body` on the headless backend until `on_frame` returns false.
void RunUntil(const std::function<void()>& body, const std::function<bool(long)>& on_frame) {
  headless::SetFrameCallback([&](long frame) {
    if (!on_frame(frame)) headless::EndRun(0);
  });
  try {
    body();
  } catch (const headless::RunEnded&) {
  }
  headless::SetFrameCallback(nullptr);
}

void EnsureStarted() {
  if (g_started) return;
  g_started = true;
  g_start_dir = MakeStartFolder();
  fs::current_path(g_start_dir);
  UseHeadlessBackend();
  ResetAllGlobals();
  StartUp();
  ClearFlakes();
  SpawnFlakes(300, 2);
}

void Tap(int key) {
  headless::PressKey(key);
  headless::ReleaseKey(key);
}

// Puts the standing player on the exit cell, so its own step ends the level.
bool JumpToExit() {
  for (const auto& object : ObjectList) {
    auto* p = dynamic_cast<Player*>(object.get());
    if (p == nullptr || p->state != PlayerStanding) continue;
    for (int r = 1; r <= BoardRows; ++r) {
      for (int c = 1; c <= BoardColumns; ++c) {
        if (TileGrid[c][r] != TileExit) continue;
        p->x = p->dx = CellToX(c);
        p->y = p->dy = CellToY(r);
        p->xmove = p->ymove = 0;
        p->state = PlayerStepping;
        return true;
      }
    }
  }
  return false;
}

// A screen, brought to the moment worth measuring. `ready` is asked every
// frame until it says yes; from then on frames are measured.
struct Scene {
  std::function<void()> body;
  std::function<bool(long frame)> ready;
};

Scene TitleMenuScene() {
  return {[] { TitleScreen(); }, [](long frame) { return frame > 240; }};
}

Scene OptionsScene() {
  auto start = std::make_shared<long>(-1);
  return {[] { TitleScreen(); },
          [start](long frame) {
            if (*start < 0) *start = frame;
            long f = frame - *start;
            if (f >= 240 && f < 240 + 4 * 9 && (f - 240) % 9 == 0) Tap(KEY_DOWN);
            if (f == 240 + 4 * 9 + 3) Tap(KEY_SPACE);
            return f > 240 + 4 * 9 + 30;
          }};
}

Scene PlayBoardScene() {
  return {[] {
            LevelIndex = 1;
            Difficulty = DifficultyEasy;
            PlayLoop();
          },
          [](long) { return SceneAlpha >= 1.0f; }};
}

Scene LevelCompleteScene() {
  return {[] {
            LevelIndex = 1;
            Difficulty = DifficultyEasy;
            PlayLoop();
          },
          [](long) {
            if (PlayState == PlayStatePlaying && SceneAlpha >= 1.0f) JumpToExit();
            return PlayState == PlayStateLevelComplete && BoardCollapsing == 1;
          }};
}

struct Measured {
  double frame_ns = 0;  // mean interval between presents while measuring
  std::vector<std::vector<DrawCall>> frames;
};
std::map<std::string, Measured> g_measured;
double g_present_ns = 0;

// Times `frames` frames of the scene (present included), then runs the same
// scene again from the same seed and writes down its drawing calls.
void MeasureScene(benchmark::State& state, const std::string& name, Scene (*make_scene)()) {
  EnsureStarted();
  Measured& m = g_measured[name];
  Scene scene = make_scene();
  SeedRandom(7);
  bool measuring = false;
  Clock::time_point last;
  double total_ns = 0;
  long counted = 0;
  RunUntil(scene.body, [&](long frame) {
    if (!measuring) {
      measuring = scene.ready(frame);
      if (!measuring) return true;
      last = Clock::now();
      return state.KeepRunning();
    }
    Clock::time_point now = Clock::now();
    total_ns += std::chrono::duration<double, std::nano>(now - last).count();
    ++counted;
    last = now;
    return state.KeepRunning();
  });
  m.frame_ns = counted > 0 ? total_ns / counted : 0;

  // The capture pass: as many frames, the log on.
  scene = make_scene();
  SeedRandom(7);
  measuring = false;
  m.frames.clear();
  long target = counted;
  std::vector<DrawCall> current;
  g_log = &current;
  RunUntil(scene.body, [&](long frame) {
    if (!measuring) {
      measuring = scene.ready(frame);
      g_capturing = measuring;
      current.clear();
      return true;
    }
    m.frames.push_back(current);
    current.clear();
    return static_cast<long>(m.frames.size()) < target;
  });
  g_capturing = false;
  g_log = nullptr;
  std::size_t calls = 0;
  for (const auto& f : m.frames) calls += f.size();
  state.counters["draws_per_frame"] =
      m.frames.empty() ? 0.0 : double(calls) / double(m.frames.size());
  state.counters["own_work_us"] = (m.frame_ns - g_present_ns) / 1000.0;
}

// Replays every captured frame of a screen (one iteration is the whole
// run of frames) and reports how our own frame work compares with it.
void MeasureFloor(benchmark::State& state, const std::string& name) {
  Measured& m = g_measured[name];
  if (m.frames.empty() || g_renderer == nullptr) {
    state.SkipWithError("the screen was not measured first");
    return;
  }
  double total_ns = 0;
  long counted = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    for (const auto& frame : m.frames) Replay(g_renderer, frame);
    total_ns += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    counted += static_cast<long>(m.frames.size());
  }
  double floor_ns = total_ns / double(counted);
  state.counters["floor_per_frame_us"] = floor_ns / 1000.0;
  state.counters["ours_own_work_us"] = (m.frame_ns - g_present_ns) / 1000.0;
  state.counters["ratio"] = (m.frame_ns - g_present_ns) / floor_ns;
}

void BM_Present(benchmark::State& state) {
  EnsureStarted();
  double total_ns = 0;
  long counted = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    PresentFrame(-1);
    total_ns += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    ++counted;
  }
  g_present_ns = total_ns / double(counted);
}

void BM_TitleMenuFrame(benchmark::State& state) { MeasureScene(state, "title", TitleMenuScene); }
void BM_TitleMenuFloor(benchmark::State& state) { MeasureFloor(state, "title"); }
void BM_OptionsFrame(benchmark::State& state) { MeasureScene(state, "options", OptionsScene); }
void BM_OptionsFloor(benchmark::State& state) { MeasureFloor(state, "options"); }
void BM_PlayBoardFrame(benchmark::State& state) { MeasureScene(state, "play", PlayBoardScene); }
void BM_PlayBoardFloor(benchmark::State& state) { MeasureFloor(state, "play"); }
void BM_LevelCompleteFrame(benchmark::State& state) {
  MeasureScene(state, "complete", LevelCompleteScene);
}
void BM_LevelCompleteFloor(benchmark::State& state) { MeasureFloor(state, "complete"); }

// Real time from the program's entry to the first present of the title
// screen: 289 logo frames and 71 loading-bar frames come first, and the
// snow is spawned between the last of them and the title's first frame.
double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_StartToFirstTitleFrame(benchmark::State& state) {
  EnsureStarted();
  bool failed = false;
  double first_logo_ms = 0, logos_ms = 0, loading_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (failed) {
      state.ResumeTiming();
      continue;
    }
    ShutdownPlatform();
    fs::current_path(g_start_dir);
    ResetAllGlobals();
    UseHeadlessBackend();
    bool flakes_before = true, flakes_at = false;
    state.ResumeTiming();
    Clock::time_point start = Clock::now();
    RunUntil([] { RunProgram(); },
             [&](long frame) {
               if (frame == 1) first_logo_ms += Ms(start, Clock::now());
               if (frame == 289) logos_ms += Ms(start, Clock::now());
               if (frame == 360) loading_ms += Ms(start, Clock::now());
               if (frame == 360) flakes_before = !FlakeList.empty();
               if (frame < 361) return true;
               flakes_at = !FlakeList.empty();
               return false;
             });
    if (flakes_before || !flakes_at) {
      failed = true;
      state.SkipWithError("frame 361 is not the title's first frame");
    }
  }
  double runs = double(state.iterations());
  state.counters["to_first_logo_frame_ms"] = first_logo_ms / runs;
  state.counters["to_last_logo_frame_ms"] = logos_ms / runs;
  state.counters["to_last_loading_frame_ms"] = loading_ms / runs;
  // Leave the game as the screen benchmarks expect it.
  ClearFlakes();
  SpawnFlakes(300, 2);
}

void BM_PeakResidentMemory(benchmark::State& state) {
  EnsureStarted();
  for (auto _ : state) benchmark::DoNotOptimize(FlakeList.size());
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mib"] = double(usage.ru_maxrss) / 1024.0;
}

BENCHMARK(BM_Present)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_TitleMenuFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_TitleMenuFloor)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OptionsFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_OptionsFloor)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PlayBoardFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_PlayBoardFloor)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LevelCompleteFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_LevelCompleteFloor)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_StartToFirstTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PeakResidentMemory)->Iterations(1);

}  // namespace
