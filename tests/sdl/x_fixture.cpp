// x_fixture.cpp - the private X server, the backend of real SDL video and
// events on a virtual clock, and reading the window back (x_fixture.h).
#include "sdl/x_fixture.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <link.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/platform_state.h"

namespace xtest {

namespace {

std::int64_t g_ms = 0;
std::function<void(long)> g_hook;

std::int64_t VirtualNow() { return g_ms; }
void VirtualSleep(int ms) { g_ms += ms; }

void HookThenPump(long frame) {
  if (g_hook) {
    auto hook = g_hook;  // the hook may replace itself
    hook(frame);
  }
  kSdlBackend.input.after_present(frame);
}

void Record(const std::string& text) { std::fprintf(stderr, "message: %s\n", text.c_str()); }
std::string NoPrefsDir() { return ""; }  // never the real home folder

// The game's own video and input parts; only the clock, the frame hook and
// the desktop differ.
const Backend& XBackend() {
  static const ClockPart clock{VirtualNow, VirtualSleep};
  static const InputPart input{kSdlBackend.input.pump, kSdlBackend.input.poll, HookThenPump};
  static const SystemPart system{Record, headless::EndRun, SdlBasePath, NoPrefsDir};
  static const Backend backend{clock,  kSdlBackend.video,   input, kSdlBackend.audio,
                               system, kSdlBackend.shutdown};
  return backend;
}

// Xvfb picks a free display itself and writes its number to the pipe, so
// test processes running side by side never race for one.
pid_t StartServer(int w, int h, std::string& display) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // The server goes with the test process, however that ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    std::string fd = std::to_string(fds[1]);
    std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
    if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
      _exit(127);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  while (pid > 0 && poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    return -1;
  }
  display = ":" + number;
  return pid;
}

// SDL loads OpenGL and Mesa its driver with the first window that draws
// with it, and both go again at every shutdown of the platform, which a
// test does many times. They keep blocks of their own in their globals
// until the process ends, and the leak check reports those once the
// library has been unloaded. The game loads them once for its whole run;
// a test process keeps them loaded too.
void KeepOpenGlLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        std::string path = info->dlpi_name ? info->dlpi_name : "";
        bool gl = path.find("_dri.so") != std::string::npos ||
                  path.find("libGL.so") != std::string::npos ||
                  path.find("libGLX_mesa.so") != std::string::npos;
        if (gl) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

bool X11Of(SDL_Window* w, Display*& d, Window& xw) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  d = info.info.x11.display;
  xw = info.info.x11.window;
  return true;
}

}  // namespace

void SetFrameHook(std::function<void(long frame)> hook) { g_hook = std::move(hook); }
std::int64_t VirtualMs() { return g_ms; }

void XTest::SetUp() {
  harness::HeadlessTest::SetUp();
  g_ms = 0;
  g_hook = nullptr;
  g_backend = &XBackend();
}

void XTest::TearDown() {
  g_hook = nullptr;
  KeepOpenGlLoaded();
  harness::HeadlessTest::TearDown();  // the platform down first: SDL leaves the server
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
  server_ = -1;
  SetRendererProbe(nullptr, 0);
  harness::UnsetEnv("FROSTWICK_RENDERER");
}

bool XTest::Start(const std::string& renderer, int screen_w, int screen_h) {
  std::string display;
  server_ = StartServer(screen_w, screen_h, display);
  EXPECT_GT(server_, 0) << "Xvfb did not start";
  if (server_ <= 0) return false;
  screen_w_ = screen_w;
  screen_h_ = screen_h;
  harness::SetEnv("DISPLAY", display);
  // X11 by name: a server that fails must not turn into SDL's offscreen driver.
  harness::SetEnv("SDL_VIDEODRIVER", "x11");
  Restart(renderer);
  return true;
}

void XTest::Restart(const std::string& renderer) {
  KeepOpenGlLoaded();
  if (g_platform.initialised) ShutdownPlatform();
  g_backend = &XBackend();
  if (renderer.empty()) {
    harness::UnsetEnv("FROSTWICK_RENDERER");
  } else {
    harness::SetEnv("FROSTWICK_RENDERER", renderer);
  }
  InitPlatform();
}

Shot XTest::WindowShot() const {
  Shot shot;
  Display* d = nullptr;
  Window xw = 0;
  if (!X11Of(g_platform.window, d, xw)) return shot;
  XSync(d, False);  // every drawing request of the present has reached the server
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, xw, &a)) return shot;
  XImage* img = XGetImage(d, xw, 0, 0, static_cast<unsigned>(a.width),
                          static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (!img) return shot;
  shot.w = a.width;
  shot.h = a.height;
  shot.px.resize(static_cast<std::size_t>(shot.w) * shot.h);
  for (int y = 0; y < shot.h; ++y) {
    for (int x = 0; x < shot.w; ++x)
      shot.px[static_cast<std::size_t>(y) * shot.w + x] =
          static_cast<std::uint32_t>(XGetPixel(img, x, y)) & 0xFFFFFFu;
  }
  XDestroyImage(img);
  return shot;
}

void XTest::GrantFullScreen() const {
  Display* d = nullptr;
  Window xw = 0;
  if (!X11Of(g_platform.window, d, xw)) return;
  XMoveResizeWindow(d, xw, 0, 0, static_cast<unsigned>(screen_w_),
                    static_cast<unsigned>(screen_h_));
  XSync(d, False);
}

void XTest::DragWindowTo(int w, int h) const {
  Display* d = nullptr;
  Window xw = 0;
  if (!X11Of(g_platform.window, d, xw)) return;
  XResizeWindow(d, xw, static_cast<unsigned>(w), static_cast<unsigned>(h));
  XSync(d, False);
}

std::string XTest::RendererName() const {
  SDL_RendererInfo info;
  if (!g_platform.renderer || SDL_GetRendererInfo(g_platform.renderer, &info) != 0) return "";
  return info.name;
}

Uint32 XTest::RendererFlags() const {
  SDL_RendererInfo info;
  if (!g_platform.renderer || SDL_GetRendererInfo(g_platform.renderer, &info) != 0) return 0;
  return info.flags;
}

}  // namespace xtest
