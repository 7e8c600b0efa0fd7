// sdl_backend.cpp - the game's backend: SDL's clock, a real window drawn by
// OpenGL (or by SDL's software renderer where OpenGL is itself software),
// the system's event queue, SDL_mixer voices (sdl_audio.cpp) and the
// desktop's message box, folders and exit.
#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

namespace {

// --- clock ------------------------------------------------------------------
std::int64_t SdlNowMs() { return static_cast<std::int64_t>(SDL_GetTicks64()); }
void SdlSleepMs(int ms) { SDL_Delay(static_cast<Uint32>(ms)); }

// --- which renderer draws the game -----------------------------------------
// OpenGL, unless OpenGL is itself a software rasteriser: then SDL's own
// software renderer draws the same frames for a quarter of the CPU. The
// environment variable FROSTWICK_RENDERER ("opengl" or "software") overrides
// the choice.
enum class RendererChoice { kAuto, kOpenGL, kSoftware };

RendererChoice ForcedRenderer() {
  const char* v = std::getenv("FROSTWICK_RENDERER");
  if (!v) return RendererChoice::kAuto;
  if (std::strcmp(v, "opengl") == 0) return RendererChoice::kOpenGL;
  if (std::strcmp(v, "software") == 0) return RendererChoice::kSoftware;
  return RendererChoice::kAuto;
}

// Drivers that show nothing: SDL falls back to "offscreen" when there is no
// display, and the game would then run unseen for ever.
bool DrawsNowhere(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Which displays the environment names, for the message of a failed start.
std::string DisplaysNamed() {
#ifdef _WIN32
  return "";
#else
  std::string out;
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(var);
    out += out.empty() ? " (" : ", ";
    out += var;
    out += v && *v ? std::string("=\"") + v + "\"" : std::string(" is not set");
  }
  return out + ")";
#endif
}

void SdlStartVideo() {
  // The renderer probe goes before SDL opens the display: the child opens its own.
  if (ForcedRenderer() == RendererChoice::kAuto) StartRendererProbe();
  // Video, events and controllers; the window itself waits for OpenScreen.
  StartSdlVideo();
  // A driver named in SDL_VIDEODRIVER is the player's (or a test's) choice
  // and runs, whatever it shows. Otherwise the game needs a display it can
  // be seen on, and says what it lacks when it has none.
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  bool chosen = asked && *asked;
  std::string why;
  if (!g_platform.sdl_video) {
    why = "Frostwick cannot start its video: " + g_platform.video_error + DisplaysNamed() + ".";
  } else if (!chosen && DrawsNowhere(SDL_GetCurrentVideoDriver())) {
    why = "Frostwick found no display to open its window on" + DisplaysNamed() +
          ". Start it from a desktop session.";
  }
  if (why.empty()) return;
  CancelRendererProbe();
  ShowMessage(why);
  ExitProgram(1);
}

SDL_Renderer* SdlMakeRenderer(SDL_Window* w) {
  RendererChoice choice = ForcedRenderer();
  if (choice == RendererChoice::kAuto) {
    std::string gl = ProbedGlRenderer();
    choice = IsSoftwareRasteriser(gl) ? RendererChoice::kSoftware : RendererChoice::kOpenGL;
    if (choice == RendererChoice::kSoftware)
      std::fprintf(stderr, "OpenGL is %s here: drawing with the software renderer\n", gl.c_str());
  }
  if (choice != RendererChoice::kSoftware) {
    SDL_Renderer* r = MakeDriverRenderer(w, "opengl");
    if (r) return r;
    std::fprintf(stderr, "OpenGL renderer unavailable (%s); using the software renderer\n",
                 SDL_GetError());
  }
  // The software renderer's frame goes to the window system as it is, not
  // through an OpenGL texture (which SDL would otherwise put between them).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* r = MakeSoftwareRenderer(w);
  g_platform.software = r != nullptr;
  return r;
}

void SdlApplyVsync() {
  // Full screen waits for the vertical blank; a window paces itself.
  g_platform.vsync = false;
  if (!g_platform.renderer) return;
  int want = g_platform.fullscreen ? 1 : 0;
  if (SDL_RenderSetVSync(g_platform.renderer, want) == 0) g_platform.vsync = want == 1;
}

SDL_Renderer* SdlActiveRenderer() { return g_platform.renderer; }

// --- input ------------------------------------------------------------------
void SdlPump() { PumpSdlEvents(); }

// The system's events are taken in once per frame, at the present, so every
// key a frame asks about reads one consistent picture of the keyboard: an Up
// and a Space that arrive while the player is being updated cannot split
// into "Space without Up". A key query takes in nothing.
void SdlPoll() {}

void SdlAfterPresent(long) { SdlPump(); }

// --- desktop ----------------------------------------------------------------
void SdlShowMessage(const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR,
                           g_platform.title.empty() ? "Frostwick" : g_platform.title.c_str(),
                           text.c_str(), g_platform.window);
}

void SdlExitProgram(int code) {
  ShutdownPlatform();
  std::exit(code);
}

std::string SdlPrefsDir() {
  char* pref = SDL_GetPrefPath("Vornwick Studio", "frostwick");
  if (!pref) return "";
  std::string dir = pref;
  SDL_free(pref);
  return dir;
}

const ClockPart kSdlClock{SdlNowMs, SdlSleepMs};
const VideoPart kSdlVideo{SdlStartVideo, SdlMakeRenderer, SdlApplyVsync, SdlActiveRenderer};
const InputPart kSdlInput{SdlPump, SdlPoll, SdlAfterPresent};
const SystemPart kSdlSystem{SdlShowMessage, SdlExitProgram, SdlBasePath, SdlPrefsDir};

}  // namespace

bool IsSoftwareRasteriser(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* soft : {"llvmpipe", "softpipe", "swrast"}) {
    if (name.find(soft) != std::string::npos) return true;
  }
  return false;
}

std::string SdlBasePath() {
  char* base = SDL_GetBasePath();
  if (!base) return "";
  std::string dir = base;
  SDL_free(base);
  return dir;
}

const Backend kSdlBackend{kSdlClock, kSdlVideo, kSdlInput, kSdlAudio, kSdlSystem, CloseControllers};

void UseSdlBackend() { g_backend = &kSdlBackend; }
