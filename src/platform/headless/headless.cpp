// headless.cpp - the backend of tests, tools and benchmarks, and its
// controls (platform/headless/headless.h).
//
// The drawing is the real one: SDL's software renderer into a real window on
// SDL's dummy video driver, so tests run the window code the game runs,
// switches of screen mode included, and nothing ever shows on a desktop.
// Input is a script of SDL events the test queues; the clock is virtual and
// moves only where the real one would sleep, by the same amounts; sounds
// play on virtual voices that follow that clock and each sound's length.
#include "platform/headless/headless.h"

#include <SDL.h>

#include <cstdio>
#include <deque>
#include <map>

#include "platform/backend.h"
#include "platform/decode/png_codec.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

namespace {

struct VirtualVoice {
  Sound sound = nullptr;
  std::int64_t start_ms = 0;
  float volume = 1.0f;
  bool stopped = false;
};

struct HeadlessState {
  std::int64_t virtual_ms = 0;
  std::deque<SDL_Event> events;  // queued by the test, taken in by the next pump
  std::function<void(long)> frame_callback;
  std::map<Channel, VirtualVoice> voices;
  int sounds_started = 0;
  Sound last_started = nullptr;
  std::vector<std::string> messages;
  std::string exe_dir, prefs_dir;
};

HeadlessState g_headless;

void Queue(const SDL_Event& ev) { g_headless.events.push_back(ev); }

// The key a scripted press sends, written apart from the game's own mapping
// (input.cpp) on purpose: a key the game stops mapping is then a key the
// tests press in vain.
SDL_Keycode SdlKeyOf(int key) {
  switch (key) {
    case KEY_ENTER:
      return SDLK_RETURN;
    case KEY_ESCAPE:
      return SDLK_ESCAPE;
    case KEY_SPACE:
      return SDLK_SPACE;
    case KEY_LEFT:
      return SDLK_LEFT;
    case KEY_UP:
      return SDLK_UP;
    case KEY_RIGHT:
      return SDLK_RIGHT;
    case KEY_DOWN:
      return SDLK_DOWN;
    case KEY_R:
      return SDLK_r;
    default:
      return SDLK_UNKNOWN;
  }
}

void QueueKey(Uint32 type, Uint8 state, int key) {
  SDL_Event ev{};
  ev.type = type;
  ev.key.state = state;
  ev.key.keysym.sym = SdlKeyOf(key);
  Queue(ev);
}

// --- clock ------------------------------------------------------------------
std::int64_t VirtualNow() { return g_headless.virtual_ms; }
void VirtualSleep(int ms) { g_headless.virtual_ms += ms; }

// --- video ------------------------------------------------------------------
// The dummy driver, whatever the environment names.
void DummyStartVideo() {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  g_platform.sdl_video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!g_platform.sdl_video) std::fprintf(stderr, "No headless video: %s\n", SDL_GetError());
}

// The dummy driver has no OpenGL: the software renderer draws, and every
// frame passes through the back buffer, as tests read it there.
SDL_Renderer* DummyMakeRenderer(SDL_Window* w) { return MakeSoftwareRenderer(w); }

// Nothing waits for a vertical blank: the virtual clock paces every mode.
void DummyApplyVsync() { g_platform.vsync = false; }

// Tests may draw without opening the screen first: they get the window the
// game opens.
SDL_Renderer* DummyActiveRenderer() {
  if (!g_platform.renderer && !g_platform.window)
    OpenScreen(ScreenWidth(), ScreenHeight(), 0, 60, 0);
  return g_platform.renderer;
}

// --- input ------------------------------------------------------------------
void ScriptPump() {
  // Events may queue more events (a quit handler pressing keys): take them one by one.
  while (!g_headless.events.empty()) {
    SDL_Event ev = g_headless.events.front();
    g_headless.events.pop_front();
    HandleEvent(ev);
  }
}

// The script's events come only from the test between frames, so taking
// them in on every key query changes nothing within a frame.
void ScriptPoll() { ScriptPump(); }

// The test's turn, after the frame's own events are in.
void ScriptAfterPresent(long frame) {
  ScriptPump();
  if (g_headless.frame_callback) {
    // Copy first: the callback may replace itself.
    auto cb = g_headless.frame_callback;
    cb(frame);
  }
}

