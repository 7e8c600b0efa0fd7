// title_visit.h - the state one visit to the title screen shares with its
// sub-screens, and the per-frame step of each sub-screen.
#pragma once

#include <cstdint>
#include <string>

namespace frontend {

// Which screen the title loop is running.
enum ScreenState : int {
  kIntroScroll = -1,
  kLogoDrop = 0,
  kMainMenu = 1,
  kInstructions = 3,
  kOptions = 4,
  kDifficulty = 24,
};

// A screen step returns this to keep the title loop going; any other value
// is what TitleScreen returns.
constexpr int kKeepRunning = -1;

// Repeat gates for held keys, in milliseconds: a held key moves again only
// once more than this has passed since the last move.
constexpr int kRepeatDelayMs = 100;
constexpr int kOptionsDownDelayMs = 85;

// Everything one call of TitleScreen keeps between frames. Every call starts
// from these values again, so the intro replays after each game.
struct TitleVisit {
  int screen = kIntroScroll;
  int selection = 0;  // main-menu item 0..6, or options row 1..6
  int scroll_y = 0;
  int logo_y = 0;
  int item_y[7] = {};
  std::int64_t last_move = 0;
  int repeat_delay = kRepeatDelayMs;
  int lights_frame = 0;
  std::int64_t lights_time = 0;
  int lamp_frame = 0;
  int lamp_ticks = 0;
};

// True when a held key may move again.
bool RepeatReady(const TitleVisit& v, int delay_ms);

// The sparkle burst every menu uses under a moved selection or value.
void MenuBurst(int count, float x, float y);

// One frame of each screen, drawn over the background, lights and lamp.
int MainMenuFrame(TitleVisit& v);
int DifficultyFrame(TitleVisit& v);
void InstructionsFrame(TitleVisit& v);
void OptionsFrame(TitleVisit& v);

// LanguageList element `index`, or "" for an index outside the list.
const std::string& LanguageName(int index);

}  // namespace frontend
