// play_loop.cpp - one game of the demo: the frame cycle of the play screen,
// the start of each level attempt, playing with its caption and hint arrow,
// the two restarts and the heads-up display.
#include "game/play_loop.h"

#include "app/language.h"
#include "app/prefs.h"
#include "app/resources.h"
#include "app/screen_result.h"
#include "app/sound_playback.h"
#include "game/board.h"
#include "game/board_draw.h"
#include "game/caption.h"
#include "game/hint_script.h"
#include "game/level_complete.h"
#include "game/level_file.h"
#include "game/pause_menu.h"
#include "game/play_media.h"
#include "game/play_session.h"
#include "game/play_state.h"
#include "objects/game_object.h"
#include "objects/particles.h"
#include "platform/state_report.h"
#include "text/bitmap_font.h"
#include "text/colour_text.h"
#include "text/snowfall.h"

namespace {

std::string TrimControl(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= 32) ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32) --last;
  return text.substr(first, last - first);
}

int CurrentLevelNumber() {
  return (LevelIndex >= 0 && LevelIndex <= 5) ? LevelOrder[LevelIndex] : 0;
}

void DrawHint() {
  const int i = CurrentHint;
  if (i < 1 || i > HintRecordCount || HintColumn[i] == 0) return;
  const int x = CellToX(HintColumn[i]);
  const int y = CellToY(HintRow[i]);
  const int entry = TextToInt(HintText[i]);
  // A number that names no text table entry shows the arrow alone.
  if (entry >= 1 && entry <= 2047) {
    DrawColourText(TextTable[entry], x, y - 32, "white", 0.65f, 0.65f, 0);
  }
  // A hint about keys has nothing on the board to point at.
  if (HintByte1[i] == HintTextOnly) return;
  const float s = CaptionPulse();
  SetScale(1.0f + s, 1.1f + s / 5.0f);
  SetRotation(static_cast<float>(HintAngle[i]));
  DrawImage(HintArrowImage, static_cast<float>(x + 24), static_cast<float>(y + 24), 0);
  SetScale(1.0f, 1.0f);
  SetRotation(0.0f);
}

void PlayingFrame(PlaySession& session) {
  // Focus counts are read every playing frame; those gathered during the
  // fade-in are dropped.
  const int focus_lost = TakeFocusLost();
  SceneAlpha += 0.02f;
  if (SceneAlpha > 1.0f) {
    SceneAlpha = 1.0f;
    // Losing the window pauses the game as Escape would.
    if (KeyPressed(KEY_ESCAPE) != 0 || focus_lost > 0) {
      PlayState = PlayStatePause;
      ClearInput();
      session.pause_selection = 1;
    }
    if (KeyPressed(KEY_R) != 0) PlayState = PlayStateRestartRequested;
  }

  SetAlpha(SceneAlpha);
  DrawBoardTiles();
  WalkObjects(true);
  SetAlpha(1.0f);

  const std::int64_t t = NowMs() - session.level_start_ms;
  if (t < 4000) {
    if (t > 0 && t < 3000) {
      CaptionAlpha += 0.02f;
      if (CaptionAlpha > 1.0f) CaptionAlpha = 1.0f;
    } else if (t > 3000) {
      CaptionAlpha -= 0.02f;
    }
    SetAlpha(CaptionAlpha);
    SetColor(100, 150, 255);
    DrawPulsingCaption(session.caption, HalfScreenWidth, session.bob);
    SetColor(255, 255, 255);
    SetScale(1.0f, 1.0f);
    SetAlpha(1.0f);
  }

  if (HintFlag != 0) {
    UpdateHintScript();
    DrawHint();
  }
}

void RestartRequestFrame() {
  DrawBoardTiles();
  WalkObjects(false);
  PlayState = PlayStateRestart;
  SkipBackground = 1;
}

void DrawHeadsUp() {
  DrawImage(GameFrameImage, 0.0f, 0.0f, 0);
  DrawImage(BallImage, 920.0f, 648.0f, 0);
  SetColor(100, 150, 255);
  if (Font51 != nullptr) {
    Font51->SetCentered(0);
    Font51->SetScale(0.95f, 0.95f);
    Font51->Draw(ZeroPad(BlocksLeft, 3), 943, 692);
    Font51->SetScale(1.0f, 1.0f);
  }
  SetScale(1.0f, 1.0f);
  SetColor(255, 255, 255);
  DrawColourText(TextTable[kTextCornerLabel], 4, 4, "red", 0.95f, 0.95f, 0);
}

void FrameTail(PlaySession& session) {
  DrawParticles();
  DrawFlakes();
  DrawHeadsUp();
  WaitTimer(session.frame_timer);
  PresentFrame(-1);
  ClearScreen();
}

