// floor_compare.cpp - the game beside the bare SDL program (floor_bare), in
// one run on the same display: the real game on the SDL backend runs in this
// process and starts floor_bare as a child at the same moment, so both share
// whatever else the machine is doing. Measured, for both side by side:
//   - resident memory (VmRSS) after 10 s idle on the title screen, and the
//     peak (VmHWM) so far;
//   - CPU over those 10 s (user + system ticks from /proc/<pid>/stat);
//   - resident memory and peak after 10 s of play (level 1, nobody moving),
//     and the CPU over those 10 s.
// SDL_RenderPresent is wrapped at link time: the tour steps once per frame
// from inside the game's own presents, and its keys are plain SDL events.
//   floor_compare <start folder holding res> [report file]
#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/startup.h"
#include "game/play_state.h"
#include "objects/game_object.h"
#include "text/snowfall.h"

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point g_start;
double NowMs() { return std::chrono::duration<double, std::milli>(Clock::now() - g_start).count(); }

pid_t g_bare = -1;
std::string g_report_path;
std::ostringstream g_report;

struct Sample {
  long rss_kib = 0, peak_kib = 0;
  long ticks = 0;  // user + system
};

Sample Read(pid_t pid) {
  Sample s;
  std::string base = "/proc/" + std::to_string(pid);
  std::ifstream status(base + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) s.rss_kib = std::atol(line.c_str() + 6);
    if (line.rfind("VmHWM:", 0) == 0) s.peak_kib = std::atol(line.c_str() + 6);
  }
  std::ifstream stat(base + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Fields after the command name (which may hold spaces) in parentheses.
  std::size_t close = all.rfind(')');
  if (close != std::string::npos) {
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; rest >> field; ++i) {
      if (i == 14) utime = std::atol(field.c_str());
      if (i == 15) {
        stime = std::atol(field.c_str());
        break;
      }
    }
    s.ticks = utime + stime;
  }
  return s;
}

// One measured stretch: both processes read at its start and its end.
struct Stretch {
  Sample game0, bare0, game1, bare1;
  double ms0 = 0, ms1 = 0;
};

void Begin(Stretch& s) {
  s.game0 = Read(getpid());
  s.bare0 = Read(g_bare);
  s.ms0 = NowMs();
}

void End(Stretch& s, const char* name) {
  s.game1 = Read(getpid());
  s.bare1 = Read(g_bare);
  s.ms1 = NowMs();
  double secs = (s.ms1 - s.ms0) / 1000.0;
  double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
  double game_cpu = (s.game1.ticks - s.game0.ticks) * 100.0 / hz / secs;
  double bare_cpu = (s.bare1.ticks - s.bare0.ticks) * 100.0 / hz / secs;
  char line[512];
  std::snprintf(line, sizeof line,
                "%s: resident %.1f MiB (peak %.1f) against %.1f MiB (peak %.1f): %.2fx; "
                "CPU over %.1f s %.1f %% of a core against %.1f %%: %.2fx\n",
                name, s.game1.rss_kib / 1024.0, s.game1.peak_kib / 1024.0, s.bare1.rss_kib / 1024.0,
                s.bare1.peak_kib / 1024.0,
                static_cast<double>(s.game1.rss_kib) / static_cast<double>(s.bare1.rss_kib), secs,
                game_cpu, bare_cpu, bare_cpu > 0 ? game_cpu / bare_cpu : 0.0);
  g_report << line;
}

[[noreturn]] void Finish() {
  if (g_bare > 0) {
    kill(g_bare, SIGTERM);
    waitpid(g_bare, nullptr, 0);
  }
  std::fputs(g_report.str().c_str(), stdout);
  std::fflush(stdout);
  if (!g_report_path.empty()) std::ofstream(g_report_path) << g_report.str();
  _exit(0);
}

void PushKey(int sdl_key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sdl_key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sdl_key);
  SDL_PushEvent(&e);
}

enum class Phase { kStarting, kIntro, kTitleSettle, kTitle, kToPlay, kPlaySettle, kPlay };
Phase g_phase = Phase::kStarting;
long g_phase_frames = 0;
double g_phase_ms = 0;
Stretch g_title, g_play;

void Enter(Phase p) {
  g_phase = p;
  g_phase_frames = 0;
  g_phase_ms = NowMs();
}

// Steps the tour once per presented frame.
void OnPresent() {
  ++g_phase_frames;
  double in_phase = NowMs() - g_phase_ms;
  switch (g_phase) {
    case Phase::kStarting:
      // The snow is spawned right before the title's first frame.
      if (!FlakeList.empty()) Enter(Phase::kIntro);
      if (NowMs() > 60000) Finish();
      break;
    case Phase::kIntro:
      if (g_phase_frames >= 300) Enter(Phase::kTitleSettle);
      break;
    case Phase::kTitleSettle:
      if (in_phase >= 2000) {
        Begin(g_title);
        Enter(Phase::kTitle);
      }
      break;
    case Phase::kTitle:
      if (in_phase >= 10000) {
        End(g_title, "title screen, idle");
        Enter(Phase::kToPlay);
      }
      break;
    case Phase::kToPlay:
      // Start on the first menu item, then accept the difficulty.
      if (g_phase_frames == 1 || g_phase_frames == 40) PushKey(SDLK_SPACE, true);
      if (g_phase_frames == 4 || g_phase_frames == 43) PushKey(SDLK_SPACE, false);
      if (PlayState == PlayStatePlaying && !ObjectList.empty() && SceneAlpha >= 1.0f)
        Enter(Phase::kPlaySettle);
      if (in_phase > 20000) {
        g_report << "play never started\n";
        Finish();
      }
      break;
    case Phase::kPlaySettle:
      if (in_phase >= 2000) {
        Begin(g_play);
        Enter(Phase::kPlay);
      }
      break;
    case Phase::kPlay:
      if (in_phase >= 10000) {
        End(g_play, "play, level 1, idle");
        Finish();
      }
      break;
  }
}

}  // namespace

extern "C" {
void __real_SDL_RenderPresent(SDL_Renderer*);
void __wrap_SDL_RenderPresent(SDL_Renderer* r) {
  __real_SDL_RenderPresent(r);
  OnPresent();
}
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <start folder holding res> [report file]\n", argv[0]);
    return 2;
  }
  if (argc > 2) g_report_path = argv[2];
  std::string self = argv[0];
  std::string bare = self.substr(0, self.find_last_of('/') + 1) + "floor_bare";
  std::string res = std::string(argv[1]) + "/res";
  g_start = Clock::now();
  g_bare = fork();
  if (g_bare == 0) {
    execl(bare.c_str(), bare.c_str(), res.c_str(), static_cast<char*>(nullptr));
    std::perror(bare.c_str());
    _exit(127);
  }
  if (chdir(argv[1]) != 0) {
    std::perror(argv[1]);
    return 2;
  }
  const char* forced = std::getenv("FROSTWICK_RENDERER");
  g_report << "game renderer: " << (forced ? forced : "chosen by the game")
           << "; bare program: SDL's default renderer\n";
  UseSdlBackend();
  RunProgram();
  Finish();
}
