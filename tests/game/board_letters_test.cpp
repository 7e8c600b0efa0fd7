// board_letters_test.cpp - the letters of the fixture boards mean what they
// mean in the level sources, so a board drawn in a test reads like a level.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "game/game_fixture.h"
#include "game/tiles.h"
#include "level_source.h"

namespace {

// What the level compiler makes of one letter standing alone at column 5,
// row 5 of an empty board: its code, or -1 when it refuses the letter. With
// no neighbour of its own kind a terrain letter gives its set's first piece
// and a ledge its middle piece, which is what the fixture writes for them.
int CompiledCode(char letter) {
  std::string text = "# letter\nbackground 0\ngrid\n";
  for (int r = 1; r <= 16; ++r) {
    std::string row(21, '.');
    if (r == 5) row[4] = letter;
    text += row + "\n";
  }
  levels::LevelSource level;
  std::string error;
  if (!levels::ParseLevelSource(text, level, error)) return -1;
  return level.grid.tiles[5][5];
}

// Every letter the compiler takes, with its code.
std::map<char, int> CompilerLegend() {
  std::map<char, int> legend;
  for (int ch = 33; ch < 127; ++ch) {
    const int code = CompiledCode(static_cast<char>(ch));
    if (code >= 0) legend[static_cast<char>(ch)] = code;
  }
  return legend;
}

// The fixture's code for a letter, or -1 when it refuses it.
int FixtureCode(char letter) {
  try {
    return BoardCodes({std::string(1, letter)})[0];
  } catch (const std::invalid_argument&) {
    return -1;
  }
}

struct LegendRow {
  std::vector<char> letters;
  std::vector<int> codes;  // one per letter, or for one letter a range's two ends
  bool range = false;
  std::string tile;  // the row's tile column
};

// The rows of the legend table in levels/README.md: "| `a` `b` | ... | 87..90 |"
// or "| `a` `b` | ... | 49, 50 |".
std::vector<LegendRow> ReadLegend() {
  std::ifstream in(std::string(FROSTWICK_SOURCE_DIR) + "/levels/README.md");
  std::stringstream text;
  text << in.rdbuf();
  std::vector<LegendRow> rows;
  std::string line;
  const std::regex row(R"(^\| ((?:`.` ?)+) \| (.*) \| ([0-9., ]+) \|$)");
  while (std::getline(text, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, row)) continue;
    LegendRow r;
    const std::string letters = m[1];
    for (std::size_t i = 0; i + 2 < letters.size(); ++i) {
      if (letters[i] == '`' && letters[i + 2] == '`') {
        r.letters.push_back(letters[i + 1]);
        i += 2;
      }
    }
    r.tile = m[2];
    const std::string codes = m[3];
    const std::size_t dots = codes.find("..");
    if (dots != std::string::npos) {
      const int first = std::stoi(codes.substr(0, dots));
      const int last = std::stoi(codes.substr(dots + 2));
      if (r.letters.size() == 1) {
        r.range = true;
        r.codes = {first, last};
      } else {
        for (int c = first; c <= last; ++c) r.codes.push_back(c);
      }
    } else {
      std::stringstream list(codes);
      std::string item;
      while (std::getline(list, item, ',')) r.codes.push_back(std::stoi(item));
    }
    rows.push_back(r);
  }
  return rows;
}

}  // namespace

// Every letter the level compiler takes gives the fixture the same code; the
// fixture's own letters (M, L) are ones the compiler refuses, on codes no
// compiled letter gives, so no letter means two things.
TEST(BoardLetters, MeanWhatTheyMeanToTheLevelCompiler) {
  const std::map<char, int> compiler = CompilerLegend();
  ASSERT_FALSE(compiler.empty()) << "the compiler took no letter at all";
  for (const auto& [letter, code] : compiler) {
    EXPECT_EQ(FixtureCode(letter), code) << "letter " << letter;
  }
  for (int ch = 33; ch < 127; ++ch) {
    const char letter = static_cast<char>(ch);
    if (compiler.count(letter) != 0 || FixtureCode(letter) < 0) continue;
    SCOPED_TRACE(std::string("fixture-only letter ") + letter);
    for (const auto& [other, code] : compiler) EXPECT_NE(FixtureCode(letter), code) << other;
  }
  EXPECT_EQ(FixtureCode('M'), 94);
  EXPECT_EQ(FixtureCode('L'), 102);
  EXPECT_EQ(compiler.count('M') + compiler.count('L'), 0u);
}

// The legend written for level authors lists exactly the compiler's letters:
// each letter's code, a piece of its run for joining terrain and the ledge,
// or its place in a list of codes.
TEST(BoardLetters, TheWrittenLegendIsTheCompilers) {
  const std::map<char, int> compiler = CompilerLegend();
  std::map<char, int> written;
  for (const LegendRow& row : ReadLegend()) {
    for (std::size_t i = 0; i < row.letters.size(); ++i) {
      const char letter = row.letters[i];
      SCOPED_TRACE(std::string("letter ") + letter);
      EXPECT_EQ(written.count(letter), 0u) << "listed twice";
      const int code = compiler.count(letter) != 0 ? compiler.at(letter) : -1;
      written[letter] = code;
      if (row.range) {
        EXPECT_GE(code, row.codes[0]);
        EXPECT_LE(code, row.codes[1]);
      } else {
        ASSERT_EQ(row.codes.size(), row.letters.size());
        EXPECT_EQ(code, row.codes[i]);
      }
    }
  }
  for (const auto& [letter, code] : compiler) {
    EXPECT_EQ(written.count(letter), 1u)
        << "letter " << letter << " (" << code << ") is missing from levels/README.md";
  }
}

// Each letter's row of the written legend names the tile the tile table
// gives that letter.
TEST(BoardLetters, TheWrittenLegendNamesTheTablesTiles) {
  int named = 0;
  for (const LegendRow& row : ReadLegend()) {
    for (const char letter : row.letters) {
      const TileKind* kind = nullptr;
      for (const TileKind& k : kTileKinds)
        if (k.letter == letter) kind = &k;
      ASSERT_NE(kind, nullptr) << "letter " << letter << " is not in the tile table";
      EXPECT_NE(row.tile.find(kind->name), std::string::npos)
          << "letter " << letter << ": \"" << row.tile << "\" does not name " << kind->name;
      ++named;
    }
  }
  int letters = 0;
  for (const TileKind& k : kTileKinds) letters += k.letter != 0 ? 1 : 0;
  EXPECT_EQ(named, letters) << "the written legend and the tile table list different letters";
}

TEST(BoardLetters, ALetterOutsideTheLegendIsRefused) {
  EXPECT_THROW(BoardCodes({"..P"}), std::invalid_argument);
  EXPECT_THROW(BoardCodes({"", "#D#"}), std::invalid_argument);
}
