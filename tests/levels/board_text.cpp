// board_text.cpp - fixture boards parsed by the level compiler.
#include "board_text.h"

#include <gtest/gtest.h>

#include "level_source.h"

LevelLayout ParseLevelText(const std::string& text) {
  levels::LevelSource level;
  std::string error;
  // EXPECT_TRUE records a refusal without stopping, so the function still returns whatever grid
  // the parser left, and the calling test runs on with it.
  EXPECT_TRUE(levels::ParseLevelSource(text, level, error)) << error;
  return level.grid;
}

LevelLayout ParseBoardRows(const std::vector<std::string>& rows) {
  std::string text = "background 0\ngrid\n";
  for (const std::string& r : rows) text += r + "\n";
  return ParseLevelText(text);
}
