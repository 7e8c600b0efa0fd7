// play_state.cpp - the play loop's program-wide state, shared with the board
// objects.
#include "game/play_state.h"

#include "game/board.h"

// Holds the state that the play loop and the board objects share as plain globals.
// ResetPlayCounters repeats the starting values given here, so a changed default has to be changed
// in both places.
int PlayState = 0;
float SceneAlpha = 0.0f;
float CaptionAlpha = 0.0f;
float BackgroundX = 0.0f;
float BackgroundY = 0.0f;

std::int64_t LevelDoneTime = 0;
int ExitX = 0;
int ExitY = 0;
int ExitFrame = TileExit;
int ExitFrameTicks = 0;
int BoardCollapsing = 0;
int CurrentHint = 1;

void ResetPlayCounters() {
  PlayState = 0;
  SceneAlpha = 0.0f;
  CaptionAlpha = 0.0f;
  BackgroundX = 0.0f;
  BackgroundY = 0.0f;
  LevelDoneTime = 0;
  ExitX = 0;
  ExitY = 0;
  ExitFrame = TileExit;
  ExitFrameTicks = 0;
  BoardCollapsing = 0;
  CurrentHint = 1;
}
