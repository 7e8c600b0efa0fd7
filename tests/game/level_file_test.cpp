// level_file_test.cpp - the .lev reader on well-formed, short and hostile
// files, the file names and the hint records.
#include "game/level_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "game/board.h"
#include "game/game_fixture.h"
#include "objects/game_object.h"
#include "objects/walker.h"

// Writes small level files through the fixture, runs LoadLevel on them and compares the global
// state it fills: TileGrid, MarkGrid, ObjectList, LevelBackImage and the Hint arrays. A file holds
// 21 x 16 tile codes row by row, then a background byte, a hint flag and, when the flag is set,
// the hint records. A successful load rewrites the board but only appends to ObjectList, so tests
// that load twice call ClearObjects in between unless they count on the sum. Loads also leave some
// state behind on purpose, such as the old hint records or a skipped background, and several tests
// pin exactly that.
class LevelFile : public GameTest {};

TEST(LevelFileName, FollowsTheDifficulty) {
  // Difficulty is a global and this test runs without the fixture, so it saves and restores the
  // value itself. The checks are EXPECT, not ASSERT, so a mismatch still reaches the restore.
  const int saved = Difficulty;
  struct Case {
    int difficulty, number;
    const char* name;
  } cases[] = {{1, 23, "bin\\MPEASY-023.lev"},
               {1, 1, "bin\\MPEASY-001.lev"},
               {2, 8, "bin\\008.lev"},
               {2, 15, "bin\\015.lev"}};
  for (const Case& c : cases) {
    Difficulty = c.difficulty;
    EXPECT_EQ(LevelFileName(c.number), c.name);
  }
  Difficulty = saved;
}

// Grid indices are [column][row] counted from 1, while the strings count from 0: the '>' at index
// 2 of the 13th string lands in TileGrid[3][13], and the '~' at index 3 of the 14th in
// TileGrid[4][14].
TEST_F(LevelFile, FillsBoardBorderObjectsAndBackground) {
  WritePicture("gfx/area01_back.png", 64, 32, 0xFF102030u);
  // Leftovers of an earlier attempt must not survive the load.
  MarkGrid[3][14] = MarkBreakingIce;
  TileGrid[9][9] = 77;
  WriteLevel(4, {"", "", "", "", "", "", "", "", "", "", "", "", "..>..M..T..%", "###~#########"});
  LoadLevel(4);

  // Border: columns 0 and 22 of rows 1..16 and row 0 of columns 1..21.
  for (int r = 1; r <= 16; ++r) {
    EXPECT_EQ(TileGrid[0][r], TileWall);
    EXPECT_EQ(TileGrid[22][r], TileWall);
  }
  for (int c = 1; c <= 21; ++c) EXPECT_EQ(TileGrid[c][0], TileWall);
  // The border loops leave out the two top corners, which stay empty.
  EXPECT_EQ(TileGrid[0][0], TileEmpty);
  EXPECT_EQ(TileGrid[22][0], TileEmpty);

  EXPECT_EQ(TileGrid[3][13], TileEmpty) << "the start code is taken off the board";
  EXPECT_EQ(TileGrid[6][13], 94);
  EXPECT_EQ(TileGrid[9][13], TileTreeFirst);
  EXPECT_EQ(TileGrid[12][13], TileInvisibleWall);
  EXPECT_EQ(TileGrid[4][14], TileIce);
  EXPECT_EQ(TileGrid[9][9], TileEmpty);
  EXPECT_EQ(MarkGrid[3][14], 0);

  // ASSERT, because the iterator below is dereferenced three times without a check against end().
  ASSERT_EQ(ObjectList.size(), 3u);
  auto it = ObjectList.begin();
  const tGameObject& player = **it++;
  EXPECT_EQ(player.id, PlayerId);
  EXPECT_EQ(player.x, CellToX(3));
  EXPECT_EQ(player.y, CellToY(13));
  EXPECT_EQ(player.frame, FrameStandRight);
  EXPECT_EQ(player.head, HeadRight);
  EXPECT_EQ(player.state, PlayerAppearing);
  EXPECT_FLOAT_EQ(player.alpha, 0.0f);
  EXPECT_EQ((*it)->id, SnowmanId);
  // The increment sits in the second check of the pair, so both look at the same snowman before
  // moving on to the tree.
  EXPECT_EQ((*it++)->frame, 94);
  EXPECT_EQ((*it)->id, TreeId);
  EXPECT_EQ((*it)->frame, TileTreeFirst);

  EXPECT_EQ(ImageWidth(LevelBackImage), 64);
  EXPECT_EQ(HintFlag, 0);
}

