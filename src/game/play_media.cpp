// play_media.cpp - the tune and the hint arrow of the play screen.
#include "game/play_media.h"

Sound LevelMusic = nullptr;
Image HintArrowImage = nullptr;

void ResetPlayStateGlobals() {
  ResetPlayCounters();
  if (LevelMusic != nullptr) FreeSound(LevelMusic);
  LevelMusic = nullptr;
  if (HintArrowImage != nullptr) FreeImage(HintArrowImage);
  HintArrowImage = nullptr;
}
