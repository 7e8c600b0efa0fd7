// play_state.h - the play loop's program-wide state, shared with the board
// objects.
#pragma once

#include <cstdint>

// Values of PlayState.
constexpr int PlayStatePlaying = 1;
constexpr int PlayStatePause = 2;
constexpr int PlayStateLevelComplete = 3;
constexpr int PlayStateRestart = 5;
constexpr int PlayStateRestartRequested = 6;
constexpr int PlayStateDemoEnd = 7;

extern int PlayState;
extern float SceneAlpha;
extern float CaptionAlpha;
extern float BackgroundX;
extern float BackgroundY;

extern std::int64_t LevelDoneTime;
extern int ExitX;
extern int ExitY;
extern int ExitFrame;
extern int ExitFrameTicks;
extern int BoardCollapsing;

// The hint record (1..128) whose arrow is shown; 1 at every level start.
extern int CurrentHint;

// Puts the values above back to their start-up state.
void ResetPlayCounters();
