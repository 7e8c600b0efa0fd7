// frames_pacing.cpp - runs the real game on the SDL backend (a window; under
// xvfb-run that is Mesa's software OpenGL) and measures, from inside its own
// presents:
//   - the cost of a frame's own work (everything but the present, and not
//     the sleeps that pace it) and of the present, on the title menu with
//     300 flakes, the options menu, play and the level-complete break-up;
//   - the time from a key's event to the present of the first frame that
//     reacts to it, over 100 presses of Down on the main menu (the frame
//     that moves the selection also sparks a burst of particles);
//   - the intervals between presented frames over 60 seconds of play.
// SDL_RenderPresent, SDL_SetRenderTarget, SDL_Delay and the drawing calls of
// the game's library are wrapped at link time (the drawing calls to capture
// the break-up's frames for a bare-SDL floor, drawn again at the end); key events come from a
// helper thread through SDL_PushEvent, at times unrelated to the frames, as a player's would.
//   frames_pacing <start folder holding res> <report file>
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/resources.h"
#include "app/startup.h"
#include "draw_replay.h"
#include "game/board.h"
#include "game/level_file.h"
#include "game/play_state.h"
#include "objects/game_object.h"
#include "objects/particles.h"
#include "objects/player.h"
#include "platform/platform.h"
#include "text/snowfall.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// --- what the wrappers see --------------------------------------------------
Clock::time_point g_start;
Clock::time_point g_present_begin, g_last_present_end;
double g_slept_ms = 0;  // sleeping since the last present ended
bool g_have_present = false;

// --- keys from the helper thread ----------------------------------------------
struct KeyPush {
  double at_ms;  // since g_start
  int sdl_key;
  bool down;
};
std::mutex g_keys_mutex;
std::deque<KeyPush> g_keys;
std::atomic<bool> g_done{false};
std::atomic<double> g_last_down_ms{-1.0};  // when the last Down went in

void PushLater(double at_ms, int sdl_key, bool down) {
  std::lock_guard<std::mutex> lock(g_keys_mutex);
  g_keys.push_back({at_ms, sdl_key, down});
}

void KeyThread() {
  while (!g_done) {
    KeyPush next{};
    bool have = false;
    {
      std::lock_guard<std::mutex> lock(g_keys_mutex);
      if (!g_keys.empty() && g_keys.front().at_ms <= MsSince(g_start, Clock::now())) {
        next = g_keys.front();
        g_keys.pop_front();
        have = true;
      }
    }
    if (!have) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      continue;
    }
    SDL_Event e{};
    e.type = next.down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = next.down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = next.sdl_key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(next.sdl_key);
    e.key.timestamp = SDL_GetTicks();
    if (next.down && next.sdl_key == SDLK_DOWN) g_last_down_ms = MsSince(g_start, Clock::now());
    SDL_PushEvent(&e);
  }
}

// --- the draw log of the floor ------------------------------------------------
// While capturing, every sprite, fill and clear drawn into the back buffer is
// written down with its texture state, so the same frames can be drawn again
// by a bare loop of SDL calls: the floor.
bool g_capturing = false;
std::vector<DrawCall> g_current;
std::vector<std::vector<DrawCall>> g_captured;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_back_buffer = nullptr;

// --- figures ----------------------------------------------------------------
struct FrameCost {
  std::vector<double> work_ms, present_ms;
};
FrameCost g_title, g_options, g_play, g_complete;
std::vector<double> g_latency_ms;
int g_latency_missed = 0;
std::vector<double> g_play_intervals_ms;

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  std::size_t i = static_cast<std::size_t>(p * double(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

double Mean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return v.empty() ? 0 : s / double(v.size());
}

std::string CostLine(const char* name, const FrameCost& c) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(2);
  out << name << ": " << c.work_ms.size() << " frames, own work mean " << Mean(c.work_ms)
      << " ms (p99 " << Percentile(c.work_ms, 0.99) << "), present mean " << Mean(c.present_ms)
      << " ms (p99 " << Percentile(c.present_ms, 0.99) << ")\n";
  return out.str();
}

std::string g_report_path;

}  // namespace

extern "C" {
void __real_SDL_RenderPresent(SDL_Renderer*);
int __real_SDL_SetRenderTarget(SDL_Renderer*, SDL_Texture*);
}

