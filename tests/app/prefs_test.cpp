// prefs_test.cpp - the 14-byte preferences file: its bytes, damaged and
// short files, interrupted writes, and the player's own folder for a
// read-only data folder.
#include "app/prefs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <limits>

#include "app/language.h"
#include "platform/platform.h"
#include "support/harness.h"
#include "support/prefs_file.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Names in a folder that are left-over temporary files of a replacement.
std::vector<std::string> TempFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    std::string n = e.path().filename().string();
    if (n != "prefs.dat" && n.rfind("prefs.dat", 0) == 0) names.push_back(n);
  }
  return names;
}

using harness::PrefsBytes;

// The start folder with "res\bin"; LoadPrefs runs here, SavePrefs inside res.
class PrefsTest : public harness::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitPlatform();
    std::filesystem::create_directories("res/bin");
    ResetPrefsGlobals();
    BuildLanguageList();  // as start-up does before LoadPrefs
    // Language 2 is one of the list and language 9 lies past it.
    ASSERT_GE(LanguageCount, 2);
    ASSERT_LT(LanguageCount, 9);
  }
  void TearDown() override {
    ResetPrefsGlobals();
    HeadlessTest::TearDown();
  }
  void Save() {
    ASSERT_TRUE(ChangeDir("res"));
    SavePrefs();
    ASSERT_TRUE(ChangeDir(".."));
  }
  void SetOdd() {
    MusicVolume = 0.25f;
    SfxVolume = 0.75f;
    SnowAmount = 210;
    ScreenMode = 1;
    LanguageIndex = 3;
  }
  void ExpectDefaults() {
    EXPECT_EQ(MusicVolume, 0.5f);
    EXPECT_EQ(SfxVolume, 0.5f);
    EXPECT_EQ(SnowAmount, 120);
    EXPECT_EQ(ScreenMode, 0);
    EXPECT_EQ(LanguageIndex, 1);
  }
};

TEST_F(PrefsTest, DefaultsGiveTheKnownBytes) {
  Save();
  EXPECT_EQ(
      harness::ReadFileBytes("res/bin/prefs.dat"),
      (Bytes{0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x3F, 0x78, 0x00, 0x00, 0x00, 0x00, 0x01}));
  EXPECT_TRUE(TempFiles("res/bin").empty());
}

TEST_F(PrefsTest, MissingFileGivesDefaults) {
  SetOdd();
  LoadPrefs();
  ExpectDefaults();
  EXPECT_FALSE(std::filesystem::exists("res/bin/prefs.dat"));  // not created by reading
}

TEST_F(PrefsTest, ShortFileGivesDefaults) {
  Bytes full = PrefsBytes(0.2f, 0.3f, 60, 1, 2);
  for (std::size_t len : {0u, 4u, 9u, 13u}) {
    harness::WriteFile("res/bin/prefs.dat", Bytes(full.begin(), full.begin() + len));
    SetOdd();
    LoadPrefs();
    SCOPED_TRACE(len);
    ExpectDefaults();
  }
}

// Everything the options menu can make survives a save and a load bit for
// bit, including the volumes that float steps of 0.1 leave off the tenths.
TEST_F(PrefsTest, MenuValuesRoundTripExactly) {
  float down = 0.5f, up = 0.5f, high = 0.05f;
  for (int i = 0; i < 6; ++i) down -= 0.1f;   // about -0.1
  for (int i = 0; i < 5; ++i) up += 0.1f;     // just above 1.0
  for (int i = 0; i < 10; ++i) high += 0.1f;  // about 1.05
  float tiny = 0.5f;
  for (int i = 0; i < 5; ++i) tiny -= 0.1f;  // a hair above 0
  ASSERT_NE(tiny, 0.0f);
  ASSERT_LT(down, 0.0f);
  ASSERT_GT(up, 1.0f);

  struct Case {
    float music, sfx;
    int snow, mode, lang;
  } cases[] = {
      {down, up, 0, 0, 1},
      {tiny, high, 300, 1, 2},
      {0.0f, 1.0f, 150, 0, 2},
      {0.7f, 0.3f, 30, 1, 1},
  };
  for (const Case& c : cases) {
    MusicVolume = c.music;
    SfxVolume = c.sfx;
    SnowAmount = c.snow;
    ScreenMode = c.mode;
    LanguageIndex = c.lang;
    Save();
    SetOdd();
    LoadPrefs();
    SCOPED_TRACE(c.snow);
    EXPECT_EQ(std::memcmp(&MusicVolume, &c.music, 4), 0) << MusicVolume;
    EXPECT_EQ(std::memcmp(&SfxVolume, &c.sfx, 4), 0) << SfxVolume;
    EXPECT_EQ(SnowAmount, c.snow);
    EXPECT_EQ(ScreenMode, c.mode);
    EXPECT_EQ(LanguageIndex, c.lang);
  }
}

TEST_F(PrefsTest, ByteFieldsKeepTheLowEightBits) {
  ScreenMode = 256;
  LanguageIndex = 258;
  Save();
  Bytes b = harness::ReadFileBytes("res/bin/prefs.dat");
  ASSERT_EQ(b.size(), 14u);
  EXPECT_EQ(b[12], 0);
  EXPECT_EQ(b[13], 2);
}

