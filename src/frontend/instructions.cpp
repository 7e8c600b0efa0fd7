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
  int entry;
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
     {{16, 122, true},
      {17, 162, false},
      {18, 282, true},
      {19, 322, false},
      {20, 442, true},
      {21, 482, false},
      {0, 0, false}}},
    {64,
     4,
     {{22, 122, true},
      {23, 162, false},
      {24, 282, true},
      {25, 322, false},
      {26, 442, true},
      {27, 482, false},
      {0, 0, false}}},
    {64,
     7,
     {{28, 122, true},
      {29, 162, false},
      {30, 282, true},
      {31, 322, false},
      {32, 347, false},
      {33, 442, true},
      {34, 482, false}}},
    {60,
     10,
     {{35, 132, true},
      {36, 192, true},
      {37, 222, false},
      {38, 282, true},
      {39, 322, false},
      {85, 422, true},
      {86, 462, false}}},
};

void DrawPage(int number) {
  DrawColourText(TextTable[15], HalfScreenWidth, 32, "yellow", 1.2f, 1.2f, 1);
  std::string counter = TextTable[14] + " " + std::to_string(number) + " / 4";
  DrawColourText(counter, 32, ScreenHeight() - 32, "white", 0.65f, 0.65f, 0);

  if (number < 1 || number > kPageCount) return;
  const Page& page = kPages[number - 1];
  const int picture_y[3] = {112, 272, 432};
  for (int i = 0; i < 3; ++i) {
    DrawImage(InstructionImages[page.first_picture + i], static_cast<float>(page.picture_x),
              static_cast<float>(picture_y[i]));
  }
  for (const PageText& t : page.texts) {
    if (t.entry == 0) break;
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
