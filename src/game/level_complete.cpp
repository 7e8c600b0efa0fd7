// level_complete.cpp - the celebration after the exit is reached: the exit
// opens, the board falls apart, fireworks go off, a caption fades in and out;
// then the next level starts or the demo ends.
#include "game/level_complete.h"

#include "app/language.h"
#include "app/resources.h"
#include "app/sound_playback.h"
#include "game/board.h"
#include "game/board_draw.h"
#include "game/caption.h"
#include "game/level_file.h"
#include "game/play_state.h"
#include "objects/game_object.h"
#include "objects/particles.h"
#include "objects/pickup.h"

namespace {

struct Burst {
  const char* colour;
  int count;
};

struct FireworkWindow {
  std::int64_t from, to;  // both included
  Burst bursts[4];
  int burst_count;
};

const FireworkWindow kWindows[] = {
    {400, 450, {{"yellow", 25}, {"red", 25}, {"green", 25}, {}}, 3},
    {1500, 1550, {{"yellow", 25}, {"red", 25}, {"green", 25}, {}}, 3},
    {1900, 1950, {{"yellow", 35}, {"red", 25}, {"green", 35}, {}}, 3},
    {3000, 3050, {{"yellow", 30}, {"red", 30}, {"green", 30}, {}}, 3},
    {3600, 3650, {{"yellow", 40}, {"red", 30}, {"green", 30}, {"blue", 30}}, 4},
    {4300, 4350, {{"yellow", 10}, {"red", 10}, {"green", 10}, {"blue", 10}}, 4},
};

void RandomBurst(const Burst& burst) {
  // y is drawn before x.
  const int y = RandomInt(1, ScreenHeight());
  const int x = RandomInt(1, ScreenWidth());
  SpawnParticles(burst.count, static_cast<float>(x), static_cast<float>(y), burst.colour, 1, 100.0f,
                 1.0f, 1.0f, 1.0f, 1.0f);
}

void Fireworks(std::int64_t t) {
  for (std::size_t w = 0; w < std::size(kWindows); ++w) {
    const FireworkWindow& window = kWindows[w];
    if (t < window.from || t > window.to) continue;
    for (int b = 0; b < window.burst_count; ++b) RandomBurst(window.bursts[b]);
    if (w == std::size(kWindows) - 1) {
      const float y = static_cast<float>(HalfScreenHeight - 48);
      SpawnParticles(5, static_cast<float>(HalfScreenWidth - 30), y, "yellow", 1, 150.0f, 5.0f,
                     5.0f, 3.0f, 3.0f);
      SpawnParticles(5, static_cast<float>(HalfScreenWidth), y, "red", 1, 150.0f, 5.0f, 5.0f, 3.0f,
                     3.0f);
      SpawnParticles(5, static_cast<float>(HalfScreenWidth + 30), y, "green", 1, 150.0f, 5.0f, 5.0f,
                     3.0f, 3.0f);
    }
    return;  // only the first window that holds t
  }
}

// Every non-empty play-area cell becomes a loose falling piece; the border
// stays.
void BreakUpBoard() {
  for (int r = 1; r <= BoardRows; ++r) {
    for (int c = 1; c <= BoardColumns; ++c) {
      const std::int32_t v = TileGrid[c][r];
      if (v > TileEmpty) {
        Anim::Create(CellToX(c), CellToY(r), v - 1, 0, 1.0f, 1.0f, 1.0f, AnimFalling, 0.0f);
        TileGrid[c][r] = TileEmpty;
      }
    }
  }
  BoardCollapsing = 1;
}

}  // namespace

CelebrationStep LevelCompleteFrame(PlaySession& session) {
  if (BoardCollapsing == 1) SetColor(50, 50, 50);
  DrawBoardTiles();
  SetColor(255, 255, 255);

  // The exit door opens one picture every sixth frame; the board breaks up
  // once the last picture is reached.
  ExitFrameTicks += 1;
  if (ExitFrameTicks == 6) {
    ExitFrameTicks = 0;
    ExitFrame += 1;
    if (ExitFrame == TileExitOpen + 1) {
      ExitFrame = TileExitOpen;
      if (BoardCollapsing == 0) BreakUpBoard();
    }
  }
  if (BoardCollapsing == 0) {
    DrawImage(TilesImage, static_cast<float>(ExitX), static_cast<float>(ExitY), ExitFrame - 1);
  }

  if (BoardCollapsing == 1) SetColor(50, 50, 50);
  WalkObjects(true);
  SetColor(255, 255, 255);
  DrawParticles();

  const std::int64_t t = NowMs() - LevelDoneTime;
  if (t > 0 && t < 2000) {
    CaptionAlpha += 0.02f;
    if (CaptionAlpha > 1.0f) CaptionAlpha = 1.0f;
  } else if (t > 4700) {
    CaptionAlpha -= 0.02f;
  }
  SetAlpha(CaptionAlpha);
  SetColor(255, 255, 0);
  DrawPulsingCaption(TextTable[kTextLevelComplete], HalfScreenWidth, session.bob);
  SetColor(255, 255, 255);
  SetScale(1.0f, 1.0f);
  SetAlpha(1.0f);

  Fireworks(t);

  if (NowMs() - LevelDoneTime > 6400) {
    ClearInput();
    ClearObjects();
    if (LevelIndex > DemoLevelCount) return CelebrationStep::kDemoDone;
    return CelebrationStep::kNextLevel;
  }
  return CelebrationStep::kGoOn;
}
