// audio_report.h - numbers and pictures for judging a sound without
// listening: levels, DC offset, the jump across a loop's seam, and a
// waveform with a spectrogram below it.
#pragma once

#include <string>

#include "audio_synth.h"

namespace audiogen {

struct SoundStats {
  double peak_db = 0.0;    // highest sample, dB below full scale
  double rms_db = 0.0;     // whole sound
  double dc = 0.0;         // mean sample value
  double seam_jump = 0.0;  // |first - last| sample, for loops
  double max_jump = 0.0;   // largest sample-to-sample step inside
  double jump_p999 = 0.0;  // 99.9th percentile of the steps inside
};

SoundStats Measure(const std::vector<float>& x);

// Prints the stats and, per section of `section_s` seconds, the RMS.
void PrintReport(const std::string& name, const Stereo& s, double section_s);

// Writes a waveform over a spectrogram (0..16 kHz, log magnitude).
bool WritePicture(const std::string& path, const std::vector<float>& x);

}  // namespace audiogen
