// screen.cpp - the window, the 1024 x 768 back buffer and presenting a
// frame; the headless backend's window is the same one on SDL's dummy driver.
#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/platform_state.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

bool MakeTarget() {
  SDL_Renderer* r = g_platform.renderer;
  g_platform.target =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
  if (!g_platform.target) {
    std::fprintf(stderr, "Cannot create the back buffer: %s\n", SDL_GetError());
    return false;
  }
  // The back buffer is copied as it is: its alpha must not leak into the window.
  SDL_SetTextureBlendMode(g_platform.target, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(g_platform.target, SDL_ScaleModeLinear);
  SDL_SetRenderTarget(r, g_platform.target);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  return true;
}

// The headless backend opens a real window on SDL's dummy video driver,
// whatever the environment names: tests run the window code the game runs,
// switches of screen mode included, and nothing ever shows on a desktop.
bool StartHeadlessVideo() {
  if (g_platform.sdl_video) return true;
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  g_platform.sdl_video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!g_platform.sdl_video) std::fprintf(stderr, "No headless video: %s\n", SDL_GetError());
  return g_platform.sdl_video;
}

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

// The OpenGL renderer string is read in a child process started before SDL
// opens the display: once loaded, a software OpenGL (Mesa's llvmpipe and its
// LLVM) stays resident for the life of the process, some 70 MiB that a game
// drawing in software would carry for nothing.
int g_probe_fd = -1;
pid_t g_probe_pid = -1;

[[noreturn]] void ProbeChild(int fd) {
  std::string name;
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext ctx = w ? SDL_GL_CreateContext(w) : nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    auto get = ctx ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
    const unsigned char* s = get ? get(0x1F01) : nullptr;  // GL_RENDERER
    if (s) name = reinterpret_cast<const char*>(s);
  }
  if (!name.empty() && write(fd, name.data(), name.size()) < 0) name.clear();
  _exit(0);  // nothing of the parent's (atexit handlers, buffers) runs here
}

std::string ProbedGlRenderer() {
  if (g_probe_fd < 0) return "";
  std::string name;
  char buf[256];
  // A display that never answers leaves the choice to OpenGL after 3 s.
  pollfd p{g_probe_fd, POLLIN, 0};
  while (poll(&p, 1, 3000) > 0) {
    ssize_t n = read(g_probe_fd, buf, sizeof buf);
    if (n <= 0) break;
    name.append(buf, static_cast<std::size_t>(n));
  }
  close(g_probe_fd);
  g_probe_fd = -1;
  kill(g_probe_pid, SIGKILL);
  waitpid(g_probe_pid, nullptr, 0);
  g_probe_pid = -1;
  return name;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* w) {
  RendererChoice choice = ForcedRenderer();
  if (!g_platform.headless && choice == RendererChoice::kAuto) {
    std::string gl = ProbedGlRenderer();
    choice = IsSoftwareRasteriser(gl) ? RendererChoice::kSoftware : RendererChoice::kOpenGL;
    if (choice == RendererChoice::kSoftware)
      std::fprintf(stderr, "OpenGL is %s here: drawing with the software renderer\n", gl.c_str());
  }
  // The dummy driver has no OpenGL: the headless window goes straight to
  // the software renderer.
  if (!g_platform.headless && choice != RendererChoice::kSoftware) {
    // Naming a driver switches batching off unless it is asked for again.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* r =
        SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (r) return r;
    std::fprintf(stderr, "OpenGL renderer unavailable (%s); using the software renderer\n",
                 SDL_GetError());
  }
  // The software renderer's frame goes to the window system as it is, not
  // through an OpenGL texture (which SDL would otherwise put between them).
  if (!g_platform.headless) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  // Headless frames always pass through the back buffer, as tests read it.
  g_platform.software = r && !g_platform.headless;
  return r;
}

void ApplyVsync() {
  // Full screen waits for the vertical blank; a window paces itself.
  g_platform.vsync = false;
  if (!g_platform.renderer || g_platform.headless) return;
  int want = g_platform.fullscreen ? 1 : 0;
  if (SDL_RenderSetVSync(g_platform.renderer, want) == 0) g_platform.vsync = want == 1;
}

}  // namespace

bool IsSoftwareRasteriser(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* soft : {"llvmpipe", "softpipe", "swrast"}) {
    if (name.find(soft) != std::string::npos) return true;
  }
  return false;
}

void StartRendererProbe() {
  if (g_platform.headless || g_probe_fd >= 0 || ForcedRenderer() != RendererChoice::kAuto) return;
  int fds[2];
  if (pipe(fds) != 0) return;
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    ProbeChild(fds[1]);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return;
  }
  g_probe_fd = fds[0];
  g_probe_pid = pid;
}

SDL_Renderer* ActiveRenderer() {
  // Tests may draw without opening the screen first: they get the window
  // the game opens.
  if (!g_platform.renderer && g_platform.headless && !g_platform.window)
    OpenScreen(kWidth, kHeight, 0, 60, 0);
  return g_platform.renderer;
}

void SetWindowTitle(const std::string& title) {
  g_platform.title = title;
  if (g_platform.window) SDL_SetWindowTitle(g_platform.window, title.c_str());
}

