// play_media.h - the tune and the hint arrow of the play screen.
#pragma once

#include "game/play_state.h"
#include "platform/platform.h"

extern Sound LevelMusic;
extern Image HintArrowImage;

// Every play-state global back to its start-up state, the tune and the
// arrow released.
void ResetPlayStateGlobals();
