// pause_menu.cpp - the menu over the frozen, darkened board: resume, restart
// the level, leave to the title screen.
#include "game/pause_menu.h"

#include "app/language.h"
#include "app/resources.h"
#include "app/sound_playback.h"
#include "game/board.h"
#include "game/board_draw.h"
#include "game/caption.h"
#include "objects/game_object.h"
#include "objects/particles.h"
#include "text/colour_text.h"

namespace {

// A held arrow key moves the selection again after this long.
constexpr std::int64_t kRepeatMs = 125;

void MoveSelection(PlaySession& session, int step) {
  session.pause_selection += step;
  if (session.pause_selection < 1) session.pause_selection = 3;
  if (session.pause_selection > 3) session.pause_selection = 1;
  SpawnParticles(10, static_cast<float>(HalfScreenWidth),
                 static_cast<float>(280 + 40 * session.pause_selection), "yellow", 1, 100.0f, 1.0f,
                 1.0f, 1.0f, 1.0f);
  PlaySfx(ClickSound, 1);
  session.last_pause_move_ms = NowMs();
}

}  // namespace

PauseChoice PauseMenuFrame(PlaySession& session) {
  // The board stands still and is drawn dark.
  SetColor(50, 50, 50);
  DrawBoardTiles();
  WalkObjects(false);

  SetColor(0, 255, 0);
  DrawPulsingCaption(TextTable[kTextPaused], ScreenWidth() / 2, session.bob);

  for (int i = 1; i <= 3; ++i) {
    DrawColourText(PlayMenuLabels[i], HalfScreenWidth, 280 + 40 * i,
                   i == session.pause_selection ? "yellow" : "grey", 0.95f, 0.95f, 1);
  }

  // Up is tested first and sets the move time, so Up and Down held together
  // move upward only.
  if (KeyHeld(KEY_UP) != 0 && NowMs() - session.last_pause_move_ms > kRepeatMs) {
    MoveSelection(session, -1);
  }
  if (KeyHeld(KEY_DOWN) != 0 && NowMs() - session.last_pause_move_ms > kRepeatMs) {
    MoveSelection(session, +1);
  }

  DrawParticles();

  PauseChoice choice = PauseChoice::kStay;
  if (KeyPressed(KEY_ESCAPE) != 0) {
    ClearInput();
    choice = PauseChoice::kResume;
    PlaySfx(CancelSound, 1);
  }

  // Space and Enter together are one choice; after Escape both read 0.
  if (KeyPressed(KEY_SPACE) != 0 || KeyPressed(KEY_ENTER) != 0) {
    ClearInput();
    PlaySfx(AcceptSound, 1);
    switch (session.pause_selection) {
      case 1:
        choice = PauseChoice::kResume;
        break;
      case 2:
        choice = PauseChoice::kRestart;
        break;
      case 3:
        ClearObjects();
        ClearParticles();
        return PauseChoice::kLeave;
      default:
        break;
    }
  }
  return choice;
}
