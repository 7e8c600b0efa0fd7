// platform_state.h - the platform layer's own globals, shared by its source
// files only. Nothing outside src/platform includes this header.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/decode/audio_decode.h"
#include "platform/platform.h"

// One picture: its PNG bytes, the whole sheet's size and one source
// rectangle per cell. The texture is made on first draw, so images loaded
// before the screen opens still work, and made again from the PNG bytes
// after the renderer lost it. The ARGB pixels are held until the texture
// has them, and for good once the game reads them (LockImage).
struct ImageData {
  std::vector<std::uint8_t> source;  // the PNG file as loaded
  int flags = IMAGE_DEFAULT_FLAGS;
  std::uint32_t key = 0;            // the colour key (RGB) at load time
  bool read_back = false;           // locked at least once: pixels kept
  std::vector<std::uint32_t> argb;  // whole sheet, row by row, or empty
  int sheet_w = 0, sheet_h = 0;
  int cell_w = 0, cell_h = 0;
  std::vector<SDL_Rect> cells;
  // Where each cell sits in the texture. A strip's texture gives every cell
  // a transparent gutter of its own edge colours, so a cell drawn scaled or
  // turned with smooth filtering never picks up its neighbours' pixels.
  std::vector<SDL_Rect> texture_cells;
  int texture_w = 0, texture_h = 0;
  float handle_x = 0, handle_y = 0;
  bool filtered = true;
  bool opaque = false;  // every pixel has full alpha
  SDL_Texture* texture = nullptr;
};

// Sounds are kept as 16-bit stereo at 44100 Hz whatever their source; the
// mixer chunk is converted from that when the mixer's own format differs.
struct SoundData {
  std::vector<std::int16_t> pcm;  // interleaved stereo
  bool loop = false;
  int length_ms = 0;
  std::vector<std::uint8_t> mixer_bytes;  // converted copy, when the mixer format differs
  void* chunk = nullptr;                  // Mix_Chunk*, made while the mixer is open
};

struct FileData {
  std::FILE* fp = nullptr;
  bool error = false;
  bool writing = false;
  bool replacing = false;
  std::string temp_path, target_path;
};

struct TimerData {
  std::int64_t start_ms = 0;
  std::int64_t ticks = 0;
  int hertz = 60;
};

// Bits of who holds a key down: the keyboard, a controller button, the stick.
enum : unsigned { kSourceKeyboard = 1, kSourcePadButton = 2, kSourcePadStick = 4 };

// What the shared platform code keeps, whichever backend runs it; each
// backend keeps its own extras in its own file.
struct PlatformState {
  bool initialised = false;
  bool sdl_video = false;
  std::string video_error;  // SDL's reason when video did not start

  // Screen.
  std::string title;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;  // the 1024 x 768 back buffer
  bool fullscreen = false;
  bool vsync = false;
  bool software = false;  // SDL's software renderer on a real window
  bool direct = false;    // this frame is drawn straight into the window
  SDL_Rect last_present_rect = {0, 0, 1024, 768};

  // Drawing state.
  DrawState draw = {255, 255, 255, 1.0f, BLEND_ALPHA, 1.0f, 1.0f, 0.0f};
  int key_r = 0, key_g = 0, key_b = 0;
  std::set<ImageData*> images;
  ImageData* locked = nullptr;
  int locked_frame = 0;

  // Pacing of PresentFrame.
  bool schedule_running = false;
  std::int64_t schedule_due = 0;
  int schedule_rem = 0;  // sixtieths of a millisecond carried over
  long frame_count = 0;

  // Input.
  std::array<int, 256> press_count{};
  std::array<unsigned, 256> down_sources{};
  std::array<bool, 256> tapped{};  // pressed since the last frame started
  std::map<SDL_JoystickID, SDL_GameController*> controllers;
  int stick_x = 0, stick_y = 0;  // -1, 0, 1 after dead zone and hysteresis
  void (*quit_handler)() = nullptr;
  void (*fullscreen_handler)() = nullptr;
  int focus_lost = 0;
};

extern PlatformState g_platform;

// Shared internals of the platform files.
SDL_Renderer* ActiveRenderer();  // the backend's renderer, or nullptr
void DestroyAllTextures();
void RecreateAllTextures();  // after the renderer lost them
void OnRenderReset();        // SDL_RENDER_TARGETS_RESET or _DEVICE_RESET
void OnWindowSizeChanged();  // the window's drawable size changed
// SDL's software renderer on the window; both backends can draw with it.
SDL_Renderer* MakeSoftwareRenderer(SDL_Window* w);
// A renderer of the named SDL driver ("opengl", "opengles2") with batching
// and drawing to textures; nullptr when the driver cannot start here.
SDL_Renderer* MakeDriverRenderer(SDL_Window* w, const char* driver);
// Starts SDL's video, events and timer (setting sdl_video) and its game
// controllers, saying on stderr what could not start.
void StartSdlVideo();
// Takes in every event SDL holds, once video has started.
void PumpSdlEvents();
// True for an OpenGL renderer string that names a software rasteriser.
bool IsSoftwareRasteriser(std::string gl_renderer);
// Starts reading the OpenGL renderer's name in a child process; the name it
// read ("" when none), once, after waiting for it at most a few seconds.
void StartRendererProbe();
std::string ProbedGlRenderer();
// Ends a probe whose answer is no longer wanted, without waiting for it.
void CancelRendererProbe();
// What the probe runs to read the name, and how long its answer is waited
// for: tests hand in a reader of their own (a given name, none, one that
// never answers). nullptr puts back OpenGL's own answer and 3 s.
using GlNameReader = std::string (*)();
void SetRendererProbe(GlNameReader reader, int timeout_ms);
SDL_Texture* TextureOf(ImageData* img);  // made on first need
void PumpEvents();                       // every waiting event, from the backend
void HandleEvent(const SDL_Event& ev);   // the one path every input takes
void StartNewFrameInput();               // forgets last frame's taps
void ReleaseAllInput();
void CloseControllers();
void PaceFrame();  // sleeps to the schedule on the backend's clock
// The folder SDL reports for the running program (with trailing '/'), or "".
std::string SdlBasePath();
// Channel handles: (serial << 16) | (voice + 1); voice 0 means "bound to
// no voice", as AllocChannel's and the headless backend's handles are.
Channel NewChannelHandle(int voice_plus_one);
int ChannelVoice(Channel c);  // the voice of a handle, -1 for none
const std::set<SoundData*>& LoadedSounds();
void ShutdownAudio();  // closes the backend's voices, frees every sound
void ResetRandom();
void ClearEmbedded();
