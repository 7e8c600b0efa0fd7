// title_screen.h - the title screen with its main menu and sub-screens.
#pragma once

extern int InstructionPage;  // 1..4

// Returns kResultQuit to quit, kResultStartPlay when a game is to start (Difficulty and
// LevelIndex are then set).
int TitleScreen();
void ResetFrontendGlobals();
