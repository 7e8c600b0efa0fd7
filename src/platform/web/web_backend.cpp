// web_backend.cpp - the game's backend in a web browser: SDL compiled to
// WebAssembly, drawing through its OpenGL ES 2 renderer on WebGL, the
// browser's keyboard and audio, the player's preferences in IndexedDB, and a
// page that takes over when the player quits.
//
// The screens keep their own frame loops; with ASYNCIFY every sleep and every
// present hands control back to the browser, which then composites the
// canvas and delivers the events that came in meanwhile.
#include <SDL.h>
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

namespace {

constexpr const char* kPrefsFolder = "/prefs/";

// --- clock ------------------------------------------------------------------
// The page may ask for a clock of frames (Module.frostwickFrameClock): time
// then moves only where the game would sleep, by the same amounts, as the
// headless backend's clock does. A browser test uses it so that a key script
// written in frames plays the same however slowly the machine draws.
struct WebClock {
  int frame_clock = -1;  // -1 not yet asked, 0 the real clock, 1 frames
  std::int64_t virtual_ms = 0;
} g_clock;

bool FrameClock() {
  if (g_clock.frame_clock < 0)
    g_clock.frame_clock = EM_ASM_INT({ return Module.frostwickFrameClock ? 1 : 0; });
  return g_clock.frame_clock == 1;
}

std::int64_t WebNowMs() {
  if (FrameClock()) return g_clock.virtual_ms;
  return static_cast<std::int64_t>(SDL_GetTicks64());
}

void WebSleepMs(int ms) {
  if (FrameClock()) {
    g_clock.virtual_ms += ms;
    return;
  }
  emscripten_sleep(static_cast<unsigned>(ms));
}

// --- video ------------------------------------------------------------------
void WebStartVideo() {
  // Every present gives the browser a turn, a late frame too: SDL's WebGL
  // swap sleeps for no time under ASYNCIFY when this hint allows it, and the
  // browser then shows the frame and hands over the keys that came in.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "1");
  StartSdlVideo();
}

// WebGL through SDL's OpenGL ES 2 renderer; SDL's software renderer only if
// the browser gives no WebGL context after all (the page checks first).
SDL_Renderer* WebMakeRenderer(SDL_Window* w) {
  SDL_Renderer* r = MakeDriverRenderer(w, "opengles2");
  if (r) return r;
  std::fprintf(stderr, "WebGL renderer unavailable (%s); using the software renderer\n",
               SDL_GetError());
  r = MakeSoftwareRenderer(w);
  g_platform.software = r != nullptr;
  return r;
}

// The browser presents the canvas at its own refresh; the game's schedule
// paces the frames in a window and in full screen alike.
void WebApplyVsync() { g_platform.vsync = false; }

SDL_Renderer* WebActiveRenderer() { return g_platform.renderer; }

// Full screen is the page's: a browser grants it only inside a key or click
// event of the player's, so the page asks for it there itself for F11,
// Alt+Enter and its own button, and the game's own switch (the options) is
// passed to the page, which asks at once. SDL is never told: to it the page
// going full screen is a window growing to the screen's size, and the canvas
// follows the page's layout either way. What the browser then did comes back
// through frostwick_screen_changed.
bool WebSetFullscreen(bool full) {
  EM_ASM(
      {
        if (Module.frostwickSetFullscreen) Module.frostwickSetFullscreen(!!$0);
      },
      full ? 1 : 0);
  return true;
}

// --- the page's reports ---------------------------------------------------------
// Set from the page's event handlers (between the game's frames) and taken
// in at the next pump, where the native backend takes in its window events.
struct PageReports {
  int screen = -1;      // the page's screen mode since the last pump: 1 full, 0 window
  bool hidden = false;  // the tab is hidden
  bool hide_seen = false;
} g_page;

void TakePageReports() {
  if (g_page.screen >= 0) {
    bool full = g_page.screen == 1;
    g_page.screen = -1;
    if (full != g_platform.fullscreen) {
      // As if the player had pressed F11: the game flips its mode and opens
      // the screen in it, which finds the window already there.
      g_platform.fullscreen = full;
      if (g_platform.fullscreen_handler) g_platform.fullscreen_handler();
    }
  }
  if (g_page.hidden && !g_page.hide_seen) {
    // A hidden tab is a window that lost the focus: play pauses.
    g_page.hide_seen = true;
    g_platform.focus_lost++;
  }
}

// --- input and the page's hook ------------------------------------------------
// A test on the page may hold the game after presenting a chosen frame: it
// sends its keys while the game waits, and the frame after sees them, just
// as a headless test's keys reach the frame after its callback.
struct WebHook {
  long hold_at = 0;  // hold after presenting this frame (0: never)
  long held = 0;     // the frame being held at, 0 while running
} g_hook;

void WebPump() {
  PumpSdlEvents();
  TakePageReports();
}

void WebPoll() {}

void WebAfterPresent(long frame) {
  while (g_hook.hold_at > 0 && frame >= g_hook.hold_at) {
    g_hook.held = frame;
    emscripten_sleep(2);
  }
  g_hook.held = 0;
  WebPump();
  // While the tab is hidden no frame is drawn: the game waits here, after
  // the frame that saw the focus go, until the tab is shown again.
  if (g_page.hidden) {
    EM_ASM({
      if (Module.frostwickParked) Module.frostwickParked(true);
    });
    while (g_page.hidden) emscripten_sleep(50);
    EM_ASM({
      if (Module.frostwickParked) Module.frostwickParked(false);
    });
    // The schedule starts afresh rather than rushing to catch up.
    g_platform.schedule_running = false;
    WebPump();
  }
}

// --- the page's side of the desktop ------------------------------------------
void WebShowMessage(const std::string& text) {
  EM_ASM(
      {
        if (Module.frostwickMessage) Module.frostwickMessage(UTF8ToString($0));
      },
      text.c_str());
}

// Quitting leaves the page showing a farewell that offers another game,
// instead of freezing on the last frame.
void WebExitProgram(int code) {
  ShutdownPlatform();
  EM_ASM(
      {
        if (Module.frostwickQuit) Module.frostwickQuit($0);
      },
      code);
  emscripten_exit_with_live_runtime();
}

std::string WebExecutableDir() { return ""; }
std::string WebPrefsDir() { return kPrefsFolder; }

const ClockPart kWebClock{WebNowMs, WebSleepMs};
const VideoPart kWebVideo{WebStartVideo, WebMakeRenderer, WebApplyVsync, WebActiveRenderer,
                          WebSetFullscreen};
const InputPart kWebInput{WebPump, WebPoll, WebAfterPresent};
const SystemPart kWebSystem{WebShowMessage, WebExitProgram, WebExecutableDir, WebPrefsDir};

}  // namespace

