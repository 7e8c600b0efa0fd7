// named_failures_test.cpp - every picture, sound, language file, level file
// and preferences file that fails to load, and every save that could not be
// written, is named on standard error with its file and its reason, while
// the game goes on as it would without the file. A failure repeated (a
// missing level at every restart) is named once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "app/language.h"
#include "app/prefs.h"
#include "game/board.h"
#include "game/game_fixture.h"
#include "game/level_file.h"
#include "objects/game_object.h"
#include "platform/host_files.h"
#include "support/harness.h"
#include "support/prefs_file.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A level of empty cells with one code at column 1, row 1.
Bytes LevelWithCode(std::int32_t code) {
  std::vector<std::int32_t> codes(BoardRows * BoardColumns, TileEmpty);
  codes[0] = code;
  return LevelBytes(codes, 0, 0);
}

// A picture whose header claims w x h pixels over a single row of data.
Bytes ClaimingPng(int w, int h) {
  harness::PngFixture p;
  p.width = w;
  p.height = 1;
  p.colour_type = 0;
  p.bit_depth = 1;
  p.samples.assign(static_cast<std::size_t>(w), 0);
  Bytes png = harness::EncodePng(p);
  // The height sits at bytes 20..23, big-endian, inside IHDR, whose CRC
  // libpng checks: it is made again below.
  png[20] = std::uint8_t(h >> 24);
  png[21] = std::uint8_t(h >> 16);
  png[22] = std::uint8_t(h >> 8);
  png[23] = std::uint8_t(h);
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 12; i < 29; ++i) {
    crc ^= png[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc ^= 0xFFFFFFFFu;
  png[29] = std::uint8_t(crc >> 24);
  png[30] = std::uint8_t(crc >> 16);
  png[31] = std::uint8_t(crc >> 8);
  png[32] = std::uint8_t(crc);
  return png;
}

// Runs the code that saves the settings inside res, as the options menu does.
void SaveInsideRes() {
  ASSERT_TRUE(ChangeDir("res"));
  SavePrefs();
  ASSERT_TRUE(ChangeDir(".."));
}

struct FailureCase {
  const char* name;
  std::function<void()> act;      // in the start folder, which holds res
  std::vector<std::string> said;  // pieces the line on standard error holds
};

const Bytes kPrefs = harness::PrefsBytes(0.5f, 0.5f, 120, 0, 1);

const FailureCase kCases[] = {
    {"MissingTilesPicture",
     [] { LoadImageStrip("gfx\\tiles.png", 48, 48, 0, TileStripCells); },
     {"picture gfx/tiles.png not loaded", "no such file"}},
    {"PictureNotPng",
     [] {
       harness::WriteFile("gfx/tiles.png", std::string("GIF89a and the rest"));
       LoadImage("gfx\\tiles.png");
     },
     {"picture gfx/tiles.png not loaded", "not a PNG picture"}},
    {"PictureClaimingTooMuch",
     [] {
       harness::WriteFile("gfx/big.png", ClaimingPng(8192, 8192));
       LoadImage("gfx\\big.png");
     },
     {"picture gfx/big.png not loaded", "claims 8192 x 8192 pixels, more than 4096 x 4096"}},
    {"StripOfCellsTooLarge",
     [] {
       harness::WriteFile("gfx/small.png", harness::EncodeArgbPng(
                                               4, 4, std::vector<std::uint32_t>(16, 0xFF000000u)));
       LoadImageStrip("gfx\\small.png", 48, 48, 0, TileStripCells);
     },
     {"picture gfx/small.png not loaded", "no whole cell of 48 x 48", "4 x 4 pixels"}},
    {"MissingSound",
     [] { LoadSound("sfx\\m_click.wav"); },
     {"sound sfx/m_click.wav not loaded", "no such file"}},
    {"SoundNeitherOggNorWav",
     [] {
       harness::WriteFile("sfx/m_click.wav", std::string("MThd, a tune of another kind"));
       LoadSound("sfx\\m_click.wav");
     },
     {"sound sfx/m_click.wav not decoded", "neither an OGG nor a WAV file"}},
    {"MissingLevel",
     [] { LoadLevel(1); },
     {"level file bin/MPEASY-001.lev not loaded", "no such file"}},
    {"LevelCodePastTheTable",
     [] {
       harness::WriteFile("bin/MPEASY-001.lev", LevelWithCode(TileCodeLast + 1));
       LoadLevel(1);
     },
     {"level file bin/MPEASY-001.lev refused",
      "tile code " + std::to_string(TileCodeLast + 1) + " in column 1, row 1 is not a tile"}},
    {"LevelCodeMinusOne",
     [] {
       harness::WriteFile("bin/MPEASY-001.lev", LevelWithCode(-1));
       LoadLevel(1);
     },
     {"refused", "tile code -1 in column 1, row 1"}},
    {"LevelCodeLargest",
     [] {
       harness::WriteFile("bin/MPEASY-001.lev",
                          LevelWithCode(std::numeric_limits<std::int32_t>::max()));
       LoadLevel(1);
     },
     {"refused", "tile code 2147483647 in column 1"}},
    {"LevelCutShort",
     [] {
       Bytes level = LevelWithCode(TileStartRight);
       level.resize(1000);
       harness::WriteFile("bin/MPEASY-001.lev", level);
       LoadLevel(1);
     },
     {"level file bin/MPEASY-001.lev refused", "ends after 1000 bytes"}},
    {"LevelTooLarge",
     [] {
       harness::WriteFile("bin/MPEASY-001.lev", Bytes(kMaxLevelFileBytes + 1, 0));
       LoadLevel(1);
     },
     {"level file bin/MPEASY-001.lev not loaded", "larger than 6725 bytes"}},
    {"EmptyLanguageFolder",
     [] {
       fs::remove("res/loc");  // the link into the source tree
       fs::create_directories("res/loc");
       BuildLanguageList();
     },
     {"no language file in res/loc"}},
    {"MissingLanguageFile",
     [] { LoadLanguage("Klingon"); },
     {"language file loc/Klingon.txt not loaded", "no such file"}},
    {"LanguageWithoutCount",
     [] {
       harness::WriteFile("loc/Bom.txt", std::string("\xEF\xBB\xBF"
                                                     "98\nfirst\n"));
       LoadLanguage("Bom");
     },
     {"language file loc/Bom.txt holds no texts"}},
    {"ShortPreferences",
     [] {
       harness::WriteFile("res/bin/prefs.dat", Bytes(kPrefs.begin(), kPrefs.begin() + 9));
       LoadPrefs();
     },
     {"preferences res/bin/prefs.dat not read", "shorter than 14 bytes"}},
    {"PreferencesLanguagePastTheList",
     [] {
       harness::WriteFile("res/bin/prefs.dat", harness::PrefsBytes(0.5f, 0.5f, 120, 0, 200));
       LoadPrefs();
     },
     {"preferences res/bin/prefs.dat", "language 200 is not one of the 0 found"}},
    {"SaveOverALockedFile",
     [] {
       harness::WriteFile("res/bin/prefs.dat", kPrefs);
       fs::permissions("res/bin/prefs.dat", fs::perms(0444));
       SaveInsideRes();
     },
     {"preferences not saved", "bin/prefs.dat is read-only"}},
    {"SaveWithoutAFolder",
     [] {
       fs::remove_all("res/bin");
       SaveInsideRes();
     },
     {"preferences not saved", "bin cannot take files",
      "the system gives no folder of the player's own"}},
    {"SaveOnAFullDisk",
     [] {
       // The temporary file is made, but every byte written to it is lost
       // for want of room, as on a disk that is full.
       const HostFileCalls saved = HostFiles();
       HostFiles().create_temp = [](const std::string& target, std::string& temp,
                                    HostError& error) -> std::FILE* {
         std::FILE* made = SystemHostFiles().create_temp(target, temp, error);
         if (made) std::fclose(made);
         return std::fopen("/dev/full", "wb");
       };
       SaveInsideRes();
       HostFiles() = saved;
     },
     {"preferences not saved", "bin/prefs.dat: No space left on device"}},
};

class NamedFailures : public harness::HeadlessTest,
                      public ::testing::WithParamInterface<FailureCase> {};

TEST_P(NamedFailures, GoToStandardErrorWithTheReason) {
  const FailureCase& c = GetParam();
  InitPlatform();
  for (const char* folder : {"gfx", "sfx", "bin", "loc"}) fs::create_directories(folder);
  testing::internal::CaptureStderr();
  c.act();
  const std::string said = testing::internal::GetCapturedStderr();
  for (const std::string& piece : c.said) EXPECT_NE(said.find(piece), std::string::npos) << said;
  EXPECT_EQ(said.rfind("Frostwick: ", 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line: " << said;
  ClearObjects();
}

INSTANTIATE_TEST_SUITE_P(Failures, NamedFailures, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing level is loaded again at every restart of the attempt: it is
// named the first time only, and a failure of another file still is.
class NamedOnce : public harness::HeadlessTest {};

TEST_F(NamedOnce, ARepeatedFailureIsNamedOnce) {
  InitPlatform();
  testing::internal::CaptureStderr();
  for (int attempt = 0; attempt < 3; ++attempt) LoadLevel(1);
  LoadLevel(3);
  LoadLevel(1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said,
            "Frostwick: level file bin/MPEASY-001.lev not loaded: no such file\n"
            "Frostwick: level file bin/MPEASY-003.lev not loaded: no such file\n");
}

// A run that fails without end (a level reloaded with a new damage each
// time) names a hundred failures, says the rest are left out, and stops.
TEST_F(NamedOnce, AfterAHundredTheRestAreLeftOut) {
  InitPlatform();
  testing::internal::CaptureStderr();
  for (int i = 0; i < 150; ++i) ReportFailure("failure " + std::to_string(i));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 101);
  EXPECT_NE(said.find("Frostwick: failure 99\n"), std::string::npos);
  EXPECT_EQ(said.find("failure 100"), std::string::npos);
  EXPECT_NE(said.find("Frostwick: further failures are not named\n"), std::string::npos);
}

}  // namespace
