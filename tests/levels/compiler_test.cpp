// compiler_test.cpp - level sources compile into the bytes the game's level
// reader expects: board, objects and hint script survive the round trip,
// terrain joins up, bad sources are refused, and the committed level files
// are what their sources compile to.
#include <gtest/gtest.h>

#include <cstring>

#include "game/board.h"
#include "game/level_file.h"
#include "level_session.h"
#include "level_source.h"
#include "objects/game_object.h"

namespace {

std::string Source(const std::vector<std::string>& rows, const std::string& extra = "") {
  std::string s = "# Fixture\nbackground 3\ngrid\n";
  for (const std::string& r : rows) s += r + "\n";
  return s + extra;
}

std::vector<std::string> Board() {
  std::vector<std::string> rows(16, ".....................");
  rows[9] = "..8.......T....$...E.";
  rows[10] = ">###.~~..===..######.";
  rows[11] = "####.##....l..######.";
  for (int r = 12; r < 16; ++r) rows[r] = "#####################";
  return rows;
}

levels::LevelSource MustParse(const std::string& text) {
  levels::LevelSource level;
  std::string error;
  EXPECT_TRUE(levels::ParseLevelSource(text, level, error)) << error;
  return level;
}

}  // namespace

class Compiler : public LevelSession {};

TEST_F(Compiler, RoundTripThroughTheGamesReader) {
  std::vector<std::string> rows = Board();
  rows[10][0] = '#';
  rows[9][1] = '<';
  const std::string hints = "hint 3 10 90 101\nhint 20 10 0 108 7 9\n";
  levels::LevelSource level = MustParse(Source(rows, hints));
  std::vector<std::uint8_t> bytes = levels::EncodeLev(level);
  harness::WriteFile("bin/042.lev", bytes);
  Difficulty = DifficultyStandard;
  LoadLevel(42);

  int players = 0, snowmen = 0, trees = 0;
  for (auto& object : ObjectList) {
    if (object->id == PlayerId) {
      ++players;
      EXPECT_EQ(object->x, CellToX(2));
      EXPECT_EQ(object->y, CellToY(10));
      EXPECT_EQ(object->head, HeadLeft);
    }
    snowmen += object->id == SnowmanId;
    trees += object->id == TreeId;
  }
  EXPECT_EQ(players, 1);
  EXPECT_EQ(snowmen, 1);
  EXPECT_EQ(trees, 1);
  for (int r = 1; r <= 16; ++r) {
    for (int c = 1; c <= 21; ++c) {
      int expected = level.grid.tiles[c][r];
      if (expected == TileStartLeft) expected = TileEmpty;
      EXPECT_EQ(TileGrid[c][r], expected) << "column " << c << ", row " << r;
    }
  }
  ASSERT_NE(HintFlag, 0);
  EXPECT_EQ(HintColumn[1], 3);
  EXPECT_EQ(HintRow[1], 10);
  EXPECT_EQ(HintAngle[1], 90);
  EXPECT_EQ(HintText[1], "101");
  EXPECT_EQ(HintByte1[2], 7);
  EXPECT_EQ(HintByte2[2], 9);
  EXPECT_EQ(HintText[2], "108");
  // The script ends at the first record with column 0; all 128 are there.
  EXPECT_EQ(HintColumn[3], 0);
  EXPECT_EQ(HintColumn[128], 0);
}

TEST(LevFormat, LayoutWithAndWithoutHints) {
  levels::LevelSource level = MustParse(Source(Board()));
  std::vector<std::uint8_t> plain = levels::EncodeLev(level);
  ASSERT_EQ(plain.size(), 1344u + 1 + 4);
  EXPECT_EQ(plain[1344], 3);  // background byte
  EXPECT_EQ(plain[1345] | plain[1346] | plain[1347] | plain[1348], 0);
  // Row 11, column 1 is the 211th code, little-endian.
  std::int32_t code = 0;
  std::memcpy(&code, &plain[(10 * 21 + 0) * 4], 4);
  EXPECT_EQ(code, TileStartRight);

  level = MustParse(Source(Board(), "hint 4 5 -45 102\n"));
  std::vector<std::uint8_t> hinted = levels::EncodeLev(level);
  // 128 records of 8 bytes and a text line: "102\n" then 127 times "0\n".
  ASSERT_EQ(hinted.size(), 1349u + 128 * 8 + 4 + 127 * 2);
  const std::uint8_t first[] = {0, 0, 4, 5, 0xd3, 0xff, 0xff, 0xff, '1', '0', '2', '\n'};
  EXPECT_EQ(std::memcmp(&hinted[1349], first, sizeof first), 0);
  EXPECT_EQ(hinted[1349 + 12 + 2], 0) << "the record after the script has column 0";
}

TEST(LevFormat, TerrainPiecesFollowTheirNeighbours) {
  std::vector<std::string> rows(16, ".....................");
  rows[5] = "....#................";
  rows[7] = "...###...SS..===..=..";
  rows[8] = "....#....SS..........";
  for (int r = 13; r < 16; ++r) rows[r] = "#####################";
  levels::LevelSource level = MustParse(Source(rows));
  auto code = [&](int c, int r) { return level.grid.tiles[c][r]; };
  EXPECT_EQ(code(5, 6), 1 + 0);          // a lone piece: nothing joins
  EXPECT_EQ(code(5, 8), 1 + 2 + 4 + 8);  // open top, joined right, below, left
  EXPECT_EQ(code(4, 8), 1 + 2);          // left end of the bar
  EXPECT_EQ(code(5, 9), 1 + 1);          // joined above only
  EXPECT_EQ(code(10, 8), 17 + 2 + 4);    // stone block, top-left piece
  EXPECT_EQ(code(11, 9), 17 + 1 + 8);
  EXPECT_EQ(code(1, 14), 1 + 2 + 4 + 8);  // the board edge counts as joined
  EXPECT_EQ(code(1, 16), 1 + 15);         // the bottom corner joins on all sides
  EXPECT_EQ(code(14, 8), 108);
  EXPECT_EQ(code(15, 8), 109);
  EXPECT_EQ(code(16, 8), 110);
  EXPECT_EQ(code(19, 8), 109);  // a single ledge is a middle piece
}

