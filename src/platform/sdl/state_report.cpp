// state_report.cpp - the state lines a driving script asks for.
#include "platform/state_report.h"

#include <cstdio>
#include <cstdlib>

#include "platform/host_files.h"

namespace {

// Kept open while the variable names the same file; reports are rare (one
// on each change of screen or menu row), so the variable is read each time.
std::FILE* g_file = nullptr;
std::string g_path;

std::FILE* StateFile() {
  const char* env = std::getenv("FROSTWICK_STATE_FILE");
  std::string path = env ? env : "";
  if (path != g_path) {
    if (g_file) std::fclose(g_file);
    g_file = path.empty() ? nullptr : HostOpenFile(path, "ab");
    g_path = path;
  }
  return g_file;
}

}  // namespace

void ReportState(const std::string& state) {
  std::FILE* f = StateFile();
  if (!f) return;
  std::fputs(state.c_str(), f);
  std::fputc('\n', f);
  std::fflush(f);
}
