// sound_playback.cpp - effects and music at the player's chosen volumes.
#include "app/sound_playback.h"

#include "app/prefs.h"

Channel MusicChannel = 0;
Channel SfxChannels[5] = {};

// A volume of exactly 0 means "off": nothing starts and the slot keeps the
// channel it had. Any other volume, even a hair off zero after the options
// menu's float steps, starts the sound at that volume.
void PlaySfx(Sound sound, int slot) {
  if (SfxVolume == 0.0f) return;
  Channel c = PlaySound(sound);
  if (slot >= 0 && slot < 5) SfxChannels[slot] = c;
  SetChannelVolume(c, SfxVolume);
}

// The previous music channel is not stopped here: callers that want silence
// stop it first.
void PlayMusic(Sound sound) {
  if (MusicVolume == 0.0f) return;
  MusicChannel = PlaySound(sound);
  SetChannelVolume(MusicChannel, MusicVolume);
}

void ResetSoundGlobals() {
  MusicChannel = 0;
  for (Channel& c : SfxChannels) c = 0;
}
