// startup.h - program entry, start-up sequence, main loop and shutdown.
#pragma once

#include "platform/platform.h"

// The whole program: start-up, main loop, shutdown (ends with ExitProgram).
void RunProgram();
void StartUp();
void MainLoop();
[[noreturn]] void Shutdown();

// Loads every picture, font and sound the screens share, in the start-up
// order, each followed by its loading-bar step (start-up; benchmarks).
void LoadResources();

// The loading bar's usual advance, in pixels.
constexpr int kLoadingBarStep = 8;
void LoadingBarStep(int n);
void DrawBlackOverlay(float level);
void CrossFade(Image a, Image b, float level);

// Puts every program-wide global of every subsystem back to its start-up
// value, so a test can run the real program from a clean slate.
void ResetAllGlobals();
