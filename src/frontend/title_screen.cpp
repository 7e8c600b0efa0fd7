// title_screen.cpp - the title screen.
#include "frontend/title_screen.h"

#include "platform/platform.h"

int InstructionPage = 1;

void ResetFrontendGlobals() { InstructionPage = 1; }

// Stand-in until the title screen is built: quits at once.
int TitleScreen() { return 1001; }
