// ice_slack.h - how much time a solution leaves on ice: for every ice cell
// the player walks off before it breaks, the updates between the player
// leaving it and the cell breaking. A player who hesitates that long still
// gets off; below a few tenths of a second a puzzle turns into a reflex test.
#pragma once

#include <string>

#include "game/level_data.h"
#include "key_script.h"

namespace levels {

struct IceSlack {
  int cells = 0;   // ice cells the player stood above and left before they broke
  long least = 0;  // the smallest slack among them, in updates (when cells > 0)
  int column = 0;  // the ice cell with that slack
  int row = 0;
  bool won = false;  // the script reached the exit
};

// Plays `script` from the level start on the game's rules and measures the
// slack of every ice cell the player leaves. The player stands above an ice
// cell while it rests in the cell on top of it; it leaves in the first
// update that no longer ends so. The cell breaks in the update in which its
// two seconds run out; the player is safe when it has left by that update,
// so the slack is the number of updates it could have waited: the break's
// update less the leaving one. A cell that breaks under a player still
// standing on it (a way down taken on purpose) has no slack to measure; one
// that has not broken when the exit is reached counts with the update it
// would have broken in.
IceSlack MeasureIceSlack(const LevelLayout& level, const KeyScript& script);

// The least slack a level's solution must leave, in updates: half a second,
// so a hesitation on the ice never costs the level.
long IceSlackFloor(const std::string& number, const std::string& set);

}  // namespace levels
