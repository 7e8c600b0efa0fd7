// backend.h - what a backend supplies behind the platform's free functions.
// Nothing outside src/platform includes this header.
//
// The drawing code, the event handling, the frame pacing, the files and the
// sound loading are shared; a backend brings only what differs: where time
// comes from, how video starts and which renderer draws, where events come
// from, what sounds the voices, and how the desktop answers. Each part is a
// table of its own, so a variant of the platform can replace one part and
// keep the others. The backend is chosen once, before InitPlatform.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/platform.h"

struct ClockPart {
  std::int64_t (*now_ms)();
  void (*sleep_ms)(int ms);  // ms > 0
};

struct VideoPart {
  // At InitPlatform: brings up the video the first window needs.
  void (*start)();
  // The renderer of a freshly opened window, or nullptr.
  SDL_Renderer* (*make_renderer)(SDL_Window* w);
  // After the window opened or changed mode.
  void (*apply_vsync)();
  // The renderer to draw with, or nullptr when there is none.
  SDL_Renderer* (*active_renderer)();
  // Switches the open window between window and full screen; true when the
  // mode is taken. Left out (nullptr), SDL switches the window itself.
  bool (*set_fullscreen)(bool full) = nullptr;
};

struct InputPart {
  // Every waiting event through HandleEvent.
  void (*pump)();
  // On every key query within a frame.
  void (*poll)();
  // At the end of PresentFrame: takes in the events of the next frame.
  void (*after_present)(long frame);
};

struct AudioPart {
  void (*open)();
  // Stops every voice; the shared sound list is released after it.
  void (*close)();
  void (*device_event)(const SDL_Event& ev);
  // A fresh channel sounding s (never empty), or 0.
  Channel (*play)(Sound s);
  // c > 0 in these three; volume already clamped to 0..1.
  void (*stop)(Channel c);
  bool (*playing)(Channel c);
  void (*set_volume)(Channel c, float volume);
  // s is about to be freed: nothing may go on sounding it.
  void (*forget_sound)(Sound s);
};

struct SystemPart {
  void (*show_message)(const std::string& text);
  // Ends the process or the run; never returns.
  void (*exit_program)(int code);
  std::string (*executable_dir)();
  std::string (*user_prefs_dir)();
};

struct Backend {
  const ClockPart& clock;
  const VideoPart& video;
  const InputPart& input;
  const AudioPart& audio;
  const SystemPart& system;
  // At the end of ShutdownPlatform: the backend's own state back to its
  // start-up values.
  void (*shutdown)();
};

// The backend in use. The SDL backend until UseHeadlessBackend is called.
extern const Backend* g_backend;
extern const Backend kSdlBackend;
// The SDL backend's voices (sdl_audio.cpp).
extern const AudioPart kSdlAudio;