void LoadLevelMusic() {
  if (LevelMusic != nullptr) FreeSound(LevelMusic);
  LevelMusic = LoadSound("sfx\\trk_game0" + std::to_string(2) + ".ogg", 1);
}

// The start of a level attempt: music, counters, level file, background
// position, caption, hint script.
void StartLevelAttempt(PlaySession& session) {
  // After a restart the music simply goes on.
  if (!IsChannelPlaying(MusicChannel)) {
    MusicChannel = PlaySound(LevelMusic);
    SetChannelVolume(MusicChannel, MusicVolume);
  }
  ExitFrame = TileExit;
  BoardCollapsing = 0;
  BlocksLeft = BlocksPerAttempt;
  CaptionAlpha = 0.0f;

  LoadLevel(CurrentLevelNumber());
  SkipBackground = 0;

  if (HintFlag != 0 && !session.arrow_loaded) {
    if (HintArrowImage != nullptr) FreeImage(HintArrowImage);
    HintArrowImage = LoadImage("gfx\\tut_arrow.png");
    CentreImageHandle(HintArrowImage);
    session.arrow_loaded = true;
  }

  // Without a background picture the screen itself is what gets centred.
  const int back_w = LevelBackImage != nullptr ? ImageWidth(LevelBackImage) : ScreenWidth();
  const int back_h = LevelBackImage != nullptr ? ImageHeight(LevelBackImage) : ScreenHeight();
  BackgroundX = static_cast<float>((ScreenWidth() - back_w) / 2);
  BackgroundY = static_cast<float>((ScreenHeight() - back_h) / 2);

  session.level_start_ms = NowMs();
  PlayState = PlayStatePlaying;
  SceneAlpha = 0.0f;

  session.caption =
      TrimControl(TextTable[kTextLevelCaption]) + " " + ZeroPad(CurrentLevelNumber(), 3);

  StartHintScript();
}

// For a script driving the game: the level, the play state and, in the pause
// menu, its row, whenever one of them changes.
void ReportPlay(const PlaySession& session, std::string& last) {
  std::string state =
      "play level " + std::to_string(LevelIndex) + " state " + std::to_string(PlayState);
  if (PlayState == PlayStatePause) state += " pause " + std::to_string(session.pause_selection);
  if (state == last) return;
  last = state;
  ReportState(state);
}

// Releases the frame timer however the loop is left.
struct FrameTimerOwner {
  Timer timer = CreateTimer(60);
  ~FrameTimerOwner() { FreeTimer(timer); }
};

}  // namespace

int PlayLoop() {
  FrameTimerOwner timer_owner;
  PlaySession session;
  session.frame_timer = timer_owner.timer;
  LoadLevelMusic();
  session.pause_selection = 0;
  session.last_pause_move_ms = 0;

  StartLevelAttempt(session);
  std::string reported;

  for (;;) {
    DrawImage(LevelBackImage, BackgroundX, BackgroundY, 0);
    session.bob = CaptionBob();

    // The window's focus matters only while playing; a loss during a pause
    // or a finished level must not reopen the menu later.
    if (PlayState != PlayStatePlaying) TakeFocusLost();

    ReportPlay(session, reported);
    bool tail = true;
    switch (PlayState) {
      case PlayStatePlaying:
        PlayingFrame(session);
        break;
      case PlayStatePause:
        switch (PauseMenuFrame(session)) {
          case PauseChoice::kStay:
            break;
          case PauseChoice::kResume:
            PlayState = PlayStatePlaying;
            break;
          case PauseChoice::kRestart:
            PlayState = PlayStateRestart;
            break;
          case PauseChoice::kLeave:
            return kResultQuit;
        }
        break;
      case PlayStateRestartRequested:
        RestartRequestFrame();
        break;
      case PlayStateRestart:
        ClearObjects();
        ClearInput();
        StartLevelAttempt(session);
        tail = false;
        break;
      case PlayStateLevelComplete:
        switch (LevelCompleteFrame(session)) {
          case CelebrationStep::kGoOn:
            break;
          case CelebrationStep::kNextLevel:
            // Particles are kept: the last fireworks fade out over the next
            // level.
            LoadLevelMusic();
            StartLevelAttempt(session);
            tail = false;  // the celebration's last frame is never shown
            break;
          case CelebrationStep::kDemoDone:
            PlayState = PlayStateDemoEnd;
            break;
        }
        break;
      case PlayStateDemoEnd:
        ClearObjects();
        ClearInput();
        return kResultEndOfDemo;
      default:
        break;
    }
    if (tail) FrameTail(session);
  }
}
