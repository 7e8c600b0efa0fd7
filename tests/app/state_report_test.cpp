// state_report_test.cpp - the state lines a script driving the real game
// waits on: where they go, and the walk a smoke test takes through the
// title, the options, a level and its pause menu, told by those lines alone.
#include "platform/state_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>

#include "app/prefs.h"
#include "app/startup.h"
#include "platform/platform.h"
#include "support/harness.h"

namespace {

class StateReportTest : public harness::HeadlessTest {
 protected:
  void TearDown() override {
    harness::UnsetEnv("FROSTWICK_STATE_FILE");
    ReportState("");  // lets go of the last file
    harness::HeadlessTest::TearDown();
  }
  static std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::uint8_t> bytes = harness::ReadFileBytes(path);
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(StateReportTest, LinesGoToTheNamedFileOnlyWhileTheVariableNamesIt) {
  ReportState("before");  // no variable: nothing is written anywhere
  harness::WriteFile("a.txt", "kept\n");
  harness::SetEnv("FROSTWICK_STATE_FILE", "a.txt");
  ReportState("title menu 0");
  ReportState("play level 1 state 1");
  // Each line is in the file at once, while the game still runs.
  EXPECT_EQ(Lines("a.txt"),
            (std::vector<std::string>{"kept", "title menu 0", "play level 1 state 1"}));

  harness::SetEnv("FROSTWICK_STATE_FILE", "b.txt");
  ReportState("title options 1");
  harness::UnsetEnv("FROSTWICK_STATE_FILE");
  ReportState("after");
  EXPECT_EQ(Lines("a.txt").size(), 3u);
  EXPECT_EQ(Lines("b.txt"), (std::vector<std::string>{"title options 1"}));
  EXPECT_FALSE(FileExists("before")) << "a report without the variable made a file";
}

TEST_F(StateReportTest, AFileThatCannotBeOpenedIsIgnored) {
  harness::SetEnv("FROSTWICK_STATE_FILE", "no_such_folder/state.txt");
  ReportState("title menu 0");
  EXPECT_FALSE(DirExists("no_such_folder"));
}

// The smoke test's walk, each key given only once the line it waits for has
// come: options entered and left with a lowered volume, a level entered and
// left through the pause menu, the intro replayed, Quit from the menu.
TEST_F(StateReportTest, TheSmokeTestsWalkIsToldByTheLinesAlone) {
  harness::SetEnv("FROSTWICK_STATE_FILE", "state.txt");
  struct Step {
    const char* wait_for;  // a whole line, as a regular expression
    int key;
  };
  const Step steps[] = {
      {"title menu 0", KEY_UP},
      {"title menu 6", KEY_UP},
      {"title menu 5", KEY_UP},
      {"title menu 4", KEY_ENTER},
      {"title options 1", KEY_LEFT},
      {nullptr, KEY_ESCAPE},
      {"title menu 4", KEY_DOWN},
      {"title menu 5", KEY_DOWN},
      {"title menu 6", KEY_DOWN},
      {"title menu 0", KEY_ENTER},
      {"title difficulty [12]", KEY_ENTER},
      {"play level 1 state 1", KEY_ESCAPE},
      {"play level 1 state 2 pause 1", KEY_UP},
      {"play level 1 state 2 pause 3", KEY_ENTER},
      {"title menu 0", KEY_UP},
      {"title menu 6", KEY_ENTER},
  };
  std::size_t step = 0, seen = 0;
  long wait_until = 0;  // a pause after each line, as the script makes
  int released = -1;
  harness::RunOptions o;
  o.max_frames = 60L * 60 * 3;
  o.on_frame = [&](long f) {
    if (released >= 0) {
      headless::ReleaseKey(released);
      released = -1;
    }
    if (step >= std::size(steps) || f < wait_until) return;
    const Step& s = steps[step];
    if (s.wait_for) {
      std::vector<std::string> lines = Lines("state.txt");
      bool found = false;
      for (std::size_t i = seen; i < lines.size() && !found; ++i)
        found = std::regex_match(lines[i], std::regex(s.wait_for));
      if (!found) return;
      seen = lines.size();
    }
    headless::PressKey(s.key);
    released = s.key;
    wait_until = f + 18;  // 0.3 s
    ++step;
  };
  harness::RunOutcome out = harness::RunToEnd(RunProgram, o);
  ASSERT_EQ(step, std::size(steps)) << "no line '" << steps[step].wait_for << "' came";
  EXPECT_TRUE(out.ended || out.returned);
  EXPECT_FALSE(out.frame_limit);
  EXPECT_EQ(out.exit_code, 0);
  EXPECT_FLOAT_EQ(MusicVolume, 0.4f);
}

}  // namespace
