// bounded_reads_test.cpp - reads bounded by the format, not by the file: a
// level file is read up to the largest size its format allows and refused
// past it, however large the file; a picture whose header claims more than
// 4096 x 4096 pixels is refused before decoding; a language line is cut at
// a length no screen can show all of.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/language.h"
#include "game/board.h"
#include "game/game_fixture.h"
#include "game/level_file.h"
#include "objects/game_object.h"
#include "platform/decode/png_codec.h"
#include "support/harness.h"
#include "text/bitmap_font.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Bytes this process has read from files so far (the kernel's count).
long long BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return -1;
}

// A level with a player and a hint script whose every text line is
// `text` (with a carriage return and line feed), and `extra` bytes after it.
Bytes HintedLevel(const std::string& text, std::size_t extra = 0) {
  std::vector<std::int32_t> codes(BoardRows * BoardColumns, TileEmpty);
  codes[20] = TileStartRight;
  std::vector<FixtureHint> hints(HintRecordCount, FixtureHint{3, 4, 0, text});
  Bytes level = LevelBytes(codes, 0, 1, hints);
  level.insert(level.end(), extra, 0);
  return level;
}

struct LevelCase {
  const char* name;
  std::function<void()> write;  // writes bin/MPEASY-001.lev
  bool loads;
};

const std::string kLongestText(32, '7');

const LevelCase kLevelCases[] = {
    {"LargestTheFormatAllows",
     [] {
       Bytes level = HintedLevel(kLongestText);
       ASSERT_EQ(level.size(), kMaxLevelFileBytes);
       harness::WriteFile("bin/MPEASY-001.lev", level);
     },
     true},
    {"OneByteMore", [] { harness::WriteFile("bin/MPEASY-001.lev", HintedLevel(kLongestText, 1)); },
     false},
    {"AHintLineTooLong",
     [] {
       // One line of 33 characters: the file is still far below the limit.
       std::vector<std::int32_t> codes(BoardRows * BoardColumns, TileEmpty);
       codes[20] = TileStartRight;
       std::vector<FixtureHint> hints(HintRecordCount, FixtureHint{3, 4, 0, "12"});
       hints[5].text = std::string(33, '1');
       const Bytes level = LevelBytes(codes, 0, 1, hints);
       ASSERT_LT(level.size(), kMaxLevelFileBytes);
       harness::WriteFile("bin/MPEASY-001.lev", level);
     },
     false},
    {"SixtyFourMegabytesOfNothing",
     [] {
       // A sparse file: it takes no room on the disk, but reading it whole
       // would take as much memory as it claims.
       harness::WriteFile("bin/MPEASY-001.lev", HintedLevel("1"));
       fs::resize_file("bin/MPEASY-001.lev", 64ull << 20);
     },
     false},
};

class LevelReads : public harness::HeadlessTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelReads, StopAtTheFormatsSize) {
  const LevelCase& c = GetParam();
  InitPlatform();
  fs::create_directories("bin");
  c.write();
  Difficulty = DifficultyEasy;
  TileGrid[3][3] = 7;
  const long long before = BytesRead();
  LoadLevel(1);
  const long long read = BytesRead() - before;
  EXPECT_EQ(ObjectList.size(), c.loads ? 1u : 0u);
  EXPECT_EQ(TileGrid[3][3], c.loads ? TileEmpty : 7) << "a refused file leaves the board alone";
  if (c.loads) {
    EXPECT_EQ(HintText[HintRecordCount], kLongestText);
  }
  if (before >= 0) {
    EXPECT_LT(read, 1 << 20) << "bytes read from the file";
  }
  ClearObjects();
}

INSTANTIATE_TEST_SUITE_P(Files, LevelReads, ::testing::ValuesIn(kLevelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The size is judged from the header alone: every case has the same few
// bytes of pixel data whatever it claims.
struct PictureCase {
  const char* name;
  int width, height;
  bool loads;
};

class PictureClaims : public harness::HeadlessTest,
                      public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureClaims, AreJudgedBeforeDecoding) {
  const PictureCase& c = GetParam();
  harness::PngFixture p;
  p.width = c.width;
  p.height = c.height;
  p.colour_type = 0;
  p.bit_depth = 1;
  p.samples.assign(static_cast<std::size_t>(c.width) * c.height, 1);
  const Bytes png = harness::EncodePng(p);
  DecodedPng out;
  std::string why;
  EXPECT_EQ(DecodePng(png.data(), png.size(), out, &why), c.loads) << why;
  if (c.loads) {
    EXPECT_EQ(out.width, c.width);
  } else {
    EXPECT_NE(why.find("more than 4096 x 4096"), std::string::npos) << why;
    EXPECT_TRUE(out.argb.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Headers, PictureClaims,
                         ::testing::Values(PictureCase{"WidestAllowed", 4096, 1, true},
                                           PictureCase{"TallestAllowed", 1, 4096, true},
                                           PictureCase{"OneColumnTooWide", 4097, 1, false},
                                           PictureCase{"OneRowTooTall", 1, 4097, false},
                                           PictureCase{"EightThousandSquare", 8192, 8192, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class LanguageLines : public harness::HeadlessTest {};

// A line of 100,000 characters keeps its first kMaxTextLength; the lines
// after it are read from where they start.
TEST_F(LanguageLines, AreCutAtTheLongestAScreenCanShow) {
  InitPlatform();
  const std::string endless(100000, 'W');
  harness::WriteFile("loc/long.txt", "3\nshort\n" + endless + "\r\nafter\n");
  LoadLanguage("long");
  EXPECT_EQ(TextTable[1], "short");
  EXPECT_EQ(TextTable[2], endless.substr(0, kMaxTextLength));
  EXPECT_EQ(TextTable[3], "after");
}

// The cut loses nothing a screen could draw: a line of the narrowest glyph,
// as long as the cut allows, drawn at the smallest scale any screen draws a
// language text at (0.65 for the hints, 0.95 for the larger font), is
// wider than two screens, so even a line half made of bytes the fonts do
// not hold (and skip) keeps every glyph that could show.
TEST_F(LanguageLines, TheCutIsPastWhatAnyScreenShows) {
  InitPlatform();
  ASSERT_TRUE(ChangeDir("res"));
  struct FontUse {
    const char* sheet;
    float smallest_scale;
  } uses[] = {{"fonts\\32px.png", 0.65f}, {"fonts\\51px.png", 0.95f}};
  for (const FontUse& use : uses) {
    TBitmapFont* font = TBitmapFont::Load(use.sheet);
    int narrowest = 1 << 30;
    for (int c = 32; c <= 126; ++c) {
      narrowest = std::min(narrowest, font->GetWidth(std::string(1, static_cast<char>(c))));
    }
    ASSERT_GT(narrowest, 0) << use.sheet;
    const int glyphs = static_cast<int>(kMaxTextLength);
    EXPECT_GT(narrowest * use.smallest_scale * glyphs, 2.0f * 1024) << use.sheet;
    delete font;
  }
}

}  // namespace
