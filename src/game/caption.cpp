// caption.cpp - the pulsing, bobbing captions of the play screen.
#include "game/caption.h"

#include <cmath>

#include "platform/platform.h"
#include "text/bitmap_font.h"

// Derives the captions' size and height from the clock, so nothing is stored between frames.
float CaptionPulse() {
  const double degrees = std::fmod(static_cast<double>(NowMs()) * 0.07, 360.0);
  return std::fabs(SinDeg(static_cast<float>(degrees)) * 0.4f);
}

float CaptionBob() {
  // At 0.3 degrees per millisecond, one full bob takes 1200 ms.
  const double degrees = std::fmod(static_cast<double>(NowMs()) * 0.3, 360.0);
  return SinDeg(static_cast<float>(degrees)) * 4.0f;
}

void DrawPulsingCaption(const std::string& text, int x, float bob) {
  if (Font51 == nullptr) return;
  const float s = CaptionPulse();
  Font51->SetCentered(1);
  Font51->SetScale(1.2f + s, 1.1f + s / 5.0f);
  Font51->Draw(text, x, static_cast<int>(240.0f + bob));
  // Font51 is a global font, so centring and scale must not leak into other text.
  Font51->SetCentered(0);
  Font51->SetScale(1.0f, 1.0f);
}