// Every snowman code makes a snowman and both tree codes a tree; the codes
// around them make no object. All of them stay on the board.
TEST_F(LevelFile, SnowmenAndTreesForEachOfTheirCodes) {
  // Codes are stored row by row, 21 to a row, so index 2 * 21 + c is row 3, column c + 1. Code 91
  // at c = 1 is thus in column 2, which is the frame - 89 used below.
  std::vector<std::int32_t> codes(21 * 16, 0);
  const std::int32_t row[] = {90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100};
  for (int c = 0; c < 11; ++c) codes[2 * 21 + c] = row[c];  // row 3
  WriteBytes("bin/007.lev", LevelBytes(codes, 0, 0));
  // No background picture is written for this level, so the load is told to leave the picture
  // alone.
  SkipBackground = 1;
  LoadLevel(7);
  std::vector<std::pair<int, int>> made;  // id, frame
  for (const auto& o : ObjectList) {
    made.emplace_back(o->id, o->frame);
    EXPECT_EQ(o->y, CellToY(3));
    EXPECT_EQ(o->x, CellToX(o->frame - 89)) << "at its own cell";
  }
  EXPECT_EQ(made, (std::vector<std::pair<int, int>>{{SnowmanId, 91},
                                                    {SnowmanId, 92},
                                                    {SnowmanId, 93},
                                                    {SnowmanId, 94},
                                                    {SnowmanId, 95},
                                                    {SnowmanId, 96},
                                                    {TreeId, 98},
                                                    {TreeId, 99}}));
  for (int c = 0; c < 11; ++c) EXPECT_EQ(TileGrid[c + 1][3], row[c]);
}

// Each start code makes its own player, and both codes are taken off the board; the second start
// also covers the last column, 21.
TEST_F(LevelFile, StartFacingLeftAndSeveralStarts) {
  WriteLevel(5, {"<...................>"});
  LoadLevel(5);
  ASSERT_EQ(ObjectList.size(), 2u);
  EXPECT_EQ(ObjectList.front()->frame, FrameStandLeft);
  EXPECT_EQ(ObjectList.front()->head, HeadLeft);
  EXPECT_EQ(ObjectList.back()->frame, FrameStandRight);
  EXPECT_EQ(ObjectList.back()->x, CellToX(21));
  EXPECT_EQ(TileGrid[1][1], TileEmpty);
  EXPECT_EQ(TileGrid[21][1], TileEmpty);
}

// The picture number is the background byte plus one, written after a fixed "area0" and not padded
// to a width: 0 gives area01, 255 gives area0256.
TEST_F(LevelFile, BackgroundNumberNamesTheAreaPicture) {
  WritePicture("gfx/area0256_back.png", 40, 20, 0xFF000000u);
  WriteLevel(6, {">"}, 255);
  LoadLevel(6);
  EXPECT_EQ(ImageWidth(LevelBackImage), 40);
}

TEST_F(LevelFile, SkipBackgroundKeepsThePictureButStillReadsTheHints) {
  WritePicture("gfx/area01_back.png", 64, 32, 0xFF102030u);
  WritePicture("gfx/area03_back.png", 30, 30, 0xFF102030u);
  WriteLevel(1, {">"}, 0);
  LoadLevel(1);
  const Image first = LevelBackImage;
  // Without this, a first load that failed to read the picture would let the comparison below pass
  // on two null images.
  ASSERT_NE(first, nullptr);
  ClearObjects();
  // Background 2 would name the 30 pixel wide area03 picture, so a width still at 64 shows that it
  // was not read.
  WriteLevel(2, {">"}, 2, {{4, 5, 90, "12"}});
  SkipBackground = 1;
  LoadLevel(2);
  EXPECT_EQ(LevelBackImage, first);
  EXPECT_EQ(ImageWidth(LevelBackImage), 64);
  EXPECT_EQ(HintFlag, 1);
  EXPECT_EQ(HintColumn[1], 4);
}

TEST_F(LevelFile, HintRecordsAreStored) {
  // Records go into slots 1 to 128, so hints[0] is read back from slot 1 and hints[127] from slot
  // 128.
  std::vector<FixtureHint> hints(128);
  hints[0] = {3, 13, 270, "41"};
  hints[1] = {7, 12, -45, "42"};
  hints[127] = {21, 16, 0, "2047"};
  WriteLevel(1, {">"}, 0, hints);
  LoadLevel(1);
  EXPECT_EQ(HintFlag, 1);
  EXPECT_EQ(HintByte1[1], 7);
  EXPECT_EQ(HintByte2[1], 9);
  EXPECT_EQ(HintColumn[1], 3);
  EXPECT_EQ(HintRow[1], 13);
  EXPECT_EQ(HintAngle[1], 270);
  EXPECT_EQ(HintText[1], "41") << "the carriage return is dropped";
  EXPECT_EQ(HintAngle[2], -45);
  EXPECT_EQ(HintColumn[128], 21);
  EXPECT_EQ(HintText[128], "2047");
  EXPECT_EQ(HintColumn[0], 0) << "slot 0 is never loaded";

  ClearObjects();
  // A zero byte ends a text line like a line feed: the carriage return and
  // line feed after it are then the first bytes of the next record.
  hints[0].text = std::string("5\0", 2);
  WriteLevel(3, {">"}, 0, hints);
  LoadLevel(3);
  EXPECT_EQ(HintText[1], "5");
  EXPECT_EQ(HintByte1[2], 13);
  EXPECT_EQ(HintByte2[2], 10);
}

