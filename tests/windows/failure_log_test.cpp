// failure_log_test.cpp - on Windows, where the game has no console, the
// failures it names go to frostwick.log beside the preferences as well:
// begun afresh at the first failure of a run, one line each, and the lines
// named before the folder was known written once it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/prefs.h"
#include "platform/platform.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

using FailureLogTest = harness::HeadlessTest;

TEST_F(FailureLogTest, NamedFailuresGoToALogBesideThePreferences) {
  InitPlatform();
  const fs::path log = StartDir() / "res" / "bin" / "frostwick.log";
  harness::WriteFile(log.string(), std::string("a log of an earlier run\r\n"));
  ReportFailure("language file loc/Klingon.txt not loaded: no such file");
  harness::WriteFile("res/bin/prefs.dat", std::string("short"));
  LoadPrefs();  // the log goes where the preferences are kept: res\bin
  ReportFailure("level file bin/MPEASY-001.lev not loaded: no such file");
  const std::string text = ReadText(log);
  EXPECT_EQ(text.find("an earlier run"), std::string::npos) << text;
  const std::string lines[] = {
      "language file loc/Klingon.txt not loaded: no such file\r\n",
      "preferences res/bin/prefs.dat not read: shorter than 14 bytes\r\n",
      "level file bin/MPEASY-001.lev not loaded: no such file\r\n",
  };
  std::size_t at = 0;
  for (const std::string& line : lines) {
    std::size_t found = text.find(line, at);
    EXPECT_NE(found, std::string::npos) << line << " in order in:\n" << text;
    if (found != std::string::npos) at = found + line.size();
  }
}

}  // namespace
