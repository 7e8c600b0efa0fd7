// caption.h - the pulsing, bobbing captions of the play screen (level number,
// pause menu, level complete) and the pulse the hint arrow shares.
#pragma once

#include <string>

// The pulse of the captions and the hint arrow, 0..0.4, and the bob, -4..4,
// both running on the clock.
float CaptionPulse();
float CaptionBob();

// Draws a caption in Font51, centred on x, pulsing, at y = 240 + bob.
void DrawPulsingCaption(const std::string& text, int x, float bob);
