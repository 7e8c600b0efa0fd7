// prop_check.cpp - refusing props that float in the air.
#include "prop_check.h"

#include "game/board.h"

namespace levels {

namespace {

const char* PropName(int code) {
  switch (code) {
    case 114:
      return "lamp post";
    case 115:
      return "fence";
    case 116:
      return "sapling";
    case 117:
      return "signpost";
    case 118:
      return "icicles";
    case 119:
      return "lantern";
    case 120:
      return "bush";
    case 98:
    case 99:
      return "tree";
    default:
      return "snowman";
  }
}

}  // namespace

PropHold HoldOf(int code) {
  if (code == 118 || code == 119) return PropHold::kHangs;  // icicles, lantern
  if ((code >= 114 && code <= 117) || code == 120) return PropHold::kStands;
  if (code >= TileSnowmanFirst && code <= TileSnowmanLast) return PropHold::kStands;
  if (code >= TileTreeFirst && code <= TileTreeLast) return PropHold::kStands;
  return PropHold::kNone;
}

bool HoldsProp(int code) {
  const bool scenery = code >= TileWall && code <= TileStaticLast && code != TileIce;
  const bool ledge = code >= 108 && code <= 110;
  return scenery || ledge;
}

std::vector<std::string> CheckProps(const LevelLayout& level) {
  std::vector<std::string> problems;
  for (int r = 1; r <= BoardRows; ++r) {
    for (int c = 1; c <= BoardColumns; ++c) {
      const int code = level.tiles[c][r];
      const PropHold hold = HoldOf(code);
      if (hold == PropHold::kNone) continue;
      const std::string where = " at column " + std::to_string(c) + ", row " + std::to_string(r);
      if (hold == PropHold::kStands) {
        const bool held = r < BoardRows && HoldsProp(level.tiles[c][r + 1]);
        if (!held) problems.push_back(std::string(PropName(code)) + where + " stands on nothing");
      } else {
        const bool held = r > 1 && HoldsProp(level.tiles[c][r - 1]);
        // "icicles" is a plural.
        const char* verb = code == 118 ? " hang" : " hangs";
        if (!held) problems.push_back(std::string(PropName(code)) + where + verb + " from nothing");
      }
    }
  }
  return problems;
}

}  // namespace levels
