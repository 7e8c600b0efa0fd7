// options_menu.cpp - music and effect volume, amount of snow, window or full
// screen, and language, all changed live and saved when the menu is left.
#include "app/language.h"
#include "app/prefs.h"
#include "app/resources.h"
#include "app/sound_playback.h"
#include "frontend/title_visit.h"
#include "objects/particles.h"
#include "platform/platform.h"
#include "text/colour_text.h"
#include "text/snowfall.h"

namespace frontend {
namespace {

constexpr int kMusicRow = 1;
constexpr int kSfxRow = 2;
constexpr int kSnowRow = 3;
constexpr int kScreenRow = 4;
constexpr int kLanguageRow = 5;
constexpr int kBackRow = 6;

// The volumes step by the single-precision 0.1, so they drift a little from
// the decimal tenths; the bars and the limits work on the drifted values.
constexpr float kVolumeStep = 0.1f;
constexpr int kSnowStep = 30;
constexpr int kSnowMax = 300;

int RowY(int row) { return 260 + 40 * row; }

// Number of green dashes in a volume bar.
int VolumeLevel(float volume) { return static_cast<int>(volume * 10.0f); }

// Where a value's sparkles go: at the end of its bar.
float BarEndX(int level) { return static_cast<float>(HalfScreenWidth + 30 + level * 15); }

void Click() { PlaySfx(ClickSound, 1); }

void DrawBar(int row, int level) {
  for (int k = 1; k <= 10; ++k) {
    DrawColourText("-", HalfScreenWidth + 30 + (k - 1) * 15, RowY(row),
                   k <= level ? "green" : "grey", 1.1f, 1.1f, 0);
  }
}

void DrawOptions(const TitleVisit& v) {
  const int hw = HalfScreenWidth;
  // The logo stays in the dimmed grey of the background.
  DrawImage(LogoImage, 262, static_cast<float>(v.logo_y));

  for (int row = 1; row <= kBackRow; ++row) {
    const std::string& label = MenuLabels[6 + row];
    int y = RowY(row);
    if (row == v.selection) {
      DrawColourText(label, hw - 198, y - 1, "red", 0.95f, 0.95f, 0);
      DrawColourText(label, hw - 196, y - 3, "green", 0.95f, 0.95f, 0);
    } else {
      DrawColourText(label, hw - 200, y, "red", 0.95f, 0.95f, 0);
    }
  }
  if (v.selection >= 1 && v.selection <= 5) {
    DrawColourText(OptionHints[v.selection], hw, HalfScreenHeight + 200, "white", 0.75f, 0.75f, 1);
  }

  DrawBar(kMusicRow, VolumeLevel(MusicVolume));
  DrawBar(kSfxRow, VolumeLevel(SfxVolume));
  DrawBar(kSnowRow, SnowAmount / kSnowStep);

  if (ScreenMode == 0) {
    DrawColourText(TextTable[12], hw + 30, RowY(kScreenRow), "green", 0.95f, 0.95f, 0);
  } else if (ScreenMode == 1) {
    DrawColourText(TextTable[11], hw + 30, RowY(kScreenRow), "green", 0.95f, 0.95f, 0);
  }
  DrawColourText(LanguageName(LanguageIndex), hw + 30, RowY(kLanguageRow), "green", 0.95f, 0.95f,
                 0);
}

void RebuildSnow() {
  ClearFlakes();
  SpawnFlakes(SnowAmount, 2);
}

// Window and full screen swap on either arrow; the screen is opened again in
// every case so the mode in force always matches ScreenMode.
void ToggleScreenMode() {
  if (ScreenMode == 1 || ScreenMode == 0) {
    ScreenMode = 1 - ScreenMode;
    Click();
    MenuBurst(5, static_cast<float>(HalfScreenWidth + 30), 426);
  }
  OpenScreen(1024, 768, ScreenMode, 60, 0);
}

void SwitchLanguage() {
  Click();
  LoadLanguage(LanguageName(LanguageIndex));
}

void StepDown(int row) {
  switch (row) {
    case kMusicRow:
      if (MusicVolume > 0.0f) {
        MusicVolume -= kVolumeStep;
        Click();
        MenuBurst(2, BarEndX(VolumeLevel(MusicVolume)), 306);
        SetChannelVolume(MusicChannel, MusicVolume);
      } else {
        MusicVolume = 0.0f;
      }
      break;
    case kSfxRow:
      if (SfxVolume > 0.0f) {
        // Lowered before the click, so the click already sounds at the new
        // volume.
        SfxVolume -= kVolumeStep;
        Click();
        MenuBurst(2, BarEndX(VolumeLevel(SfxVolume)), 346);
      } else {
        SfxVolume = 0.0f;
      }
      break;
    case kSnowRow:
      if (SnowAmount > 0) {
        SnowAmount -= kSnowStep;
        Click();
        MenuBurst(2, BarEndX(SnowAmount / kSnowStep), 386);
        RebuildSnow();
      }
      break;
    case kScreenRow:
      ToggleScreenMode();
      break;
    case kLanguageRow:
      if (LanguageIndex > 1) {
        --LanguageIndex;
        SwitchLanguage();
      }
      break;
    default:
      break;
  }
}

void StepUp(int row) {
  switch (row) {
    case kMusicRow:
      if (MusicVolume < 1.0f) {
        MusicVolume += kVolumeStep;
        Click();
        MenuBurst(2, BarEndX(VolumeLevel(MusicVolume)), 306);
        SetChannelVolume(MusicChannel, MusicVolume);
      }
      break;
    case kSfxRow:
      if (SfxVolume < 1.0f) {
        SfxVolume += kVolumeStep;
        Click();
        MenuBurst(2, BarEndX(VolumeLevel(SfxVolume)), 346);
      }
      break;
    case kSnowRow:
      if (SnowAmount < kSnowMax) {
        SnowAmount += kSnowStep;
        Click();
        MenuBurst(2, BarEndX(SnowAmount / kSnowStep), 386);
        RebuildSnow();
      }
      break;
    case kScreenRow:
      ToggleScreenMode();
      break;
    case kLanguageRow:
      if (LanguageIndex < LanguageCount) {
        ++LanguageIndex;
        SwitchLanguage();
      }
      break;
    default:
      break;
  }
}

void MoveSelection(TitleVisit& v, int row) {
  v.selection = row;
  MenuBurst(10, static_cast<float>(HalfScreenWidth - 150), static_cast<float>(RowY(row) + 8));
  Click();
}

void LeaveToMainMenu(TitleVisit& v) {
  v.screen = kMainMenu;
  v.selection = 4;
}

}  // namespace

void OptionsFrame(TitleVisit& v) {
  DrawOptions(v);

  // A held key that is ready always restarts the repeat clock, even when
  // the value it would change is already at its limit.
  if (KeyHeld(KEY_LEFT) && RepeatReady(v, v.repeat_delay)) {
    v.last_move = NowMs();
    StepDown(v.selection);
  }
  if (KeyHeld(KEY_RIGHT) && RepeatReady(v, v.repeat_delay)) {
    v.last_move = NowMs();
    StepUp(v.selection);
  }
  if (KeyHeld(KEY_UP) && RepeatReady(v, v.repeat_delay)) {
    v.last_move = NowMs();
    if (v.selection > 1) MoveSelection(v, v.selection - 1);
  }
  // Down repeats a little faster than Up.
  if (KeyHeld(KEY_DOWN) && RepeatReady(v, kOptionsDownDelayMs)) {
    v.last_move = NowMs();
    if (v.selection < kBackRow) MoveSelection(v, v.selection + 1);
  }
  DrawParticles();

  if (KeyPressed(KEY_ESCAPE)) {
    ClearInput();
    LeaveToMainMenu(v);
    PlaySfx(CancelSound, 1);
    SavePrefs();
    return;
  }
  // Enter or Space leave only from the last row; elsewhere the press is
  // taken and ignored.
  if ((KeyPressed(KEY_ENTER) || KeyPressed(KEY_SPACE)) && v.selection == kBackRow) {
    PlaySfx(AcceptSound, 1);
    LeaveToMainMenu(v);
    SavePrefs();
    ClearInput();
  }
}

}  // namespace frontend
