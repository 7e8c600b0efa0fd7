// sdl_audio.h - the sample format the SDL backend's mixer asks the output
// device for.
//
// The game asks for its sounds' own format (16-bit stereo at 44100 Hz) and
// lets the device change the rate and the channel count, as most desktop
// sound servers do (48000 Hz is common); every sound is then converted to
// whatever the mixer opened with. SDL's dummy and disk drivers give exactly
// what is asked, so tests ask for other formats here to run that conversion.
#pragma once

#include <cstdint>

struct MixerFormat {
  int rate = 0;
  std::uint16_t format = 0;  // an SDL audio format (AUDIO_S16SYS, AUDIO_F32SYS, ...)
  int channels = 0;
};

// What the game asks for.
MixerFormat GameMixerRequest();
// What the next opening of the mixer asks for (the game's request until set).
void SetMixerRequest(const MixerFormat& request);
