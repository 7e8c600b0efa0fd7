// level_file.h - loading a level: the .lev file read and decoded, the board
// filled, the level's player, snowmen and trees created, the background
// and the hint script taken over.
#pragma once

#include <string>

#include "game/level_data.h"
#include "platform/platform.h"

extern Image LevelBackImage;

// "bin\" + optional "MPEASY-" + three digits + ".lev"
std::string LevelFileName(int number);
void LoadLevel(int number);
// The level sequence, the hint script and the background back to their
// start-up state.
void ResetLevelGlobals();
