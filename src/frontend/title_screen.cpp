// title_screen.cpp - the title screen's frame loop: the scrolling intro, the
// logo drop, the blinking lights and lamp, and the hand-over to each menu.
#include "frontend/title_screen.h"

#include "app/language.h"
#include "app/resources.h"
#include "app/sound_playback.h"
#include "frontend/title_visit.h"
#include "game/level_file.h"
#include "objects/particles.h"
#include "platform/platform.h"
#include "platform/state_report.h"
#include "text/colour_text.h"
#include "text/snowfall.h"

int InstructionPage = 1;

void ResetFrontendGlobals() { InstructionPage = 1; }

namespace frontend {

bool RepeatReady(const TitleVisit& v, int delay_ms) { return NowMs() - v.last_move > delay_ms; }

void MenuBurst(int count, float x, float y) {
  SpawnParticles(count, x, y, "green", 1, 100.0f, 1.0f, 1.0f, 1.0f, 1.0f);
}

const std::string& LanguageName(int index) {
  static const std::string kNone;
  constexpr int kSlots = static_cast<int>(sizeof(LanguageList) / sizeof(LanguageList[0]));
  if (index < 0 || index >= kSlots) return kNone;
  return LanguageList[index];
}

namespace {

// Gives the frame timer back however the loop is left.
class FrameTimer {
 public:
  FrameTimer() : timer_(CreateTimer(60)) {}
  ~FrameTimer() { FreeTimer(timer_); }
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;
  void Wait() { WaitTimer(timer_); }

 private:
  Timer timer_;
};

// The background moves up one screen height, 8 pixels a frame, and the
// lights start their blinking clock once it has arrived.
void IntroScrollFrame(TitleVisit& v) {
  v.scroll_y -= 8;
  if (v.scroll_y <= -768) {
    v.scroll_y = -768;
    v.screen = kLogoDrop;
    v.lights_time = NowMs();
    v.lights_frame = 0;
  }
}

// The logo falls 8 pixels a frame until it rests at y 28 or just below; keys
// pressed during the whole intro are dropped so they cannot pick an item.
void LogoDropFrame(TitleVisit& v) {
  DrawImage(LogoImage, 262, static_cast<float>(v.logo_y));
  if (v.logo_y < 28) {
    v.logo_y += 8;
  } else {
    v.screen = kMainMenu;
    ClearInput();
  }
}

// For a script driving the game: the screen that takes keys this frame and
// its row (the difficulty on its own screen, the page of the instructions),
// whenever either changes. The intro takes no keys and is not reported.
void ReportScreen(const TitleVisit& v, std::string& last) {
  const char* name = nullptr;
  int row = v.selection;
  switch (v.screen) {
    case kMainMenu:
      name = "menu";
      break;
    case kDifficulty:
      name = "difficulty";
      row = Difficulty;
      break;
    case kInstructions:
      name = "instructions";
      row = InstructionPage;
      break;
    case kOptions:
      name = "options";
      break;
    default:
      return;
  }
  std::string state = std::string("title ") + name + " " + std::to_string(row);
  if (state == last) return;
  last = state;
  ReportState(state);
}

int RunScreen(TitleVisit& v) {
  switch (v.screen) {
    case kIntroScroll:
      IntroScrollFrame(v);
      return kKeepRunning;
    case kLogoDrop:
      LogoDropFrame(v);
      return kKeepRunning;
    case kMainMenu:
      return MainMenuFrame(v);
    case kDifficulty:
      return DifficultyFrame(v);
    case kInstructions:
      InstructionsFrame(v);
      return kKeepRunning;
    case kOptions:
      OptionsFrame(v);
      return kKeepRunning;
    default:
      return kKeepRunning;
  }
}

}  // namespace
}  // namespace frontend

int TitleScreen() {
  using namespace frontend;
  TitleVisit v;
  v.logo_y = -ImageHeight(LogoImage);
  for (int i = 0; i < 7; ++i) v.item_y[i] = 320 + 40 * i;
  v.last_move = NowMs();
  FrameTimer frame_timer;
  std::string reported;

  PlayMusic(TitleMusic);
  SetScale(1.0f, 1.0f);

  for (;;) {
    // The sub-screens dim the picture behind them.
    bool dimmed = v.screen == kDifficulty || v.screen == kInstructions || v.screen == kOptions;
    if (dimmed) {
      SetColor(150, 150, 150);
    } else {
      SetColor(255, 255, 255);
    }
    DrawImage(TitleBackImage, 0, static_cast<float>(v.scroll_y));

    // The big lights switch when a whole second has passed. A frame that
    // comes two or more seconds late leaves them still for the rest of the
    // visit, since the quotient then never equals 1 again.
    if ((NowMs() - v.lights_time) / 1000 == 1) {
      v.lights_time = NowMs();
      v.lights_frame = 1 - v.lights_frame;
    }
    DrawImage(TitleLightsImage, 147, static_cast<float>(v.scroll_y + 1162), v.lights_frame);

    // The small lamp steps through its five pictures every ten frames.
    if (++v.lamp_ticks >= 10) {
      v.lamp_ticks = 0;
      v.lamp_frame = v.lamp_frame >= 4 ? 0 : v.lamp_frame + 1;
    }
    DrawImage(TitleLight2Image, 822, static_cast<float>(v.scroll_y + 1175), v.lamp_frame);

    ReportScreen(v, reported);
    int result = RunScreen(v);
    if (result != kKeepRunning) return result;

    DrawColourText(TextTable[kTextCornerLabel], 4, 4, "red", 0.95f, 0.95f, 0);
    // Snow falls in front of every menu.
    DrawFlakes();

    frame_timer.Wait();
    PresentFrame(-1);
    ClearScreen();
  }
}