namespace {

// One captured frame through bare SDL calls; with `present`, followed by
// the same copy to the window and present the game's frame makes.
void ReplayFrame(const std::vector<DrawCall>& frame, bool present) {
  SDL_Renderer* r = g_renderer;
  ReplayDrawCalls(r, frame);
  if (!present) {
    SDL_RenderFlush(r);
    return;
  }
  int w = 1024, h = 768;
  __real_SDL_SetRenderTarget(r, nullptr);
  SDL_GetRendererOutputSize(r, &w, &h);
  int x, y, lw, lh;
  LetterboxRect(w, h, x, y, lw, lh);
  SDL_Rect dst{x, y, lw, lh};
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  __real_SDL_RenderClear(r);
  SDL_RenderCopy(r, g_back_buffer, nullptr, &dst);
  __real_SDL_RenderPresent(r);
  __real_SDL_SetRenderTarget(r, g_back_buffer);
}

// Mean ms per frame of drawing every captured frame again.
double FloorMs(bool present) {
  if (g_captured.empty() || g_renderer == nullptr || g_back_buffer == nullptr) return 0;
  Clock::time_point a = Clock::now();
  for (const auto& frame : g_captured) ReplayFrame(frame, present);
  return MsSince(a, Clock::now()) / double(g_captured.size());
}

[[noreturn]] void Finish() {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(2);
  const char* driver = "";
  if (SDL_Renderer* r = SDL_GetRenderer(SDL_GL_GetCurrentWindow())) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0) driver = info.name;
  }
  const char* gl = "";
  if (auto get_string = reinterpret_cast<const unsigned char* (*)(unsigned)>(
          SDL_GL_GetProcAddress("glGetString"))) {
    const unsigned char* s = get_string(0x1F01);  // GL_RENDERER
    if (s) gl = reinterpret_cast<const char*>(s);
  }
  out << "renderer: " << driver << " (" << gl << ")\n";
  out << CostLine("title menu, 300 flakes", g_title) << CostLine("options menu", g_options)
      << CostLine("play", g_play) << CostLine("level-complete break-up", g_complete);
  if (!g_captured.empty()) {
    double floor_queue = FloorMs(false), floor_frame = FloorMs(true);
    double ours_frame = Mean(g_complete.work_ms) + Mean(g_complete.present_ms);
    out << "break-up floor (the same " << g_captured.size()
        << " frames by bare SDL calls): " << floor_queue << " ms without the present (ours "
        << Mean(g_complete.work_ms) << "), " << floor_frame << " ms with the same present (ours "
        << ours_frame << ", ratio " << ours_frame / floor_frame << ")\n";
  }
  long missed = 0;
  double longest = 0;
  for (double i : g_play_intervals_ms) {
    longest = std::max(longest, i);
    // A frame is missed when an interval holds room for another whole frame.
    if (i > 1000.0 / 60.0 * 1.5) missed += static_cast<long>(i / (1000.0 / 60.0) + 0.5) - 1;
  }
  out << "frame intervals over " << g_play_intervals_ms.size() << " frames of play: median "
      << Percentile(g_play_intervals_ms, 0.5) << " ms, p99 "
      << Percentile(g_play_intervals_ms, 0.99) << " ms, longest " << longest
      << " ms, frames missed " << missed << "\n";
  out << "key to screen over " << g_latency_ms.size() << " presses: median "
      << Percentile(g_latency_ms, 0.5) << " ms, worst "
      << (g_latency_ms.empty() ? 0.0 : *std::max_element(g_latency_ms.begin(), g_latency_ms.end()))
      << " ms, presses with no reaction seen " << g_latency_missed << "\n";
  std::ofstream(g_report_path) << out.str();
  std::fputs(out.str().c_str(), stdout);
  std::fflush(stdout);
  g_done = true;
  _exit(0);
}

// --- the tour -----------------------------------------------------------------
enum class Phase {
  kStarting,
  kIntro,
  kTitle,
  kLatency,
  kToOptions,
  kOptions,
  kToPlay,
  kPlay,
  kComplete,
  kNextLevel,
  kCapture
};
Phase g_phase = Phase::kStarting;
long g_phase_frames = 0;
double g_phase_start_ms = 0;
std::mt19937 g_rng(1218);
int g_presses = 0;
double g_press_at = -1;  // when the pending Down is due to go in
std::size_t g_particles_before = 0;
double g_next_walk_ms = 0;
bool g_next_attempt_seen = false;

void Enter(Phase p, double now_ms) {
  g_phase = p;
  g_phase_frames = 0;
  g_phase_start_ms = now_ms;
}

void Tap(double at_ms, int key) {
  PushLater(at_ms, key, true);
  PushLater(at_ms + 45, key, false);
}

