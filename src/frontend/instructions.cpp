// instructions.cpp - four illustrated pages of how to play, paged with Left
// and Right.
#include <string>

#include "app/language.h"
#include "app/resources.h"
#include "app/sound_playback.h"
#include "frontend/title_screen.h"
#include "frontend/title_visit.h"
#include "platform/platform.h"
#include "text/colour_text.h"

namespace frontend {
namespace {

constexpr int kPageCount = 4;

struct PageText {
  TextEntry entry;
  int y;
  bool heading;  // headings are green and larger, body lines white
};

struct Page {
  int picture_x;
  int first_picture;  // InstructionImages element of the top picture
  PageText texts[7];
};

// Three pictures down the left at y 112, 272 and 432, and the texts beside
// them; page 4's pictures sit four pixels further left.
constexpr Page kPages[kPageCount] = {
    {64,
     1,
     {{kTextWalkingHeading, 122, true},
      {kTextWalkingBody, 162, false},
      {kTextFallingHeading, 282, true},
      {kTextFallingBody, 322, false},
      {kTextPlacingHeading, 442, true},
      {kTextPlacingBody, 482, false},
      {kTextNone, 0, false}}},
    {64,
     4,
     {{kTextClimbingHeading, 122, true},
      {kTextClimbingBody, 162, false},
      {kTextBridgingHeading, 282, true},
      {kTextBridgingBody, 322, false},
      {kTextThreeBlocksHeading, 442, true},
      {kTextThreeBlocksBody, 482, false},
      {kTextNone, 0, false}}},
    {64,
     7,
     {{kTextSacksHeading, 122, true},
      {kTextSacksBody, 162, false},
      {kTextIceHeading, 282, true},
      {kTextIceBody, 322, false},
      {kTextIceBodyMore, 347, false},
      {kTextExitHeading, 442, true},
      {kTextExitBody, 482, false}}},
    {60,
     10,
     {{kTextWatchYourStep, 132, true},
      {kTextPitHeading, 192, true},
      {kTextPitBody, 222, false},
      {kTextRestartHeading, 282, true},
      {kTextRestartBody, 322, false},
      {kTextPauseHeading, 422, true},
      {kTextPauseBody, 462, false}}},
};

void DrawPage(int number) {
  DrawColourText(TextTable[kTextHowToPlay], HalfScreenWidth, 32, "yellow", 1.2f, 1.2f, 1);
  std::string counter = TextTable[kTextPage] + " " + std::to_string(number) + " / 4";
  DrawColourText(counter, 32, ScreenHeight() - 32, "white", 0.65f, 0.65f, 0);

  if (number < 1 || number > kPageCount) return;
  const Page& page = kPages[number - 1];
  const int picture_y[3] = {112, 272, 432};
  for (int i = 0; i < 3; ++i) {
    DrawImage(InstructionImages[page.first_picture + i], static_cast<float>(page.picture_x),
              static_cast<float>(picture_y[i]));
  }
  for (const PageText& t : page.texts) {
    if (t.entry == kTextNone) break;
    if (t.heading) {
      DrawColourText(TextTable[t.entry], 260, t.y, "green", 0.98f, 0.98f, 0);
    } else {
      DrawColourText(TextTable[t.entry], 260, t.y, "white", 0.75f, 0.75f, 0);
    }
  }
}

}  // namespace

void InstructionsFrame(TitleVisit& v) {
  DrawPage(InstructionPage);

  // Pages do not wrap; a press at either end is taken and does nothing.
  if (KeyPressed(KEY_LEFT) && InstructionPage > 1) {
    --InstructionPage;
    PlaySfx(ClickSound, 1);
  }
  if (KeyPressed(KEY_RIGHT) && InstructionPage < kPageCount) {
    ++InstructionPage;
    PlaySfx(ClickSound, 1);
  }
  if (KeyPressed(KEY_ESCAPE) || KeyPressed(KEY_ENTER) || KeyPressed(KEY_SPACE)) {
    // Back to the main menu with the instructions item still selected.
    ClearInput();
    v.screen = kMainMenu;
    PlaySfx(CancelSound, 1);
  }
}

}  // namespace frontend
