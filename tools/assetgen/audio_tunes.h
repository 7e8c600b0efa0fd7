// audio_tunes.h - the three pieces of music: the title tune, the play tune
// and the level-complete jingle.
#pragma once

#include <string>
#include <vector>

#include "audio_synth.h"

namespace audiogen {

struct Tune {
  std::string file;  // name inside sfx/
  Stereo samples;
  int serial;        // Ogg stream serial number, fixed per tune
  double section_s;  // length of one section, for the level report
};

// Renders every tune, levelled; the two loops join their end to their start.
std::vector<Tune> RenderTunes();

}  // namespace audiogen