void ScheduleDown(double now_ms) {
  g_press_at = now_ms + std::uniform_real_distribution<double>(220.0, 420.0)(g_rng);
  g_last_down_ms = -1.0;
  Tap(g_press_at, SDLK_DOWN);
}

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

// Called after every present with the frame's own work and the present.
void OnPresent(double now_ms, double work_ms, double present_ms, double interval_ms) {
  ++g_phase_frames;
  auto record = [&](FrameCost& c) {
    c.work_ms.push_back(work_ms);
    c.present_ms.push_back(present_ms);
  };
  switch (g_phase) {
    case Phase::kStarting:
      // The snow is spawned right before the title's first frame.
      if (LoadingBarWidth == 523 && !FlakeList.empty()) {
        ClearFlakes();
        SpawnFlakes(300, 2);
        Enter(Phase::kIntro, now_ms);
      }
      break;
    case Phase::kIntro:
      if (g_phase_frames >= 240) Enter(Phase::kTitle, now_ms);
      break;
    case Phase::kTitle:
      record(g_title);
      if (g_phase_frames >= 300) {
        Enter(Phase::kLatency, now_ms);
        g_particles_before = ParticleList.size();
        ScheduleDown(now_ms);
      }
      break;
    case Phase::kLatency: {
      double down_at = g_last_down_ms;
      if (down_at >= 0 && ParticleList.size() > g_particles_before) {
        g_latency_ms.push_back(now_ms - down_at);
        ++g_presses;
        if (g_presses >= 100) {
          // Selection 100 mod 7 = 2: two more Downs reach the options.
          Tap(now_ms + 400, SDLK_DOWN);
          Tap(now_ms + 800, SDLK_DOWN);
          Tap(now_ms + 1200, SDLK_SPACE);
          Enter(Phase::kToOptions, now_ms);
        } else {
          ScheduleDown(now_ms);
        }
      } else if (down_at >= 0 && now_ms - down_at > 500) {
        ++g_latency_missed;
        ++g_presses;
        ScheduleDown(now_ms);
      }
      g_particles_before = ParticleList.size();
      break;
    }
    case Phase::kToOptions:
      if (now_ms - g_phase_start_ms > 1600) Enter(Phase::kOptions, now_ms);
      break;
    case Phase::kOptions:
      record(g_options);
      if (g_phase_frames >= 300) {
        // Back to the menu (item 4), down to item 0, start a game.
        Tap(now_ms + 100, SDLK_ESCAPE);
        Tap(now_ms + 500, SDLK_DOWN);
        Tap(now_ms + 900, SDLK_DOWN);
        Tap(now_ms + 1300, SDLK_DOWN);
        Tap(now_ms + 1700, SDLK_SPACE);
        Tap(now_ms + 2300, SDLK_SPACE);
        Enter(Phase::kToPlay, now_ms);
      }
      break;
    case Phase::kToPlay:
      if (!ObjectList.empty() && PlayState == PlayStatePlaying) {
        Enter(Phase::kPlay, now_ms);
        g_next_walk_ms = now_ms + 1500;
      }
      if (now_ms - g_phase_start_ms > 15000) Finish();  // the game never started
      break;
    case Phase::kPlay:
      record(g_play);
      g_play_intervals_ms.push_back(interval_ms);
      if (now_ms >= g_next_walk_ms) {
        int key = std::uniform_int_distribution<int>(0, 1)(g_rng) ? SDLK_LEFT : SDLK_RIGHT;
        double hold = std::uniform_real_distribution<double>(200.0, 900.0)(g_rng);
        PushLater(now_ms, key, true);
        PushLater(now_ms + hold, key, false);
        g_next_walk_ms =
            now_ms + hold + std::uniform_real_distribution<double>(300.0, 1500.0)(g_rng);
      }
      if (now_ms - g_phase_start_ms >= 60000) Enter(Phase::kComplete, now_ms);
      break;
    case Phase::kComplete:
      if (PlayState == PlayStatePlaying) JumpToExit();
      // Play the same level again next, so the floor is drawn from the
      // same board's break-up.
      if (PlayState == PlayStateLevelComplete && LevelIndex == 2) LevelIndex = 1;
      if (PlayState == PlayStateLevelComplete && BoardCollapsing == 1) record(g_complete);
      if (g_complete.work_ms.size() >= 300) Enter(Phase::kNextLevel, now_ms);
      if (now_ms - g_phase_start_ms > 20000) Finish();
      break;
    case Phase::kNextLevel:
      // The next attempt's break-up is drawn again with the log on.
      if (PlayState == PlayStatePlaying) g_next_attempt_seen = true;
      if (PlayState == PlayStatePlaying && SceneAlpha >= 1.0f) JumpToExit();
      if (g_next_attempt_seen && PlayState == PlayStateLevelComplete && BoardCollapsing == 1) {
        g_capturing = true;
        g_current.clear();
        Enter(Phase::kCapture, now_ms);
      }
      if (now_ms - g_phase_start_ms > 20000) Finish();
      break;
    case Phase::kCapture:
      g_captured.push_back(std::move(g_current));
      g_current.clear();
      if (g_captured.size() >= 300 || PlayState != PlayStateLevelComplete) {
        g_capturing = false;
        Finish();
      }
      break;
  }
}

}  // namespace