// --- virtual voices ---------------------------------------------------------
bool VirtualPlaying(const VirtualVoice& vv) {
  if (vv.stopped || !vv.sound) return false;
  if (vv.sound->loop) return true;
  return g_headless.virtual_ms - vv.start_ms < vv.sound->length_ms;
}

// The voice a handle started while it still sounds, or nullptr.
VirtualVoice* SoundingVoice(Channel c) {
  auto it = g_headless.voices.find(c);
  return it != g_headless.voices.end() && VirtualPlaying(it->second) ? &it->second : nullptr;
}

void VirtualOpen() {}

void VirtualClose() { g_headless.voices.clear(); }

// No output device to follow.
void VirtualDeviceEvent(const SDL_Event&) {}

Channel VirtualPlay(Sound s) {
  if (g_headless.voices.size() > 1024) {
    // Forget finished voices; an unknown handle reads as silent all the same.
    std::erase_if(g_headless.voices, [](const auto& kv) { return !VirtualPlaying(kv.second); });
  }
  Channel c = NewChannelHandle(0);
  g_headless.voices[c] = VirtualVoice{s, g_headless.virtual_ms, 1.0f, false};
  g_headless.sounds_started++;
  g_headless.last_started = s;
  return c;
}

void VirtualStop(Channel c) {
  if (VirtualVoice* vv = SoundingVoice(c)) vv->stopped = true;
}

bool VirtualIsPlaying(Channel c) { return SoundingVoice(c) != nullptr; }

void VirtualSetVolume(Channel c, float volume) {
  if (VirtualVoice* vv = SoundingVoice(c)) vv->volume = volume;
}

void VirtualForgetSound(Sound s) {
  for (auto& [handle, vv] : g_headless.voices) {
    if (vv.sound == s) {
      vv.sound = nullptr;
      vv.stopped = true;
    }
  }
  if (g_headless.last_started == s) g_headless.last_started = nullptr;
}

// --- desktop ----------------------------------------------------------------
void RecordMessage(const std::string& text) { g_headless.messages.push_back(text); }

// The folder the test set, else the one SDL reports.
std::string TestExecutableDir() {
  return g_headless.exe_dir.empty() ? SdlBasePath() : g_headless.exe_dir;
}

// Tests never touch the real home folder: what the test set, or nothing.
std::string TestPrefsDir() { return g_headless.prefs_dir; }

void ResetHeadless() { g_headless = HeadlessState{}; }

// What the window shows: the back buffer as the last present put it there,
// letterboxed into the window's size.
SDL_Surface* WindowSurface() {
  return g_platform.window ? SDL_GetWindowSurface(g_platform.window) : nullptr;
}

std::uint32_t SurfacePixel(SDL_Surface* s, int x, int y) {
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  const auto* row =
      static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
  std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
  return p | 0xFF000000u;  // the window shows no alpha
}

const ClockPart kVirtualClock{VirtualNow, VirtualSleep};
const VideoPart kDummyVideo{DummyStartVideo, DummyMakeRenderer, DummyApplyVsync,
                            DummyActiveRenderer};
const InputPart kScriptInput{ScriptPump, ScriptPoll, ScriptAfterPresent};
const AudioPart kVirtualAudio{VirtualOpen,      VirtualClose,      VirtualDeviceEvent,
                              VirtualPlay,      VirtualStop,       VirtualIsPlaying,
                              VirtualSetVolume, VirtualForgetSound};
const SystemPart kTestSystem{RecordMessage, headless::EndRun, TestExecutableDir, TestPrefsDir};
const Backend kHeadlessBackend{kVirtualClock, kDummyVideo, kScriptInput,
                               kVirtualAudio, kTestSystem, ResetHeadless};

}  // namespace

void UseHeadlessBackend() { g_backend = &kHeadlessBackend; }

namespace headless {

void SetFrameCallback(std::function<void(long frame)> cb) {
  g_headless.frame_callback = std::move(cb);
}

std::uint32_t FramePixel(int x, int y) { return SurfacePixel(WindowSurface(), x, y); }

std::vector<std::uint32_t> FramePixels() {
  std::vector<std::uint32_t> out;
  SDL_Surface* s = WindowSurface();
  if (!s) return out;
  out.resize(static_cast<std::size_t>(s->w) * s->h);
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x)
      out[static_cast<std::size_t>(y) * s->w + x] = SurfacePixel(s, x, y);
  }
  return out;
}

