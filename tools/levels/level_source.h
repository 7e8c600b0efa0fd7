// level_source.h - readable level sources: the character grid with its
// legend, the background number and the hint script; the joining of
// terrain pieces; and the .lev bytes the game reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level_attempt.h"

namespace levels {

struct HintRecord {
  int byte1 = 0;
  int byte2 = 0;
  int column = 0;
  int row = 0;
  int angle = 0;
  std::string text;  // decimal text-table entry
};

struct LevelSource {
  std::string title;
  LevelLayout grid;  // final tile codes, terrain already joined
  int background = 0;
  std::vector<HintRecord> hints;
};

// Reads a level source. False with "line N: ..." in error when the text
// breaks the format or places something a level must not hold.
bool ParseLevelSource(const std::string& text, LevelSource& out, std::string& error);

// Checks the board against the rules every shipped level keeps (one start,
// an exit, no exit-animation codes, the start on solid ground, the corner
// under the block counter kept out of play). Empty when all hold.
std::vector<std::string> CheckLevelRules(const LevelSource& level);

// The .lev file: 336 little-endian codes, the background byte, the hint
// flag and, when there are hints, exactly 128 records (the script ends at
// the first record whose column is 0).
std::vector<std::uint8_t> EncodeLev(const LevelSource& level);

constexpr int kHintRecords = 128;

}  // namespace levels
