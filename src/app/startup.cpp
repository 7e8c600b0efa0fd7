// startup.cpp - program entry, the start-up sequence with its logos and
// loading bar, the main loop between the screens, and the orderly shutdown.
// What is loaded behind the bar is the table of resource_table.cpp.
#include "app/startup.h"

#include <string>
#include <vector>

#include "app/embedded_pictures.h"
#include "app/end_of_demo.h"
#include "app/language.h"
#include "app/prefs.h"
#include "app/resources.h"
#include "app/screen_result.h"
#include "app/sound_playback.h"
#include "frontend/title_screen.h"
#include "game/board.h"
#include "game/level_file.h"
#include "game/play_loop.h"
#include "game/play_media.h"
#include "game/play_state.h"
#include "objects/game_object.h"
#include "objects/particles.h"
#include "text/bitmap_font.h"
#include "text/colour_text.h"
#include "text/snowfall.h"

#ifndef FROSTWICK_DATADIR
#define FROSTWICK_DATADIR "/usr/local/share/frostwick"
#endif

namespace {

constexpr int kFullBarWidth = 523;

bool ProgramEntered = false;
bool ShuttingDown = false;

// The game finds its data in a folder "res" in the working folder. Started
// from elsewhere (a desktop entry, a file manager, an installed copy), it
// looks beside the executable and then in the installed data folder.
// Returns false, with the folders tried in `tried`, when none holds "res".
bool FindDataFolder(std::string& tried) {
  if (DirExists("res")) return true;
  std::vector<std::string> candidates;
  candidates.push_back(CurrentDir());
  std::string exe = ExecutableDir();
  if (!exe.empty()) candidates.push_back(exe);
#ifndef _WIN32
  // Windows has no installed data folder: the zip keeps res beside the exe.
  candidates.push_back(std::string(FROSTWICK_DATADIR) + "/");
#endif
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    if (DirExists(candidates[i] + "res") && ChangeDir(candidates[i]) && DirExists("res")) {
      return true;
    }
  }
  for (const std::string& c : candidates) tried += "\n" + c;
  return false;
}

// Closing the window (or the system asking the program to quit) leaves
// through the same shutdown as quitting from the title screen.
void QuitRequested() {
  if (ShuttingDown) return;
  Shutdown();
}

// Alt+Enter / F11 switch between window and full screen just as the options
// menu's screen row does. They write nothing: the preferences file is written
// only when the player leaves the options menu, which then stores the mode in
// effect, so a toggle inside the options menu does not save the menu's other,
// unconfirmed values either.
void FullscreenToggled() {
  ScreenMode = ScreenMode == 1 ? 0 : 1;
  OpenScreen(1024, 768, ScreenMode, 60, 0);
}

// Fades the studio logo in, cross-fades to the partner logo and sinks that
// to black. Nothing clears the screen here: each frame draws over the last.
// The fade-out deliberately keeps whatever colour and alpha the previous
// overlay left, so from its third frame the logo itself is drawn dark.
void LogoSequence() {
  float level = 0.0f;
  while (level <= 100.0f) {
    SetColor(255, 255, 255);
    SetAlpha(level / 100.0f);
    DrawImage(StudioLogoImage, 0, 0, 0);
    PresentFrame();
    level += 0.65f;
  }
  SleepMs(500);
  for (int step = 0; step <= 99; step += 3) {
    CrossFade(StudioLogoImage, PartnerLogoImage, static_cast<float>(step));
    PresentFrame();
  }
  SleepMs(1500);
  for (int step = 0; step <= 100; ++step) {
    DrawImage(PartnerLogoImage, 0, 0, 0);
    DrawBlackOverlay(static_cast<float>(step));
    PresentFrame();
  }
}

}  // namespace

void LoadingBarStep(int n) {
  LoadingBarWidth += n;
  if (LoadingBarWidth > kFullBarWidth) LoadingBarWidth = kFullBarWidth;
  DrawImage(TitleBackImage, 0, 0, 0);
  SetScale(0.99f, 0.99f);
  float w = static_cast<float>(LoadingBarWidth);
  float x = static_cast<float>(ScreenWidth() / 2 - ImageWidth(LoadBarImage) / 2);
  DrawImageRegion(LoadBarImage, x, 290, w, 50, 0, 0, w, 50, 0, 0, 0);
  SetScale(1.0f, 1.0f);
  PresentFrame();
}