// Values no menu can make are pulled into range so the menus and the mixer
// keep working; a longer file is read from its first 14 bytes.
TEST_F(PrefsTest, DamagedValuesAreBroughtIntoRange) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float music, sfx;
    std::int32_t snow;
    std::uint8_t mode, lang;
    float want_music, want_sfx;
    int want_snow, want_mode, want_lang;
  } cases[] = {
      {nan, -nan, 5000000, 7, 200, 0.5f, 0.5f, 300, 1, 1},
      {inf, -inf, -30, 255, 0, 1.0f, 0.0f, 0, 1, 1},
      {1e30f, -1e30f, std::numeric_limits<std::int32_t>::min(), 2, 9, 1.0f, 0.0f, 0, 1, 1},
      {3.0f, -0.5f, 301, 0, 2, 1.0f, 0.0f, 300, 0, 2},
  };
  for (const Case& c : cases) {
    Bytes b = PrefsBytes(c.music, c.sfx, c.snow, c.mode, c.lang);
    b.push_back(0xEE);  // trailing junk is ignored
    harness::WriteFile("res/bin/prefs.dat", b);
    LoadPrefs();
    SCOPED_TRACE(c.snow);
    EXPECT_EQ(MusicVolume, c.want_music);
    EXPECT_EQ(SfxVolume, c.want_sfx);
    EXPECT_EQ(SnowAmount, c.want_snow);
    EXPECT_EQ(ScreenMode, c.want_mode);
    EXPECT_EQ(LanguageIndex, c.want_lang);
  }
}

// A full disk in the middle of the write (the file may grow to 10 bytes
// only) must leave the old file whole, with no temporary file beside it.
TEST_F(PrefsTest, InterruptedWriteKeepsTheOldFile) {
  Bytes old = PrefsBytes(0.2f, 0.9f, 90, 1, 2);
  harness::WriteFile("res/bin/prefs.dat", old);
  SnowAmount = 240;

  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 10;
  setrlimit(RLIMIT_FSIZE, &small);
  Save();
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_EQ(harness::ReadFileBytes("res/bin/prefs.dat"), old);
  EXPECT_TRUE(TempFiles("res/bin").empty());
  // And a later save with room goes through.
  Save();
  LoadPrefs();
  EXPECT_EQ(SnowAmount, 240);
}

// While it lives, res/bin cannot be written by this process. Root ignores
// permission bits, so a root run also takes an unprivileged effective user.
class ReadOnlyBin {
 public:
  explicit ReadOnlyBin(const std::filesystem::path& start) {
    namespace fs = std::filesystem;
    for (const fs::path& p : {start, start / "res"}) fs::permissions(p, fs::perms(0755));
    fs::permissions(start / "res" / "bin", fs::perms(0555));
    if (geteuid() == 0) dropped_ = seteuid(65534) == 0;
  }
  ~ReadOnlyBin() {
    if (dropped_) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }
  void Restore(const std::filesystem::path& start) {
    if (dropped_) dropped_ = seteuid(0) != 0;
    std::filesystem::permissions(start / "res" / "bin", std::filesystem::perms(0755));
  }

 private:
  bool dropped_ = false;
};

TEST_F(PrefsTest, ReadOnlyDataFolderUsesThePlayersFolderAndBack) {
  namespace fs = std::filesystem;
  const fs::path user = StartDir() / "user";
  fs::create_directories(user);
  fs::permissions(user, fs::perms(0777));
  headless::SetUserPrefsDir(user.string() + "/");
  harness::WriteFile("res/bin/prefs.dat", PrefsBytes(0.5f, 0.5f, 90, 0, 1));
  fs::permissions("res/bin/prefs.dat", fs::perms(0644));
  // Shipped long before: the saves below are newer whatever the clock's grain.
  fs::last_write_time("res/bin/prefs.dat",
                      fs::file_time_type::clock::now() - std::chrono::hours(1));

  ReadOnlyBin read_only(StartDir());
  ASSERT_FALSE(IsFolderWritable("res\\bin"));
  LoadPrefs();  // nothing of the player's yet: the shipped file
  EXPECT_EQ(SnowAmount, 90);
  SnowAmount = 180;
  Save();
  EXPECT_EQ(harness::ReadFileBytes((user / "prefs.dat").string()),
            PrefsBytes(0.5f, 0.5f, 180, 0, 1));
  EXPECT_EQ(harness::ReadFileBytes("res/bin/prefs.dat"), PrefsBytes(0.5f, 0.5f, 90, 0, 1));
  SnowAmount = 0;
  LoadPrefs();
  EXPECT_EQ(SnowAmount, 180);

  // Writable again: the player's file is the newer one and still counts
  // until a save goes to the data folder, whose file is then the newer.
  read_only.Restore(StartDir());
  LoadPrefs();
  EXPECT_EQ(SnowAmount, 180);
  SnowAmount = 150;
  Save();
  EXPECT_EQ(harness::ReadFileBytes("res/bin/prefs.dat"), PrefsBytes(0.5f, 0.5f, 150, 0, 1));
  EXPECT_EQ(harness::ReadFileBytes((user / "prefs.dat").string()),
            PrefsBytes(0.5f, 0.5f, 180, 0, 1));
  SnowAmount = 0;
  LoadPrefs();
  EXPECT_EQ(SnowAmount, 150);
  headless::SetUserPrefsDir("");
}

TEST_F(PrefsTest, NoWritableFolderAtAllKeepsTheSettingsInMemory) {
  std::filesystem::remove_all("res/bin");
  headless::SetUserPrefsDir("");
  MusicVolume = 0.3f;
  Save();
  EXPECT_FALSE(std::filesystem::exists("res/bin"));
  EXPECT_EQ(MusicVolume, 0.3f);
  LoadPrefs();
  ExpectDefaults();
}

}  // namespace