void OpenScreen(int width, int height, int depth, int hertz, int flags) {
  (void)hertz;
  (void)flags;
  if (width <= 0 || height <= 0) width = kWidth, height = kHeight;
  InitPlatform();
  bool want_full = depth != 0;
  if (g_platform.headless) StartHeadlessVideo();
  if (!g_platform.sdl_video) return;
  if (g_platform.window) {
    // Same window, same renderer: every texture stays valid.
    if (want_full != g_platform.fullscreen) {
      Uint32 mode = want_full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
      if (SDL_SetWindowFullscreen(g_platform.window, mode) == 0) {
        g_platform.fullscreen = want_full;
      } else {
        std::fprintf(stderr, "Cannot switch screen mode: %s\n", SDL_GetError());
      }
      if (!g_platform.fullscreen) {
        SDL_SetWindowSize(g_platform.window, width, height);
        SDL_SetWindowPosition(g_platform.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      }
    }
    // The next frame goes to the back buffer until a present has seen the
    // window's new size.
    g_platform.direct = false;
    if (g_platform.renderer && g_platform.target)
      SDL_SetRenderTarget(g_platform.renderer, g_platform.target);
    ApplyVsync();
    g_platform.schedule_running = false;
    return;
  }
  Uint32 base = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  const char* title = g_platform.title.c_str();
  SDL_Window* w = nullptr;
  if (want_full) {
    w = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         base | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!w)
      std::fprintf(stderr, "Full screen unavailable (%s); opening a window\n", SDL_GetError());
  }
  g_platform.fullscreen = w != nullptr;
  if (!w) {
    w = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         base);
  }
  if (!w) {
    std::fprintf(stderr, "Cannot open a window: %s\n", SDL_GetError());
    return;
  }
  SDL_SetWindowMinimumSize(w, 320, 240);
  g_platform.window = w;
  g_platform.renderer = CreateWindowRenderer(w);
  if (!g_platform.renderer || !MakeTarget()) {
    std::fprintf(stderr, "Cannot draw into the window: %s\n", SDL_GetError());
    if (g_platform.renderer) SDL_DestroyRenderer(g_platform.renderer);
    g_platform.renderer = nullptr;
  }
  ApplyVsync();
  g_platform.schedule_running = false;
}

// Lost render targets take the back buffer's contents with them, a lost
// device every texture. Either way the back buffer is made again (black) and
// every picture and strip again from the PNG bytes it keeps, so the next
// frame draws as if nothing had happened.
void OnRenderReset() {
  if (!g_platform.renderer) return;
  if (g_platform.target) SDL_DestroyTexture(g_platform.target);
  g_platform.target = nullptr;
  if (!MakeTarget() || g_platform.direct) SDL_SetRenderTarget(g_platform.renderer, nullptr);
  RecreateAllTextures();
}

void CloseScreen() {
  DestroyAllTextures();
  if (g_platform.target) SDL_DestroyTexture(g_platform.target);
  g_platform.target = nullptr;
  if (g_platform.renderer) SDL_DestroyRenderer(g_platform.renderer);
  g_platform.renderer = nullptr;
  if (g_platform.window) SDL_DestroyWindow(g_platform.window);
  g_platform.window = nullptr;
  g_platform.fullscreen = false;
  g_platform.software = g_platform.direct = false;
}

int ScreenWidth() { return kWidth; }
int ScreenHeight() { return kHeight; }

void LetterboxRect(int dw, int dh, int& x, int& y, int& w, int& h) {
  if (dw <= 0 || dh <= 0) {
    x = y = w = h = 0;
    return;
  }
  // The largest 4:3 rectangle that fits, centred; 64-bit so huge sizes cannot overflow.
  long long lw = dw, lh = dh;
  if (lw * kHeight <= lh * kWidth) {
    w = dw;
    h = static_cast<int>(lw * kHeight / kWidth);
  } else {
    h = dh;
    w = static_cast<int>(lh * kWidth / kHeight);
  }
  x = (dw - w) / 2;
  y = (dh - h) / 2;
}

void PresentFrame(int sync) {
  (void)sync;
  SDL_Renderer* r = ActiveRenderer();
  if (r && g_platform.target) {
    // The window itself is the target now; only then does the renderer
    // report the window's drawable size rather than the back buffer's.
    SDL_SetRenderTarget(r, nullptr);
    int dw = kWidth, dh = kHeight;
    if (SDL_GetRendererOutputSize(r, &dw, &dh) != 0) dw = kWidth, dh = kHeight;
    SDL_Rect dst;
    LetterboxRect(dw, dh, dst.x, dst.y, dst.w, dst.h);
    g_platform.last_present_rect = dst;
    if (!g_platform.direct) {
      if (dst.w != dw || dst.h != dh) {
        // Black bars where the frame does not reach; a frame that fills the
        // window covers everything anyway.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
      }
      SDL_RenderCopy(r, g_platform.target, nullptr, &dst);
    }
    SDL_RenderPresent(r);
    // The software renderer draws the next frame straight into a window of
    // exactly 1024 x 768: copying it there from the back buffer would cost
    // a whole frame's copy for nothing.
    g_platform.direct = g_platform.software && dw == kWidth && dh == kHeight;
    SDL_SetRenderTarget(r, g_platform.direct ? nullptr : g_platform.target);
  }
  g_platform.frame_count++;
  // With vsync the present has already waited for the vertical blank; the
  // schedule then costs at most a millisecond, and it keeps the game at 60
  // frames on displays that refresh faster.
  PaceFrame();
  StartNewFrameInput();
  PumpEvents();
  if (g_platform.headless && g_platform.frame_callback) {
    // Copy first: the callback may replace itself.
    auto cb = g_platform.frame_callback;
    cb(g_platform.frame_count);
  }
}

void ClearScreen() {
  SDL_Renderer* r = ActiveRenderer();
  if (!r) return;
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
}

void HidePointer() {
  if (!g_platform.headless && g_platform.sdl_video) SDL_ShowCursor(SDL_DISABLE);
}
void ShowPointer() {
  if (!g_platform.headless && g_platform.sdl_video) SDL_ShowCursor(SDL_ENABLE);
}
