// level_complete.h - one frame of the celebration after the exit is reached.
#pragma once

#include "game/play_session.h"

// How the celebration stands after this frame; the play loop carries it out.
enum class CelebrationStep {
  kGoOn,       // still celebrating: the frame ends with the common tail
  kNextLevel,  // over, objects removed: start the next level, no tail
  kDemoDone,   // over after the demo's last level: the end of the demo follows
};

CelebrationStep LevelCompleteFrame(PlaySession& session);
