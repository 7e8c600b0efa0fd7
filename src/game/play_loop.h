// play_loop.h - one game: the level sequence, pause menu and level complete.
#pragma once

// Returns 1001 (left through the pause menu) or 2001 (demo finished).
int PlayLoop();