bool SaveFrame(const std::string& png_path) {
  SDL_Surface* s = WindowSurface();
  if (!s) return false;
  return EncodePngFile(HostPath(png_path), s->w, s->h, FramePixels());
}

void LastPresentRect(int& x, int& y, int& w, int& h) {
  const SDL_Rect& r = g_platform.last_present_rect;
  x = r.x, y = r.y, w = r.w, h = r.h;
}

void ImageHandle(Image img, float& x, float& y) {
  x = img ? img->handle_x : 0.0f;
  y = img ? img->handle_y : 0.0f;
}

void SimulateRenderReset(bool device_lost) {
  SDL_Renderer* r = ActiveRenderer();
  if (r && g_platform.target) {
    SDL_SetRenderTarget(r, g_platform.target);
    SDL_SetRenderDrawColor(r, 255, 0, 255, 255);
    SDL_RenderClear(r);
  }
  if (r && device_lost) {
    for (ImageData* img : g_platform.images) {
      if (!img->texture) continue;
      std::vector<std::uint32_t> garbage(static_cast<std::size_t>(img->texture_w) * img->texture_h,
                                         0xFFFF00FFu);
      SDL_UpdateTexture(img->texture, nullptr, garbage.data(), img->texture_w * 4);
    }
    SDL_SetRenderTarget(r, nullptr);
  }
  SDL_Event ev{};
  ev.type = device_lost ? SDL_RENDER_DEVICE_RESET : SDL_RENDER_TARGETS_RESET;
  g_headless.events.push_back(ev);
}

void SetDrawableSize(int w, int h) {
  // As if the player dragged the window's border; the next present fits the
  // frame into the new size.
  ActiveRenderer();
  if (g_platform.window) SDL_SetWindowSize(g_platform.window, w, h);
}

bool WindowIsFullScreen() {
  return g_platform.window && (SDL_GetWindowFlags(g_platform.window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void WindowSize(int& w, int& h) {
  w = h = 0;
  if (g_platform.window) SDL_GetWindowSize(g_platform.window, &w, &h);
}

std::string WindowTitle() { return g_platform.window ? SDL_GetWindowTitle(g_platform.window) : ""; }

void PressKey(int key) { QueueKey(SDL_KEYDOWN, SDL_PRESSED, key); }
void ReleaseKey(int key) { QueueKey(SDL_KEYUP, SDL_RELEASED, key); }

void RequestQuit() {
  SDL_Event ev{};
  ev.type = SDL_QUIT;
  Queue(ev);
}

void LoseFocus() {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Queue(ev);
}

void PressFullscreenToggle() {
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.keysym.sym = SDLK_RETURN;
  ev.key.keysym.mod = KMOD_LALT;
  Queue(ev);
  ev.type = SDL_KEYUP;
  Queue(ev);
}

void ControllerButton(int sdl_button, bool down) {
  SDL_Event ev{};
  ev.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  ev.cbutton.button = static_cast<Uint8>(sdl_button);
  Queue(ev);
}

void ControllerAxis(int sdl_axis, int value) {
  SDL_Event ev{};
  ev.type = SDL_CONTROLLERAXISMOTION;
  ev.caxis.axis = static_cast<Uint8>(sdl_axis);
  ev.caxis.value = static_cast<Sint16>(value < -32768 ? -32768 : (value > 32767 ? 32767 : value));
  Queue(ev);
}

void ControllerRemoved() {
  SDL_Event ev{};
  ev.type = SDL_CONTROLLERDEVICEREMOVED;
  ev.cdevice.which = -1;
  Queue(ev);
}

long FrameCount() { return g_platform.frame_count; }
std::int64_t VirtualNowMs() { return g_headless.virtual_ms; }
void AdvanceMs(std::int64_t ms) {
  if (ms > 0) g_headless.virtual_ms += ms;
}

void EndRun(int code) { throw RunEnded{code}; }
const std::vector<std::string>& Messages() { return g_headless.messages; }

int SoundsStarted() { return g_headless.sounds_started; }
Sound LastSoundStarted() { return g_headless.last_started; }
float ChannelVolume(Channel c) {
  const VirtualVoice* vv = SoundingVoice(c);
  return vv ? vv->volume : 0.0f;
}

void SetExecutableDir(const std::string& dir) { g_headless.exe_dir = dir; }
void SetUserPrefsDir(const std::string& dir) { g_headless.prefs_dir = dir; }

}  // namespace headless
