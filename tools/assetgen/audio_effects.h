// audio_effects.h - the seven sound effects of the menus and of play.
#pragma once

#include <string>
#include <vector>

#include "audio_synth.h"

namespace audiogen {

struct Effect {
  std::string file;  // name inside sfx/
  Mono samples;
};

// Renders every effect, levelled and with its tail faded to silence.
std::vector<Effect> RenderEffects();

}  // namespace audiogen
