// main_menu.cpp - the title screen's main menu: seven items, a pulsing
// selection, the items this edition does not offer, and the way into each
// sub-screen.
#include <cmath>

#include "app/language.h"
#include "app/resources.h"
#include "app/screen_result.h"
#include "app/sound_playback.h"
#include "frontend/title_screen.h"
#include "frontend/title_visit.h"
#include "objects/particles.h"
#include "platform/platform.h"
#include "text/colour_text.h"

namespace frontend {
namespace {

constexpr int kItemCount = 7;
constexpr int kQuitItem = 6;

// Items 1, 2 and 5 belong to the full game; they can be selected but not
// accepted.
bool ItemAvailable(int item) { return item != 1 && item != 2 && item != 5; }

// Swings between 0 and 0.4 about every 2.6 seconds. The angle is reduced in
// double precision first so the pulse stays smooth however long the program
// has been running.
float Pulse() {
  double degrees = std::fmod(static_cast<double>(NowMs()) * 0.07, 360.0);
  return std::fabs(SinDeg(static_cast<float>(degrees)) * 0.4f);
}

void DrawMenu(const TitleVisit& v) {
  DrawImage(LogoImage, 262, static_cast<float>(v.logo_y));
  DrawColourText(CopyrightNotice, HalfScreenWidth, ScreenHeight() - 20, "white", 0.65f, 0.65f, 1);

  float p = Pulse();
  for (int i = 0; i < kItemCount; ++i) {
    int y = v.item_y[i];
    if (i != v.selection) {
      DrawColourText(MenuLabels[i], HalfScreenWidth, y, "red", 0.95f, 0.95f, 1);
      continue;
    }
    float sx = 1.2f + p;
    float sy = 1.1f + p / 5.0f;
    DrawColourText(MenuLabels[i], HalfScreenWidth + 2, y - 1, "red", sx, sy, 1);
    if (ItemAvailable(i)) {
      DrawColourText(MenuLabels[i], HalfScreenWidth + 4, y - 3, "green", sx, sy, 1);
    } else {
      DrawColourText(MenuLabels[i], HalfScreenWidth + 4, y - 3, "grey", sx, sy, 1);
      DrawColourText(TextTable[kTextNotInDemo], HalfScreenWidth, HalfScreenHeight + 300, "white",
                     0.95f, 0.95f, 1);
    }
  }
  DrawParticles();
}

void MoveTo(TitleVisit& v, int item) {
  v.selection = item;
  MenuBurst(10, static_cast<float>(HalfScreenWidth), static_cast<float>(v.item_y[item]));
  PlaySfx(ClickSound, 1);
  v.last_move = NowMs();
}

}  // namespace

int MainMenuFrame(TitleVisit& v) {
  DrawMenu(v);

  // Up is asked first; when both are held, Up's move resets the clock and
  // Down waits for the next gap.
  if (KeyHeld(KEY_UP) && RepeatReady(v, v.repeat_delay)) {
    MoveTo(v, v.selection == 0 ? kItemCount - 1 : v.selection - 1);
  }
  if (KeyHeld(KEY_DOWN) && RepeatReady(v, v.repeat_delay)) {
    MoveTo(v, v.selection == kItemCount - 1 ? 0 : v.selection + 1);
  }

  // Enter is only asked when Space was not pressed.
  if (KeyPressed(KEY_SPACE) || KeyPressed(KEY_ENTER)) {
    if (!ItemAvailable(v.selection)) return kKeepRunning;
    ClearInput();
    ClearParticles();
    PlaySfx(AcceptSound, 1);
    switch (v.selection) {
      case 0:
        v.screen = kDifficulty;
        break;
      case 3:
        InstructionPage = 1;
        v.screen = kInstructions;
        break;
      case 4:
        v.selection = 1;
        v.screen = kOptions;
        break;
      case kQuitItem:
        return kResultQuit;
      default:
        break;
    }
  }
  return kKeepRunning;
}

}  // namespace frontend
