// prefs.h - the five player settings and their 14-byte file.
#pragma once

extern float MusicVolume;  // 0.5
extern float SfxVolume;    // 0.5
extern int SnowAmount;     // 120
extern int ScreenMode;     // 0 window, 1 full screen
extern int LanguageIndex;  // 1-based position in LanguageList

void LoadPrefs();  // reads "res\bin\prefs.dat" (start folder)
void SavePrefs();  // writes "bin\prefs.dat" (inside res)
void ResetPrefsGlobals();
