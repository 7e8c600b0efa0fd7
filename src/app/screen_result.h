// screen_result.h - what a screen's frame loop hands back to the main loop.
// Every screen (title, play, end of demo) may include this; it depends on
// nothing.
#pragma once

// The title screen accepted a difficulty: play starts.
inline constexpr int kResultStartPlay = 0;
// Quit from the title screen, or back to it from play through the pause menu.
inline constexpr int kResultQuit = 1001;
// The last level of the demo is done: the end-of-demo screen follows.
inline constexpr int kResultEndOfDemo = 2001;