TEST(LevFormat, BadSourcesAreRefusedWithTheLine) {
  struct Case {
    std::string text;
    std::string message;
  };
  std::string good = Source(Board());
  std::string short_row = good;
  short_row.replace(short_row.find(">###"), 4, ">##");
  std::string bad_char = good;
  bad_char.replace(bad_char.find(">###"), 1, "Z");
  const Case cases[] = {
      {short_row, "line 14: grid rows are 21 characters wide"},
      {bad_char, "line 14: unknown tile character 'Z'"},
      {"background 0\ngrid\n.....................\n", "line 3: the grid needs 16 rows"},
      {good + "hint 22 1 0 101\n", "line 20: hint cell lies outside the board"},
      {good + "hint 1 1 0\n", "line 20: hint takes column row angle text-entry [byte1 byte2]"},
      {"# x\ngrid\n" + good.substr(good.find("grid\n") + 5), "line 18: no background line"},
      {good + "door 1\n", "line 20: unknown keyword 'door'"},
  };
  for (const Case& c : cases) {
    levels::LevelSource level;
    std::string error;
    EXPECT_FALSE(levels::ParseLevelSource(c.text, level, error)) << c.message;
    EXPECT_EQ(error, c.message);
  }
}

TEST(LevFormat, BoardRulesAreChecked) {
  std::vector<std::string> rows = Board();
  EXPECT_TRUE(levels::CheckLevelRules(MustParse(Source(rows))).empty());
  rows[14][20] = 'E';  // a door under the block counter
  rows[3][3] = '>';    // a second start, in the air
  std::vector<std::string> problems = levels::CheckLevelRules(MustParse(Source(rows)));
  auto has = [&](const std::string& text) {
    for (const std::string& p : problems)
      if (p.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("block counter corner holds more than scenery at column 21, row 15"));
  EXPECT_TRUE(has("start not on solid ground at column 4, row 4"));
  EXPECT_TRUE(has("exactly one start"));
}

// A prop must rest on something: standing props on a solid cell or a ledge
// below, hanging ones from one above. Ice, the invisible wall and the edge
// of the board hold nothing.
TEST(LevFormat, FloatingPropsAreRefusedWithTheirCell) {
  std::vector<std::string> rows(16, ".....................");
  rows[0] = "i....................";  // icicles under the top edge of the board
  rows[2] = "..S.=R..%..~.........";
  rows[3] = "..n.ni..n..i.........";  // under stone, ledge, rock; invisible wall, ice
  rows[5] = "..s..l......p.8.T.b..";  // every one over an empty cell
  rows[9] = "...s..f.b.l...p......";  // on snow, snow, a ledge, ice, snow
  rows[10] = "...#..#.=.~...#......";
  rows[15] = ".........b...........";  // nothing under the bottom row
  levels::LevelSource level = MustParse(Source(rows));
  std::vector<std::string> problems = levels::CheckLevelRules(level);
  const std::vector<std::string> expected = {
      "icicles at column 1, row 1 hang from nothing",
      "lantern at column 9, row 4 hangs from nothing",
      "icicles at column 12, row 4 hang from nothing",
      "sapling at column 3, row 6 stands on nothing",
      "lamp post at column 6, row 6 stands on nothing",
      "signpost at column 13, row 6 stands on nothing",
      "snowman at column 15, row 6 stands on nothing",
      "tree at column 17, row 6 stands on nothing",
      "bush at column 19, row 6 stands on nothing",
      "lamp post at column 11, row 10 stands on nothing",
      "bush at column 10, row 16 stands on nothing",
  };
  std::vector<std::string> props;
  for (const std::string& p : problems)
    if (p.find(" on nothing") != std::string::npos || p.find(" from nothing") != std::string::npos)
      props.push_back(p);
  EXPECT_EQ(props, expected);
}

// The .lev files in res/bin are the compiled sources: a level edited
// without running the compiler shows up here.
TEST(LevFormat, CommittedLevelsMatchTheirSources) {
  const char* names[] = {"001", "003", "008", "015", "023"};
  for (const char* n : names) {
    for (const char* set : {"easy", "standard"}) {
      const std::string source = std::string("levels/") + n + "-" + set + ".txt";
      levels::LevelSource level = MustParse(ReadSourceFile(source));
      EXPECT_TRUE(levels::CheckLevelRules(level).empty()) << source;
      const std::string lev =
          std::string("res/bin/") + (set[0] == 'e' ? "MPEASY-" : "") + n + ".lev";
      std::string committed = ReadSourceFile(lev);
      std::vector<std::uint8_t> compiled = levels::EncodeLev(level);
      EXPECT_TRUE(committed == std::string(compiled.begin(), compiled.end()))
          << lev << " (" << committed.size() << " bytes) is not what " << source << " compiles to ("
          << compiled.size() << " bytes)";
    }
  }
}