// In the browser the game's backend is this variant of the SDL one.
const Backend kSdlBackend{kWebClock, kWebVideo, kWebInput, kSdlAudio, kWebSystem, CloseControllers};

void UseSdlBackend() { g_backend = &kSdlBackend; }

// The data folder is packed into the page and reads as not writable; only
// the preferences folder, kept in IndexedDB, takes files.
bool IsFolderWritable(const std::string& folder) {
  std::string path = HostPath(folder.empty() ? "." : folder);
  if (path.back() != '/') path += '/';
  return path.compare(0, std::string(kPrefsFolder).size(), kPrefsFolder) == 0;
}

// Every finished write to the preferences folder goes to IndexedDB at once,
// merged with what another tab may have stored meanwhile (pre.js); without
// IndexedDB it stays in this page's memory.
void PersistUserFiles() {
  EM_ASM({
    if (Module.frostwickPersist) Module.frostwickPersist();
  });
}

// The page's hook, called from JavaScript.
extern "C" {
EMSCRIPTEN_KEEPALIVE long frostwick_frame() { return g_platform.frame_count; }
EMSCRIPTEN_KEEPALIVE long frostwick_held() { return g_hook.held; }
EMSCRIPTEN_KEEPALIVE void frostwick_hold_at(long frame) { g_hook.hold_at = frame; }
EMSCRIPTEN_KEEPALIVE double frostwick_now_ms() { return static_cast<double>(WebNowMs()); }
// The page's screen mode changed (1 full screen, 0 window), or a request for
// full screen was refused (0).
EMSCRIPTEN_KEEPALIVE void frostwick_screen_changed(int full) { g_page.screen = full ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void frostwick_page_hidden(int hidden) {
  g_page.hidden = hidden != 0;
  if (!g_page.hidden) g_page.hide_seen = false;
}
}
