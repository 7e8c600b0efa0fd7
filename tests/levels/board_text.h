// board_text.h - fixture boards for the level-tool suites, written as
// level-source text and parsed as the level compiler parses a level file.
#pragma once

#include <string>
#include <vector>

#include "game/level_data.h"

// Parses the text of a level source; a text the compiler refuses fails the
// calling test with the compiler's reason.
LevelLayout ParseLevelText(const std::string& text);

// The 16 rows of a board, from the top, in level-source letters.
LevelLayout ParseBoardRows(const std::vector<std::string>& rows);
