// renderer_probe.cpp - reads the OpenGL renderer's name in a child process
// started before SDL opens the display (POSIX: fork and a pipe).
//
// Once loaded, a software OpenGL (Mesa's llvmpipe and its LLVM) stays
// resident for the life of the process, some 70 MiB that a game drawing in
// software would carry for nothing; the child loads it and goes away.
#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/platform_state.h"

namespace {

// A display that never answers leaves the choice to OpenGL after this long.
constexpr int kProbeTimeoutMs = 3000;

int g_probe_fd = -1;
pid_t g_probe_pid = -1;
GlNameReader g_reader = nullptr;  // nullptr: ReadGlRenderer
int g_timeout_ms = kProbeTimeoutMs;

// The name OpenGL gives itself on a hidden window of SDL's video, or "".
std::string ReadGlRenderer() {
  std::string name;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return name;
  SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext ctx = w ? SDL_GL_CreateContext(w) : nullptr;
  using GetString = const unsigned char* (*)(unsigned);
  auto get = ctx ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
  const unsigned char* s = get ? get(0x1F01) : nullptr;  // GL_RENDERER
  if (s) name = reinterpret_cast<const char*>(s);
  return name;
}

[[noreturn]] void ProbeChild(int fd) {
  std::string name = g_reader ? g_reader() : ReadGlRenderer();
  if (!name.empty() && write(fd, name.data(), name.size()) < 0) name.clear();
  _exit(0);  // nothing of the parent's (atexit handlers, buffers) runs here
}

void EndProbe() {
  close(g_probe_fd);
  g_probe_fd = -1;
  kill(g_probe_pid, SIGKILL);
  waitpid(g_probe_pid, nullptr, 0);
  g_probe_pid = -1;
}

}  // namespace

void StartRendererProbe() {
  if (g_probe_fd >= 0) return;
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

std::string ProbedGlRenderer() {
  if (g_probe_fd < 0) return "";
  std::string name;
  char buf[256];
  pollfd p{g_probe_fd, POLLIN, 0};
  while (poll(&p, 1, g_timeout_ms) > 0) {
    ssize_t n = read(g_probe_fd, buf, sizeof buf);
    if (n <= 0) break;
    name.append(buf, static_cast<std::size_t>(n));
  }
  EndProbe();
  return name;
}

void CancelRendererProbe() {
  if (g_probe_fd >= 0) EndProbe();
}

void SetRendererProbe(GlNameReader reader, int timeout_ms) {
  g_reader = reader;
  g_timeout_ms = reader ? timeout_ms : kProbeTimeoutMs;
}
