// prop_check.h - props must rest on something: a standing prop needs a
// solid cell under it, a hanging one a solid cell above it.
#pragma once

#include <string>
#include <vector>

#include "game/tiles.h"
#include "level_attempt.h"

namespace levels {

// How a prop is held in its cell (the tile table's own type).
using ::PropHold;

// How the tile table says the code's prop is held: standing, hanging, or
// no prop at all.
PropHold HoldOf(int code);

// True when a prop may stand on (or hang from) a cell holding this code:
// joined terrain, the single scenery blocks and the wooden ledges. Ice
// breaks away and the invisible wall shows nothing, so neither holds a prop.
bool HoldsProp(int code);

// One message per prop that floats, naming the prop and its cell, e.g.
// "lantern at column 17, row 6 hangs from nothing". Empty when every prop
// rests on something. The bottom row has nothing under it and the top row
// nothing above it.
std::vector<std::string> CheckProps(const LevelLayout& grid);

}  // namespace levels