// With the flag at 0 the hint arrays are not cleared, so code reading them must check HintFlag
// first: filled slots may belong to an earlier level.
TEST_F(LevelFile, ALevelWithoutHintsKeepsTheRecordsOfTheOneBefore) {
  std::vector<FixtureHint> hints = {{3, 13, 270, "41"}, {7, 12, -45, "42"}};
  WriteLevel(1, {">"}, 0, hints);
  LoadLevel(1);
  ClearObjects();
  WriteLevel(2, {">"});
  LoadLevel(2);
  EXPECT_EQ(HintFlag, 0);
  EXPECT_EQ(HintColumn[1], 3);
  EXPECT_EQ(HintText[2], "42");
}

// A file that is missing, ends early or holds an impossible code changes
// nothing: board, marks, background, hints and objects stay as they were.
TEST_F(LevelFile, BadFilesChangeNothing) {
  WritePicture("gfx/area01_back.png", 64, 32, 0xFF102030u);
  WritePicture("gfx/area02_back.png", 50, 32, 0xFF102030u);
  std::vector<FixtureHint> hints = {{3, 4, 5, "6"}};
  WriteLevel(1, {">", "#####"}, 0, hints);
  LoadLevel(1);
  MarkGrid[2][2] = MarkBreakingIce;

  // This board, background and hint all differ from those of level 1, so a partly applied load
  // would show in at least one of the checks.
  const std::vector<std::int32_t> codes = BoardCodes({"..<", "", "####"});
  const std::vector<std::uint8_t> good = LevelBytes(codes, 1, 1, {{9, 9, 9, "9"}});
  auto cut = [&good](std::size_t n) {
    return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(n));
  };
  std::vector<std::uint8_t> past_last = good;
  // Codes are four bytes, low byte first, so this is the low byte of code 30: row 2, column 10.
  past_last[4 * 30] = static_cast<std::uint8_t>(TileLast + 1);
  std::vector<std::uint8_t> negative = good;
  // The high byte carries the sign: the empty cell's 0 turns into 0xFF000000, which is negative as
  // a 32-bit code.
  negative[4 * 7 + 3] = 0xFF;  // code 7 of the board becomes negative
  // 21 * 16 codes of 4 bytes make 1344, then one background byte and a four-byte flag: the records
  // start at 1349.
  const std::size_t records_start = 1344 + 1 + 4;

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty file", {}},
      {"half the tile codes", cut(700)},
      {"a tile code cut in the middle", cut(1343)},
      {"no background byte", cut(1344)},
      {"no hint flag", cut(1345)},
      {"hint flag cut short", cut(1347)},
      {"no hint records", cut(records_start)},
      {"the last record cut before its fixed part", cut(good.size() - 10)},
      {"the last record cut inside its fixed part", cut(good.size() - 8)},
      {"the last record cut inside its angle", cut(good.size() - 4)},
      {"a code past the last tile", past_last},
      {"a negative code", negative},
  };
  // Columns 0 to 22 by rows 0 to 16, border included. Its size sets the length of both the copy
  // and the comparison, so it has to match TileGrid's layout.
  int snapshot[23][17];
  for (const Case& c : cases) {
    std::memcpy(snapshot, TileGrid, sizeof snapshot);
    const Image back = LevelBackImage;
    // Objects are not cleared between cases, so the count must stay at the one player of level 1
    // throughout.
    const std::size_t objects = ObjectList.size();
    WriteBytes("bin/002.lev", c.bytes);
    LoadLevel(2);
    EXPECT_EQ(std::memcmp(snapshot, TileGrid, sizeof snapshot), 0) << c.what;
    EXPECT_EQ(MarkGrid[2][2], MarkBreakingIce) << c.what;
    EXPECT_EQ(LevelBackImage, back) << c.what;
    EXPECT_EQ(ObjectList.size(), objects) << c.what;
    EXPECT_EQ(HintFlag, 1) << c.what;
    EXPECT_EQ(HintColumn[1], 3) << c.what;
    EXPECT_EQ(HintText[1], "6") << c.what;
  }
  LoadLevel(77);  // no such file
  EXPECT_EQ(ObjectList.size(), 1u);

  // The same bytes in full do load: the cases above fail for their cuts.
  WriteBytes("bin/002.lev", good);
  LoadLevel(2);
  EXPECT_EQ(TileGrid[3][1], TileEmpty);
  EXPECT_EQ(TileGrid[1][3], TileWall);
  EXPECT_EQ(ImageWidth(LevelBackImage), 50);
  EXPECT_EQ(HintColumn[1], 9);
  // One player left from level 1 plus the one just loaded, as ObjectList was not cleared before
  // this load.
  EXPECT_EQ(ObjectList.size(), 2u);
}
