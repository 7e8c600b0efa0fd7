// end_of_demo.cpp - the closing screen after the demo's last level: the demo
// banner, the closing texts, the studio's address, snow and a frame, with the
// title music, until Escape, Space or Enter.
#include "app/end_of_demo.h"

#include "app/language.h"
#include "app/resources.h"
#include "app/sound_playback.h"
#include "platform/platform.h"
#include "text/bitmap_font.h"
#include "text/colour_text.h"
#include "text/snowfall.h"

namespace {

struct TextLine {
  TextEntry entry;
  int x, y;
  const char* colour;
};

// Left column: a green line and six yellow ones; right column: two white.
constexpr TextLine kLines[] = {
    {kTextDemoFinished, 140, 390, "green"},      {kTextFullGameBrings, 140, 425, "yellow"},
    {kTextMoreLevels, 140, 460, "yellow"},       {kTextNewWorlds, 140, 495, "yellow"},
    {kTextSavedGames, 140, 530, "yellow"},       {kTextLevelEditorLine, 140, 565, "yellow"},
    {kTextOnlineLevelsLine, 140, 600, "yellow"}, {kTextGetTheFullGame, 580, 390, "white"},
    {kTextOnOurWebsite, 580, 425, "white"},
};

constexpr float kTextScale = 0.95f;

void DrawEndOfDemoFrame(Image frame) {
  DrawImage(TitleBackImage, 0, 0, 0);
  DrawImage(DemoBannerImage, static_cast<float>(HalfScreenWidth - ImageWidth(DemoBannerImage) / 2),
            160, 0);

  SetColor(100, 150, 255);
  if (Font51) {
    Font51->SetCentered(1);
    Font51->SetScale(kTextScale, kTextScale);
    Font51->Draw(TextTable[kTextThanksForPlaying], HalfScreenWidth, 96);
    Font51->SetScale(1.0f, 1.0f);
    Font51->SetCentered(0);
  }
  SetColor(255, 255, 255);
  SetScale(1.0f, 1.0f);

  for (const TextLine& line : kLines) {
    DrawColourText(TextTable[line.entry], line.x, line.y, line.colour, kTextScale, kTextScale, 0);
  }
  DrawColourText(StudioWebAddress, 580, 495, "blue", kTextScale, kTextScale, 0);

  // Snow over the texts, the frame over the snow.
  DrawFlakes();
  DrawImage(frame, 0, 0, 0);
}

}  // namespace

void EndOfDemoScreen() {
  Image frame = LoadImage("gfx\\creditframe.png");
  Timer timer = CreateTimer(60);
  PlayMusic(TitleMusic);

  for (;;) {
    // Asked in this order; the asking stops at the first key found pressed.
    if (KeyPressed(KEY_ESCAPE) || KeyPressed(KEY_SPACE) || KeyPressed(KEY_ENTER)) break;
    DrawEndOfDemoFrame(frame);
    WaitTimer(timer);
    PresentFrame();
    ClearScreen();
  }

  // The key that ended the screen must not act on the title screen.
  ClearInput();
  StopChannel(MusicChannel);
  FreeTimer(timer);
  FreeImage(frame);
}
