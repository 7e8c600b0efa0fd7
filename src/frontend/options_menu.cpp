// options_menu.cpp - music and effect volume, amount of snow, window or full
// screen, and language, all changed live and saved when the menu is left.
#include "app/language.h"
#include "app/prefs.h"
#include "app/resources.h"
#include "app/sound_playback.h"
#include "frontend/option_rows.h"
#include "frontend/title_visit.h"
#include "objects/particles.h"
#include "platform/platform.h"
#include "text/colour_text.h"
#include "text/snowfall.h"

namespace frontend {
namespace {

// The volumes step by the single-precision 0.1, so they drift a little from
// the decimal tenths; the bars and the limits work on the drifted values.
constexpr float kVolumeStep = 0.1f;
constexpr int kSnowStep = 30;
constexpr int kSnowMax = 300;

// Number of green dashes in a volume bar.
int VolumeLevel(float volume) { return static_cast<int>(volume * 10.0f); }

// The column where a row's value (its bar or its word) starts.
int ValueX() { return HalfScreenWidth + 30; }

// Where a value's sparkles go: at the end of its bar.
float BarEndX(int level) { return static_cast<float>(ValueX() + level * 15); }

// A value's sparkles sit a little below its line.
float ValueBurstY(const OptionRow& r) { return static_cast<float>(r.y + 6); }

void Click() { PlaySfx(ClickSound, 1); }

float& Volume(OptionValue value) {
  return value == OptionValue::kMusicVolume ? MusicVolume : SfxVolume;
}

void DrawBar(int y, int level) {
  for (int k = 1; k <= 10; ++k) {
    DrawColourText("-", ValueX() + (k - 1) * 15, y, k <= level ? "green" : "grey", 1.1f, 1.1f, 0);
  }
}

// A row's value right of its label: a bar, or a word in green.
void DrawValue(const OptionRow& r) {
  const int x = ValueX();
  switch (r.value) {
    case OptionValue::kMusicVolume:
    case OptionValue::kSfxVolume:
      DrawBar(r.y, VolumeLevel(Volume(r.value)));
      break;
    case OptionValue::kSnowAmount:
      DrawBar(r.y, SnowAmount / kSnowStep);
      break;
    case OptionValue::kScreenMode:
      if (ScreenMode == 0) {
        DrawColourText(TextTable[kTextWindow], x, r.y, "green", 0.95f, 0.95f, 0);
      } else if (ScreenMode == 1) {
        DrawColourText(TextTable[kTextFullScreen], x, r.y, "green", 0.95f, 0.95f, 0);
      }
      break;
    case OptionValue::kLanguage:
      DrawColourText(LanguageName(LanguageIndex), x, r.y, "green", 0.95f, 0.95f, 0);
      break;
    case OptionValue::kLeave:
      break;
  }
}

void DrawOptions(const TitleVisit& v) {
  const int hw = HalfScreenWidth;
  // The logo stays in the dimmed grey of the background.
  DrawImage(LogoImage, 262, static_cast<float>(v.logo_y));

  for (int row = 1; row <= kOptionRowCount; ++row) {
    const std::string& label = MenuLabels[LabelElement(OptionRowAt(row))];
    int y = OptionRowAt(row).y;
    if (row == v.selection) {
      DrawColourText(label, hw - 198, y - 1, "red", 0.95f, 0.95f, 0);
      DrawColourText(label, hw - 196, y - 3, "green", 0.95f, 0.95f, 0);
    } else {
      DrawColourText(label, hw - 200, y, "red", 0.95f, 0.95f, 0);
    }
  }
  if (v.selection >= 1 && v.selection <= kOptionRowCount &&
      OptionRowAt(v.selection).hint != kTextNone) {
    DrawColourText(OptionHints[HintElement(OptionRowAt(v.selection))], hw, HalfScreenHeight + 200,
                   "white", 0.75f, 0.75f, 1);
  }
  for (const OptionRow& r : kOptionRows) DrawValue(r);
}

void RebuildSnow() {
  ClearFlakes();
  SpawnFlakes(SnowAmount, 2);
}

// Window and full screen swap on either arrow; the screen is opened again in
// every case so the mode in force always matches ScreenMode.
void ToggleScreenMode(const OptionRow& r) {
  if (ScreenMode == 1 || ScreenMode == 0) {
    ScreenMode = 1 - ScreenMode;
    Click();
    MenuBurst(5, static_cast<float>(ValueX()), ValueBurstY(r));
  }
  OpenScreen(1024, 768, ScreenMode, 60, 0);
}

void SwitchLanguage() {
  Click();
  LoadLanguage(LanguageName(LanguageIndex));
}

// Left (dir -1) or Right (dir +1) on a row. A value at its limit stays put
// and plays nothing, except that a volume pressed down from at or below 0
// is set to exactly 0.
void Step(int row, int dir) {
  const OptionRow& r = OptionRowAt(row);
  switch (r.value) {
    case OptionValue::kMusicVolume:
    case OptionValue::kSfxVolume: {
      float& volume = Volume(r.value);
      if (dir < 0 ? volume > 0.0f : volume < 1.0f) {
        // Changed before the click, so a lowered effect volume is heard at
        // once.
        volume += static_cast<float>(dir) * kVolumeStep;
        Click();
        MenuBurst(2, BarEndX(VolumeLevel(volume)), ValueBurstY(r));
        if (r.value == OptionValue::kMusicVolume) SetChannelVolume(MusicChannel, MusicVolume);
      } else if (dir < 0) {
        volume = 0.0f;
      }
      break;
    }
    case OptionValue::kSnowAmount:
      if (dir < 0 ? SnowAmount > 0 : SnowAmount < kSnowMax) {
        SnowAmount += dir * kSnowStep;
        Click();
        MenuBurst(2, BarEndX(SnowAmount / kSnowStep), ValueBurstY(r));
        RebuildSnow();
      }
      break;
    case OptionValue::kScreenMode:
      ToggleScreenMode(r);
      break;
    case OptionValue::kLanguage:
      if (dir < 0 ? LanguageIndex > 1 : LanguageIndex < LanguageCount) {
        LanguageIndex += dir;
        SwitchLanguage();
      }
      break;
    case OptionValue::kLeave:
      break;
  }
}

void MoveSelection(TitleVisit& v, int row) {
  v.selection = row;
  MenuBurst(10, static_cast<float>(HalfScreenWidth - 150),
            static_cast<float>(OptionRowAt(row).y + 8));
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
    Step(v.selection, -1);
  }
  if (KeyHeld(KEY_RIGHT) && RepeatReady(v, v.repeat_delay)) {
    v.last_move = NowMs();
    Step(v.selection, +1);
  }
  if (KeyHeld(KEY_UP) && RepeatReady(v, v.repeat_delay)) {
    v.last_move = NowMs();
    if (v.selection > 1) MoveSelection(v, v.selection - 1);
  }
  // Down repeats a little faster than Up.
  if (KeyHeld(KEY_DOWN) && RepeatReady(v, kOptionsDownDelayMs)) {
    v.last_move = NowMs();
    if (v.selection < kOptionRowCount) MoveSelection(v, v.selection + 1);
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
  if ((KeyPressed(KEY_ENTER) || KeyPressed(KEY_SPACE)) && v.selection == kOptionsBackRow) {
    PlaySfx(AcceptSound, 1);
    LeaveToMainMenu(v);
    SavePrefs();
    ClearInput();
  }
}

}  // namespace frontend
