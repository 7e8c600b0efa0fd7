// play_loop.h - one game: the level sequence, pause menu and level complete.
#pragma once

// Returns kResultQuit (left through the pause menu) or kResultEndOfDemo (the
// demo's last level is done).
int PlayLoop();
