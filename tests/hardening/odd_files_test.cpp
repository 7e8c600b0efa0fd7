// odd_files_test.cpp - things that are not regular files (a FIFO, a socket,
// a device, a folder, a link to one of them) in the place of the
// preferences, a language file, a level file, a picture or a sound: each
// gets the answer of a file that cannot be opened, at once and named, never
// a wait. And the language stored in the preferences brought into the list
// of languages found, so a damaged file cannot blank every text.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "app/language.h"
#include "app/prefs.h"
#include "game/board.h"
#include "game/level_file.h"
#include "objects/game_object.h"
#include "support/harness.h"
#include "support/prefs_file.h"

namespace {

namespace fs = std::filesystem;

enum class Odd { kFifo, kSocket, kLinkToFifo, kLinkToZeros, kLinkToNull, kFolder, kLinkToFolder };

struct OddKind {
  const char* name;
  Odd odd;
};

void MakeOdd(const fs::path& where, Odd odd) {
  fs::create_directories(where.parent_path());
  fs::remove_all(where);
  switch (odd) {
    case Odd::kFifo:
      ASSERT_EQ(mkfifo(where.c_str(), 0644), 0);
      break;
    case Odd::kSocket: {
      int s = socket(AF_UNIX, SOCK_STREAM, 0);
      ASSERT_GE(s, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      ASSERT_LT(where.string().size(), sizeof addr.sun_path);
      std::strcpy(addr.sun_path, where.c_str());
      ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
      close(s);  // the socket's name stays in the folder
      break;
    }
    case Odd::kLinkToFifo: {
      fs::path fifo = where.string() + ".fifo";
      ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
      fs::create_symlink(fs::absolute(fifo), where);
      break;
    }
    case Odd::kLinkToZeros:
      fs::create_symlink("/dev/zero", where);
      break;
    case Odd::kLinkToNull:
      fs::create_symlink("/dev/null", where);
      break;
    case Odd::kFolder:
      fs::create_directories(where);
      break;
    case Odd::kLinkToFolder:
      fs::create_directories(where.string() + ".dir");
      fs::create_symlink(fs::absolute(where.string() + ".dir"), where);
      break;
  }
}

// Where the odd thing goes, what loads it, and whether the loader's answer
// is the one for a file that cannot be opened. Paths are relative to the
// start folder, which is the working folder throughout.
struct Target {
  const char* name;
  const char* path;
  std::function<void()> prepare;
  std::function<void()> load;
  std::function<bool()> as_if_missing;
};

// What the loaders leave behind, looked at afterwards.
Image g_image = nullptr;
Sound g_sound = nullptr;

const Target kTargets[] = {
    {"Preferences", "res/bin/prefs.dat",
     [] {
       MusicVolume = 0.1f;
       SnowAmount = 7;
       LanguageIndex = 9;
     },
     [] { LoadPrefs(); },
     [] { return MusicVolume == 0.5f && SnowAmount == 120 && LanguageIndex == 1; }},
    {"Language", "loc/odd.txt", [] { TextTable[1] = "before"; }, [] { LoadLanguage("odd"); },
     [] { return TextTable[1] == "before" && MenuLabels[0] == "before"; }},
    {"Level", "bin/MPEASY-001.lev",
     [] {
       Difficulty = DifficultyEasy;
       TileGrid[3][3] = 7;
     },
     [] { LoadLevel(1); }, [] { return TileGrid[3][3] == 7 && ObjectList.empty(); }},
    {"Picture", "gfx/odd.png", [] { g_image = nullptr; },
     [] { g_image = LoadImage("gfx\\odd.png"); }, [] { return g_image == nullptr; }},
    {"Sound", "sfx/odd.wav", [] { g_sound = nullptr; }, [] { g_sound = LoadSound("sfx\\odd.wav"); },
     [] { return g_sound == nullptr; }},
};

const OddKind kKinds[] = {
    {"Fifo", Odd::kFifo},
    {"Socket", Odd::kSocket},
    {"LinkToFifo", Odd::kLinkToFifo},
    {"LinkToZeros", Odd::kLinkToZeros},
    {"LinkToNull", Odd::kLinkToNull},
    {"Folder", Odd::kFolder},
    {"LinkToFolder", Odd::kLinkToFolder},
};

class OddFiles : public harness::HeadlessTest,
                 public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(OddFiles, AreNotOpenedAndAreNamed) {
  const Target& target = kTargets[std::get<0>(GetParam())];
  const OddKind& kind = kKinds[std::get<1>(GetParam())];
  InitPlatform();
  MakeOdd(target.path, kind.odd);
  target.prepare();
  testing::internal::CaptureStderr();
  // A load that waits on the FIFO ends the test here instead of hanging it.
  alarm(20);
  target.load();
  alarm(0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(target.as_if_missing()) << "read as if it were a file";
  EXPECT_NE(said.find(target.path), std::string::npos) << said;
  EXPECT_NE(said.find("not a regular file"), std::string::npos) << said;
  FreeImage(g_image);
  FreeSound(g_sound);
  ClearObjects();
}

// Every target with every kind, except an endless device for the loaders
// that read a whole file of any size: should they ever open it, they would
// fill the machine's memory before failing. /dev/null stands for the
// devices there.
std::vector<std::tuple<int, int>> Cases() {
  std::vector<std::tuple<int, int>> cases;
  for (int t = 0; t < static_cast<int>(std::size(kTargets)); ++t) {
    for (int k = 0; k < static_cast<int>(std::size(kKinds)); ++k) {
      const std::string name = kTargets[t].name;
      if (kKinds[k].odd == Odd::kLinkToZeros && (name == "Picture" || name == "Sound")) continue;
      cases.emplace_back(t, k);
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddFiles, ::testing::ValuesIn(Cases()), [](const auto& info) {
  return std::string(kTargets[std::get<0>(info.param)].name) + kKinds[std::get<1>(info.param)].name;
});

// The stored language byte against the languages found: one in the list is
// kept, 0 or one past it becomes the first, so the texts show, and the next
// save writes the language in use, not the damaged byte.
struct LanguageCase {
  const char* name;
  int languages;  // files in res/loc
  std::uint8_t stored;
  int want;
};

class StoredLanguage : public harness::HeadlessTest,
                       public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(StoredLanguage, IsBroughtIntoTheList) {
  const LanguageCase& c = GetParam();
  InitPlatform();
  MakeFolderReal("res/loc");
  for (const auto& e : fs::directory_iterator("res/loc")) fs::remove_all(e.path());
  for (int i = 1; i <= c.languages; ++i) {
    harness::WriteFile("res/loc/lang" + std::to_string(i) + ".txt",
                       "1\nhello " + std::to_string(i) + "\n");
  }
  const std::vector<std::uint8_t> stored = harness::PrefsBytes(0.5f, 0.5f, 30, 0, c.stored);
  harness::WriteFile("res/bin/prefs.dat", stored);
  BuildLanguageList();
  ASSERT_EQ(LanguageCount, c.languages);
  LoadPrefs();
  EXPECT_EQ(LanguageIndex, c.want);
  EXPECT_EQ(SnowAmount, 30) << "the rest of the file is read as it is";
  ASSERT_TRUE(ChangeDir("res"));
  LoadLanguage(LanguageList[LanguageIndex]);
  if (c.languages > 0) {
    EXPECT_EQ(TextTable[1], "hello " + std::to_string(c.want));
  }
  SavePrefs();
  ASSERT_TRUE(ChangeDir(".."));
  std::vector<std::uint8_t> saved = harness::ReadFileBytes("res/bin/prefs.dat");
  EXPECT_EQ(saved, harness::PrefsBytes(0.5f, 0.5f, 30, 0, static_cast<std::uint8_t>(c.want)));
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, StoredLanguage,
    ::testing::Values(LanguageCase{"ZeroOfThree", 3, 0, 1}, LanguageCase{"FirstOfThree", 3, 1, 1},
                      LanguageCase{"LastOfThree", 3, 3, 3}, LanguageCase{"OnePastThree", 3, 4, 1},
                      LanguageCase{"ByteMaxOfThree", 3, 255, 1},
                      LanguageCase{"SecondOfOne", 1, 2, 1}, LanguageCase{"FirstOfNone", 0, 1, 1},
                      LanguageCase{"ZeroOfNone", 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
