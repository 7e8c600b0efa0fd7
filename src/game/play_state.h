// play_state.h - the play loop's program-wide state, shared with the board
// objects.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// 1 playing, 2 pause, 3 level complete, 5 restart, 6 restart requested, 7 end
extern int PlayState;
extern float SceneAlpha;
extern float CaptionAlpha;
extern float BackgroundX;
extern float BackgroundY;
extern Sound LevelMusic;
extern Image HintArrowImage;

extern std::int64_t LevelDoneTime;
extern int ExitX;
extern int ExitY;
extern int ExitFrame;
extern int ExitFrameTicks;
extern int BoardCollapsing;

// The hint record (1..128) whose arrow is shown; 1 at every level start.
extern int CurrentHint;

void ResetPlayStateGlobals();
