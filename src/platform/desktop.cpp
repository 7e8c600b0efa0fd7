// desktop.cpp - where the program lives and where the player's own files go.
#include <SDL.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/platform_state.h"

std::string ExecutableDir() {
  if (g_platform.headless && !g_platform.headless_exe_dir.empty())
    return g_platform.headless_exe_dir;
  char* base = SDL_GetBasePath();
  if (!base) return "";
  std::string dir = base;
  SDL_free(base);
  return dir;
}

std::string UserPrefsDir() {
  // Tests never touch the real home folder: the headless backend answers
  // with what the test set, or nothing.
  if (g_platform.headless) return g_platform.headless_prefs_dir;
  char* pref = SDL_GetPrefPath("Vornwick Studio", "frostwick");
  if (!pref) return "";
  std::string dir = pref;
  SDL_free(pref);
  return dir;
}

bool IsFolderWritable(const std::string& folder) {
  std::string base = HostPath(folder.empty() ? "." : folder);
  if (base.back() != '/') base += '/';
  std::string probe = base + ".frostwick-write-test-XXXXXX";
  std::vector<char> name(probe.begin(), probe.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) return false;
  close(fd);
  unlink(name.data());
  return true;
}

namespace headless {
void SetExecutableDir(const std::string& dir) { g_platform.headless_exe_dir = dir; }
void SetUserPrefsDir(const std::string& dir) { g_platform.headless_prefs_dir = dir; }
}  // namespace headless
