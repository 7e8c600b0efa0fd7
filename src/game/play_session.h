// play_session.h - what one call of PlayLoop keeps between its frames, and
// the pieces of the loop that live in their own files (pause menu, level
// complete).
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
  // The code the current hint record's cell held when it became current.
  std::int32_t hint_cell_code = 0;
};

// The pulse of the captions and the hint arrow, 0..0.4, and the bob, -4..4.
float CaptionPulse();
float CaptionBob();

// Draws a caption in Font51, centred on x, pulsing, at y = 240 + bob.
void DrawPulsingCaption(const std::string& text, int x, float bob);

// One pause-menu frame. Returns true when the player chose to leave.
bool PauseMenuFrame(PlaySession& session);

// One level-complete frame. Returns true when the next level has been
// started, so the frame ends without the common tail.
bool LevelCompleteFrame(PlaySession& session);

// The start of a level attempt (music, counters, level file, background
// position, caption, hint script).
void StartLevelAttempt(PlaySession& session);
void LoadLevelMusic();
