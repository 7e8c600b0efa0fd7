// level_file.h - the demo's level sequence, the .lev reader, the level
// background and the hint script.
#pragma once

#include <string>

#include "platform/platform.h"

extern int LevelOrder[6];   // [1..5] = 1, 3, 8, 15, 23
extern int LevelIndex;      // 1..5 while playing, 6 after the last level
extern int DemoLevelCount;  // 5
extern int Difficulty;      // 1 easy ("MPEASY-" files), 2 standard
extern int SkipBackground;
extern Image LevelBackImage;

extern int HintFlag;
extern int HintByte1[129];
extern int HintByte2[129];
extern int HintColumn[129];
extern int HintRow[129];
extern int HintAngle[129];
extern std::string HintText[129];

// "bin\" + optional "MPEASY-" + three digits + ".lev"
std::string LevelFileName(int number);
void LoadLevel(int number);
void ResetLevelGlobals();