// Level 0 or less draws nothing and leaves the drawing state alone.
void DrawBlackOverlay(float level) {
  if (level > 100.0f) {
    level = 100.0f;
  } else if (level < 0.0f) {
    level = 0.0f;
  }
  if (level <= 0.0f) return;
  SetColor(0, 0, 0);
  SetBlend(BLEND_ALPHA);
  SetAlpha(level / 100.0f);
  DrawRect(0, 0, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight()));
}

void CrossFade(Image a, Image b, float level) {
  if (level < 1.0f) {
    level = 1.0f;
  } else if (level > 100.0f) {
    level = 100.0f;
  }
  SetBlend(BLEND_SOLID);
  SetColor(255, 255, 255);
  DrawImage(a, 0, 0, 0);
  SetBlend(BLEND_ALPHA);
  SetAlpha(level / 100.0f);
  DrawImage(b, 0, 0, 0);
}

void StartUp() {
  RegisterEmbeddedPictures();
  InitPlatform();
  SetQuitHandler(&QuitRequested);
  SetWindowTitle(std::string("Frostwick DEMO v") + GameVersion + ", " + CopyrightNotice);
  HidePointer();

  ResetLanguageGlobals();
  BuildLanguageList();
  LoadPrefs();
  ChangeDir("res");
  LoadLanguage(LanguageList[LanguageIndex]);

  OpenScreen(1024, 768, ScreenMode, 60, 0);
  SetFullscreenToggleHandler(&FullscreenToggled);
  SetBlend(BLEND_ALPHA);
  ClearParticles();
  ClearFlakes();

  StudioLogoImage = LoadImage("res\\inc\\vornlogo.png");
  PartnerLogoImage = LoadImage("res\\inc\\kelmarlogo.png");
  LogoSequence();
  // The two logo cards are shown only once; let their memory go.
  FreeImage(StudioLogoImage);
  StudioLogoImage = nullptr;
  FreeImage(PartnerLogoImage);
  PartnerLogoImage = nullptr;

  SetColor(255, 255, 255);
  SetAlpha(1.0f);
  SetColourKey(255, 0, 255);
  LoadResources();

  MusicChannel = AllocChannel();
  for (int slot = 1; slot <= 3; ++slot) {
    SfxChannels[slot] = AllocChannel();
    LoadingBarStep(kLoadingBarStep);
  }
  // The bar is full well before these end and holds there for a moment.
  for (int i = 0; i < 30; ++i) LoadingBarStep(kLoadingBarStep);

  HalfScreenWidth = ScreenWidth() / 2;
  HalfScreenHeight = ScreenHeight() / 2;

  ResetBoardGlobals();
  ResetObjectGlobals();
  ResetLevelGlobals();
  DemoLevelCount = 5;

  SpawnFlakes(SnowAmount, 2);
}

// Title screen and play in turn; the end-of-demo screen follows a finished
// demo. Quitting from the title screen leaves the loop.
void MainLoop() {
  for (;;) {
    int code = TitleScreen();
    StopChannel(MusicChannel);
    if (code == kResultQuit) return;
    code = PlayLoop();
    StopChannel(MusicChannel);
    if (code == kResultEndOfDemo) EndOfDemoScreen();
  }
}

void Shutdown() {
  ShuttingDown = true;
  ResetResourceGlobals();
  ResetFontGlobals();
  FreeImage(LevelBackImage);
  LevelBackImage = nullptr;
  FreeSound(LevelMusic);
  LevelMusic = nullptr;
  ShowPointer();
  CloseScreen();
  ExitProgram(0);
}

void RunProgram() {
  if (ProgramEntered) return;
  ProgramEntered = true;
  std::string tried;
  if (!FindDataFolder(tried)) {
    InitPlatform();
#ifdef _WIN32
    ShowMessage(
        "Frostwick cannot find its folder \"res\" beside frostwick.exe. Extract the whole zip, "
        "then start frostwick.exe from the folder it made. Folders tried:" +
        tried);
#else
    ShowMessage("Frostwick cannot find its data folder \"res\". Folders tried:" + tried);
#endif
    ExitProgram(1);
  }
  StartUp();
  MainLoop();
  Shutdown();
}

void ResetAllGlobals() {
  ProgramEntered = false;
  ShuttingDown = false;
  ResetResourceGlobals();
  ResetFontGlobals();
  ResetPrefsGlobals();
  ResetLanguageGlobals();
  ResetSoundGlobals();
  ClearFlakes();
  ClearParticles();
  ResetBoardGlobals();
  ResetLevelGlobals();
  ResetPlayStateGlobals();
  ResetObjectGlobals();
  ResetFrontendGlobals();
}
