// no_display_test.cpp - the game started without a display it can be seen
// on says what is missing and stops with a non-zero code; a video driver
// named in SDL_VIDEODRIVER runs whatever it shows (the tests' dummy, SDL's
// offscreen driver), and so does the game on a real X server.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "sdl/x_fixture.h"

extern char** environ;

namespace {

struct Case {
  const char* what;
  std::vector<std::string> env;  // added to the test's environment, less any display
  bool runs;                     // still running when looked at; else stopped non-zero
  const char* says;              // in its standard error when it stops
};

// The game's own executable, started in the test's start folder with its
// standard error in a file. The result: its exit code, or -1 when it was
// still running after `grace` and was stopped.
int RunGame(const std::vector<std::string>& extra, std::chrono::milliseconds grace,
            const std::string& err_path) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    bool display = v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
                   v.rfind("SDL_VIDEODRIVER=", 0) == 0;
    if (!display) env.push_back(v);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  env.push_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> envp;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(FROSTWICK_GAME), nullptr};
  pid_t pid = -1;
  int rc = posix_spawn(&pid, FROSTWICK_GAME, &files, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) return -2;
  auto until = std::chrono::steady_clock::now() + grace;
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    if (waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SdlNoDisplayTest : public xtest::XTest {};

TEST_F(SdlNoDisplayTest, WithoutADisplayTheGameSaysSoAndStops) {
  ASSERT_TRUE(Start("software"));  // a display for the row that has one
  const std::string server = std::string("DISPLAY=") + std::getenv("DISPLAY");
  const Case cases[] = {
      {"no display named", {}, false, "no display to open its window on (DISPLAY is not set"},
      {"a display that is not there", {"DISPLAY=:4097"}, false, "DISPLAY=\":4097\""},
      {"X11 asked for without a display", {"SDL_VIDEODRIVER=x11"}, false, "cannot start its video"},
      {"the dummy driver asked for", {"SDL_VIDEODRIVER=dummy"}, true, ""},
      {"the offscreen driver asked for", {"SDL_VIDEODRIVER=offscreen"}, true, ""},
      {"an X server", {server, "FROSTWICK_RENDERER=software"}, true, ""},
  };
  const std::string err = (StartDir() / "stderr.txt").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A game that stops for want of a display does so while its platform
    // starts, well within the time a running one is given.
    int code = RunGame(c.env, std::chrono::milliseconds(1500), err);
    std::string said = ReadText(err);
    if (c.runs) {
      EXPECT_EQ(code, -1) << "it stopped: " << said;
      EXPECT_EQ(said.find("display to open"), std::string::npos) << said;
    } else {
      EXPECT_GT(code, 0) << said;
      EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
  }
}

}  // namespace
