// pause_menu.h - one frame of the pause menu over the frozen board.
#pragma once

#include "game/play_session.h"

// What the player decided in this frame; the play loop carries it out.
enum class PauseChoice {
  kStay,     // nothing chosen: the menu stays open
  kResume,   // Escape or the first item: back to play
  kRestart,  // the second item: restart the level, background reloaded
  kLeave,    // the third item: the board and particles are already cleared
};

PauseChoice PauseMenuFrame(PlaySession& session);
