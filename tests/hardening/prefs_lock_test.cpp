// prefs_lock_test.cpp - saving the settings over a preferences file the
// player has made read-only leaves that file, its bytes and its mode alone;
// a writable or missing file is still replaced whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/prefs.h"
#include "support/harness.h"
#include "support/prefs_file.h"

namespace {

namespace fs = std::filesystem;

// The defaults as stored: 0.5, 0.5, 120, window, language 1.
const std::vector<std::uint8_t> kStored = harness::PrefsBytes(0.5f, 0.5f, 120, 0, 1);
// Music 0, effects 1, snow 30, full screen, language 2.
const std::vector<std::uint8_t> kChanged = harness::PrefsBytes(0.0f, 1.0f, 30, 1, 2);

struct LockCase {
  const char* name;
  bool exists;
  unsigned mode;
  bool replaced;
};

class PrefsLock : public harness::HeadlessTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(PrefsLock, SaveKeepsALockedFileAndReplacesAnyOther) {
  const LockCase& c = GetParam();
  InitPlatform();
  fs::remove("res/bin/prefs.dat");
  if (c.exists) {
    harness::WriteFile("res/bin/prefs.dat", kStored);
    fs::permissions("res/bin/prefs.dat", static_cast<fs::perms>(c.mode));
  }
  ASSERT_TRUE(ChangeDir("res"));
  MusicVolume = 0.0f;
  SfxVolume = 1.0f;
  SnowAmount = 30;
  ScreenMode = 1;
  LanguageIndex = 2;
  SavePrefs();
  ASSERT_TRUE(ChangeDir(".."));

  ASSERT_TRUE(fs::exists("res/bin/prefs.dat"));
  EXPECT_EQ(harness::ReadFileBytes("res/bin/prefs.dat"), c.replaced ? kChanged : kStored);
  struct stat st {};
  ASSERT_EQ(stat("res/bin/prefs.dat", &st), 0);
  if (c.exists && !c.replaced) {
    EXPECT_EQ(st.st_mode & 07777, c.mode) << "the mode is kept";
  }
  EXPECT_TRUE(headless::Messages().empty()) << "nothing is reported";
  // No temporary file is left beside it.
  for (const auto& e : fs::directory_iterator("res/bin")) {
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, PrefsLock,
                         ::testing::Values(LockCase{"ReadOnly0444", true, 0444, false},
                                           LockCase{"OwnerReadOnly0400", true, 0400, false},
                                           LockCase{"Writable0644", true, 0644, true},
                                           LockCase{"Missing", false, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
