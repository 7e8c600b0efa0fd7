// level_data.h - the demo's level sequence, the hint script of the current
// level, and the decoding of .lev bytes into a level's contents (nothing
// here reads a file or creates an object: level_file.h does).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/board.h"

extern int LevelOrder[6];   // [1..5] = 1, 3, 8, 15, 23
extern int LevelIndex;      // 1..5 while playing, 6 after the last level
extern int DemoLevelCount;  // 5
extern int Difficulty;      // DifficultyEasy ("MPEASY-" files) or DifficultyStandard
extern int SkipBackground;

constexpr int DifficultyEasy = 1;
constexpr int DifficultyStandard = 2;

// Hint records are kept at 1..HintRecordCount; index 0 is never loaded.
constexpr int HintRecordCount = 128;
extern int HintFlag;
extern int HintByte1[HintRecordCount + 1];
extern int HintByte2[HintRecordCount + 1];
extern int HintColumn[HintRecordCount + 1];
extern int HintRow[HintRecordCount + 1];
extern int HintAngle[HintRecordCount + 1];
extern std::string HintText[HintRecordCount + 1];

// A level's tile codes, indexed [column][row] like TileGrid: columns
// 1..21, rows 1..16; the border cells stay 0.
struct LevelLayout {
  TileCodes tiles = {};
};

struct LevelHint {
  int byte1 = 0, byte2 = 0, column = 0, row = 0, angle = 0;
  std::string text;
};

// Everything a level file holds.
struct LevelData {
  LevelLayout layout;
  int background = 0;
  std::int32_t hint_flag = 0;
  std::vector<LevelHint> hints;  // HintRecordCount of them when hint_flag is not 0
};

// A hint's text line holds a text number: with its line end it takes at
// most this many bytes (32 characters, a carriage return, a line feed).
constexpr std::size_t kMaxHintLineBytes = 34;
// The largest level file the format allows: 336 codes, the background byte,
// the hint flag and HintRecordCount records of 8 bytes and a line each.
constexpr std::size_t kMaxLevelFileBytes =
    BoardRows * BoardColumns * 4 + 1 + 4 + HintRecordCount * (8 + kMaxHintLineBytes);

// Decodes .lev bytes: 336 little-endian codes (row 1 first, column 1 first
// within a row), the background byte, the hint flag and, when the flag is
// not 0, HintRecordCount records. False for data cut short, a code outside
// 0..TileLast or a hint line longer than kMaxHintLineBytes; `level` is then
// of no use and `why` (when given) says what was wrong.
bool DecodeLevel(const std::vector<std::uint8_t>& bytes, LevelData& level,
                 std::string* why = nullptr);

// The level sequence and the hint script back to their start-up state.
void ResetLevelSequence();
