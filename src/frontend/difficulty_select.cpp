// difficulty_select.cpp - choosing between the easy and the standard level
// set, shown as two large pictures side by side, and starting the game.
#include "app/language.h"
#include "app/resources.h"
#include "app/screen_result.h"
#include "app/sound_playback.h"
#include "frontend/title_visit.h"
#include "game/level_file.h"
#include "objects/particles.h"
#include "platform/platform.h"
#include "text/colour_text.h"

namespace frontend {
namespace {

void DrawChoices(const TitleVisit& v) {
  const int hw = HalfScreenWidth;
  // The logo stays in the dimmed grey of the background.
  DrawImage(LogoImage, 262, static_cast<float>(v.logo_y));
  DrawColourText(TextTable[kTextChooseDifficulty], hw, 260, "yellow", 0.95f, 0.95f, 1);

  SetColor(255, 255, 255);
  DrawImage(DifficultyImage, static_cast<float>(hw - 200), 440, 0);
  DrawImage(DifficultyImage, static_cast<float>(hw + 200), 440, 2);

  // The chosen set's label gets the menus' red shadow under green text, and
  // its picture is replaced by the lit one.
  if (Difficulty == DifficultyEasy) {
    DrawColourText(TextTable[kTextEasy], hw - 228, 579, "red", 1.2f, 1.2f, 0);
    DrawColourText(TextTable[kTextEasy], hw - 226, 577, "green", 1.2f, 1.2f, 0);
    DrawColourText(TextTable[kTextStandard], hw + 160, 580, "red", 1.2f, 1.2f, 0);
    DrawImage(DifficultyImage, static_cast<float>(hw - 200), 440, 1);
  } else if (Difficulty == DifficultyStandard) {
    DrawColourText(TextTable[kTextEasy], hw - 230, 580, "red", 1.2f, 1.2f, 0);
    DrawColourText(TextTable[kTextStandard], hw + 162, 579, "red", 1.2f, 1.2f, 0);
    DrawColourText(TextTable[kTextStandard], hw + 164, 577, "green", 1.2f, 1.2f, 0);
    DrawImage(DifficultyImage, static_cast<float>(hw + 200), 440, 3);
  }
  DrawParticles();
}

}  // namespace

int DifficultyFrame(TitleVisit& v) {
  DrawChoices(v);

  if (KeyPressed(KEY_ESCAPE)) {
    // Backing out always forgets a standard-set choice.
    ClearInput();
    ClearParticles();
    v.screen = kMainMenu;
    v.selection = 0;
    Difficulty = DifficultyEasy;
    PlaySfx(CancelSound, 1);
    return kKeepRunning;
  }
  // Each press is taken even when it cannot move the choice, so a press on
  // the wrong side is not kept and acted on later. The choice does not wrap.
  if (KeyPressed(KEY_LEFT) && Difficulty == DifficultyStandard) {
    Difficulty = DifficultyEasy;
    PlaySfx(ClickSound, 1);
    MenuBurst(10, static_cast<float>(HalfScreenWidth - 190), 590);
  }
  if (KeyPressed(KEY_RIGHT) && Difficulty == DifficultyEasy) {
    Difficulty = DifficultyStandard;
    PlaySfx(ClickSound, 1);
    MenuBurst(10, static_cast<float>(HalfScreenWidth + 200), 590);
  }
  if (KeyPressed(KEY_SPACE) || KeyPressed(KEY_ENTER)) {
    // Every game starts at the first level of the demo sequence.
    PlaySfx(AcceptSound, 1);
    ClearInput();
    LevelIndex = LevelOrder[1];
    ClearParticles();
    return kResultStartPlay;
  }
  return kKeepRunning;
}

}  // namespace frontend
