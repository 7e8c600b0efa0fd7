// play_loop.cpp - one game of the demo.
#include "game/play_loop.h"

// Stand-in until the play loop is built: leaves at once.
int PlayLoop() { return 1001; }
