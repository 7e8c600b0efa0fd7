// play_session.h - what one call of PlayLoop keeps between its frames,
// shared with the pause menu and level complete that run inside it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

struct PlaySession {
  Timer frame_timer = nullptr;
  std::int64_t level_start_ms = 0;
  std::string caption;
  int pause_selection = 0;
  std::int64_t last_pause_move_ms = 0;
  float bob = 0.0f;
  bool arrow_loaded = false;
};
