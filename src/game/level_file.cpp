// level_file.cpp - loading a level: board, player, snowmen, trees,
// background and hint script.
#include "game/level_file.h"

#include <cstdint>
#include <vector>

#include "game/board.h"
#include "objects/decorations.h"
#include "objects/player.h"
#include "text/colour_text.h"

// Brings a decoded level into the game's globals and creates its objects. LoadLevel works from a
// local LevelData, filling the grids and creating objects in the same pass over the cells, then
// taking over background and hints. It adds objects without removing earlier ones, so those must
// be cleared beforehand, as LevelCompleteFrame does.
Image LevelBackImage = nullptr;

std::string LevelFileName(int number) {
  std::string name = "bin\\";
  if (Difficulty == DifficultyEasy) name += "MPEASY-";
  return name + ZeroPad(number, 3) + ".lev";
}

void LoadLevel(int number) {
  // A file that is missing, short, longer than the format allows or holds an
  // impossible tile code changes nothing at all: board, background, hints
  // and objects stay as they were. It is named with the reason.
  const std::string name = LevelFileName(number);
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!LoadFileBytes(name, bytes, kMaxLevelFileBytes, why)) {
    ReportFailure("level file " + HostPath(name) + " not loaded: " + why);
    return;
  }
  LevelData level;
  if (!DecodeLevel(bytes, level, &why)) {
    ReportFailure("level file " + HostPath(name) + " refused: " + why);
    return;
  }

  for (int r = 1; r <= BoardRows; ++r) {
    for (int c = 1; c <= BoardColumns; ++c) {
      const std::int32_t v = level.layout.tiles[c][r];
      TileGrid[c][r] = v;
      MarkGrid[c][r] = 0;
      const int x = BoardOriginX + (c - 1) * CellSize;
      const int y = BoardOriginY + (r - 1) * CellSize;
      if (v == TileStartRight || v == TileStartLeft) {
        if (v == TileStartRight) {
          Player::Create(x, y, FrameStandRight, HeadRight);
        } else {
          Player::Create(x, y, FrameStandLeft, HeadLeft);
        }
        TileGrid[c][r] = TileEmpty;
      }
      if (v >= TileSnowmanFirst && v <= TileSnowmanLast) Snowman::Create(x, y, v);
      if (v >= TileTreeFirst && v <= TileTreeLast) Tree::Create(x, y, v);
      TileGrid[0][r] = TileWall;
      TileGrid[BoardColumns + 1][r] = TileWall;
      TileGrid[c][0] = TileWall;
    }
  }

  if (SkipBackground == 0) {
    Image back = LoadImage("gfx\\area0" + std::to_string(level.background + 1) + "_back.png");
    if (LevelBackImage != nullptr) FreeImage(LevelBackImage);
    LevelBackImage = back;
  }

  HintFlag = level.hint_flag;
  if (HintFlag != 0) {
    for (int k = 1; k <= HintRecordCount; ++k) {
      const LevelHint& h = level.hints[k - 1];
      HintByte1[k] = h.byte1;
      HintByte2[k] = h.byte2;
      HintColumn[k] = h.column;
      HintRow[k] = h.row;
      HintAngle[k] = h.angle;
      HintText[k] = h.text;
    }
  }
}

void ResetLevelGlobals() {
  ResetLevelSequence();
  if (LevelBackImage != nullptr) FreeImage(LevelBackImage);
  // Nulling the handle keeps a second reset from freeing the same image twice.
  LevelBackImage = nullptr;
}
