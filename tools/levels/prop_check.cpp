// prop_check.cpp - refusing props that float in the air.
#include "prop_check.h"

#include "game/tiles.h"

namespace levels {

// Finds floating props by looking up each cell's code in the tile table, then its neighbour's; a
// code with no table entry counts as no prop and holds none.
PropHold HoldOf(int code) {
  const TileKind* k = TileKindOf(code);
  return k != nullptr ? k->prop : PropHold::kNone;
}

bool HoldsProp(int code) {
  const TileKind* k = TileKindOf(code);
  return k != nullptr && k->holds_props;
}

std::vector<std::string> CheckProps(const LevelLayout& level) {
  std::vector<std::string> problems;
  // Rows are the outer loop, so problems are listed top to bottom, then left to right.
  for (int r = 1; r <= BoardRows; ++r) {
    for (int c = 1; c <= BoardColumns; ++c) {
      const int code = level.tiles[c][r];
      const PropHold hold = HoldOf(code);
      if (hold == PropHold::kNone) continue;
      const std::string where = " at column " + std::to_string(c) + ", row " + std::to_string(r);
      if (hold == PropHold::kStands) {
        // Rows count downward; in the last row the test stops before reading r + 1.
        const bool held = r < BoardRows && HoldsProp(level.tiles[c][r + 1]);
        if (!held)
          problems.push_back(std::string(TileKindOf(code)->name) + where + " stands on nothing");
      } else {
        const bool held = r > 1 && HoldsProp(level.tiles[c][r - 1]);
        // "icicles" is a plural.
        const char* verb = code == 118 ? " hang" : " hangs";
        // TileKindOf cannot give null here, since HoldOf turns null into kNone and those cells
        // were skipped.
        if (!held)
          problems.push_back(std::string(TileKindOf(code)->name) + where + verb + " from nothing");
      }
    }
  }
  return problems;
}

}  // namespace levels
