// sound_playback.h - effects and music at the player's chosen volumes.
#pragma once

#include "platform/platform.h"

extern Channel MusicChannel;
extern Channel SfxChannels[5];  // slots 1..3 used

void PlaySfx(Sound sound, int slot);
void PlayMusic(Sound sound);
void ResetSoundGlobals();