extern "C" {
void __real_SDL_Delay(Uint32);

int __wrap_SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src,
                             const SDL_FRect* dst, double angle, const SDL_FPoint* centre,
                             SDL_RendererFlip flip) {
  if (g_capturing && src && dst && centre && SDL_GetRenderTarget(r) != nullptr) {
    g_renderer = r;
    g_back_buffer = SDL_GetRenderTarget(r);
    DrawCall c{DrawCall::kCopy,   t, *src, *dst, angle, *centre, flip, 0, 0, 0, 0,
               SDL_BLENDMODE_NONE};
    SDL_GetTextureColorMod(t, &c.r, &c.g, &c.b);
    SDL_GetTextureAlphaMod(t, &c.a);
    SDL_GetTextureBlendMode(t, &c.blend);
    g_current.push_back(c);
  }
  return __real_SDL_RenderCopyExF(r, t, src, dst, angle, centre, flip);
}

int __wrap_SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
  if (g_capturing && rect && SDL_GetRenderTarget(r) != nullptr) {
    DrawCall c{DrawCall::kFill, nullptr, {}, *rect, 0, {},
               SDL_FLIP_NONE,   0,       0,  0,     0, SDL_BLENDMODE_NONE};
    SDL_GetRenderDrawColor(r, &c.r, &c.g, &c.b, &c.a);
    SDL_GetRenderDrawBlendMode(r, &c.blend);
    g_current.push_back(c);
  }
  return __real_SDL_RenderFillRectF(r, rect);
}

int __wrap_SDL_RenderClear(SDL_Renderer* r) {
  if (g_capturing && SDL_GetRenderTarget(r) != nullptr) {
    DrawCall c{DrawCall::kClear, nullptr, {}, {}, 0,   {},
               SDL_FLIP_NONE,    0,       0,  0,  255, SDL_BLENDMODE_NONE};
    SDL_GetRenderDrawColor(r, &c.r, &c.g, &c.b, &c.a);
    g_current.push_back(c);
  }
  return __real_SDL_RenderClear(r);
}

int __wrap_SDL_SetRenderTarget(SDL_Renderer* r, SDL_Texture* t) {
  // The present starts by switching from the back buffer to the window.
  if (t == nullptr) g_present_begin = Clock::now();
  return __real_SDL_SetRenderTarget(r, t);
}

void __wrap_SDL_Delay(Uint32 ms) {
  Clock::time_point a = Clock::now();
  __real_SDL_Delay(ms);
  g_slept_ms += MsSince(a, Clock::now());
}

void __wrap_SDL_RenderPresent(SDL_Renderer* r) {
  __real_SDL_RenderPresent(r);
  Clock::time_point end = Clock::now();
  double now_ms = MsSince(g_start, end);
  if (g_have_present) {
    double span = MsSince(g_last_present_end, g_present_begin);
    double work = span - g_slept_ms;
    double present = MsSince(g_present_begin, end);
    double interval = MsSince(g_last_present_end, end);
    OnPresent(now_ms, work, present, interval);
  }
  g_have_present = true;
  g_last_present_end = end;
  g_slept_ms = 0;
}
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <start folder holding res> <report file>\n", argv[0]);
    return 2;
  }
  g_report_path = argv[2];
  if (g_report_path.front() != '/') {
    char here[4096];
    if (getcwd(here, sizeof here) != nullptr)
      g_report_path = std::string(here) + "/" + g_report_path;
  }
  if (chdir(argv[1]) != 0) {
    std::perror(argv[1]);
    return 2;
  }
  g_start = Clock::now();
  std::thread keys(KeyThread);
  keys.detach();
  UseSdlBackend();
  RunProgram();
  return 0;
}
