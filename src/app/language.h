// language.h - the language list and the localised text table.
#pragma once

#include <cstddef>
#include <string>

extern std::string LanguageList[256];  // slots 1..LanguageCount
extern int LanguageCount;
extern std::string TextTable[2048];    // slots 1..2047
extern std::string MenuLabels[32];     // slots 0..12
extern std::string OptionHints[6];     // slots 1..5
extern std::string PlayMenuLabels[4];  // slots 1..3

// Which TextTable entry each element of MenuLabels and OptionHints copies
// (the options menu's rows name their label and hint by element).
inline constexpr int kMenuLabelEntries[13] = {1, 2, 60, 3, 4, 5, 6, 40, 42, 44, 46, 48, 50};
inline constexpr int kOptionHintEntries[6] = {0, 41, 43, 45, 47, 49};

// The longest text kept from a language file's line. The most characters
// any screen can show of one line is 263: the narrowest glyph of the
// smaller font (6 pixels) at the smallest scale a text is drawn at (0.65),
// across the 1024 pixels of the screen. More than twice that leaves room
// for bytes the fonts do not hold, which are skipped when drawn.
constexpr std::size_t kMaxTextLength = 640;

// Lists "res\loc\" into LanguageList / LanguageCount.
void BuildLanguageList();
// Reads "loc\" + name + ".txt" and refills the three label lists.
void LoadLanguage(const std::string& name);
void ResetLanguageGlobals();
