// audio_files.h - writes the game's sounds: effects as 16-bit PCM WAV,
// tunes as Ogg Vorbis, both with the same bytes on every run.
#pragma once

#include <string>

#include "audio_synth.h"

namespace audiogen {

// Converts -1..1 floats to 16-bit samples, rounding to nearest.
bool WriteWavMono16(const std::string& path, const Mono& samples);
// Encodes stereo at the given Vorbis quality (-0.1..1) with a fixed stream
// serial number and no time-dependent data.
bool WriteOggStereo(const std::string& path, const Stereo& samples, float quality, int serial);

}  // namespace audiogen
