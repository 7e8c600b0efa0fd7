// language.h - the language list and the localised text table.
#pragma once

#include <string>

extern std::string LanguageList[256];  // slots 1..LanguageCount
extern int LanguageCount;
extern std::string TextTable[2048];    // slots 1..2047
extern std::string MenuLabels[32];     // slots 0..12
extern std::string OptionHints[6];     // slots 1..5
extern std::string PlayMenuLabels[4];  // slots 1..3

// Lists "res\loc\" into LanguageList / LanguageCount.
void BuildLanguageList();
// Reads "loc\" + name + ".txt" and refills the three label lists.
void LoadLanguage(const std::string& name);
void ResetLanguageGlobals();
