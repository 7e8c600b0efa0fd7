// language.h - the language list and the localised text table.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>

#include "app/text_entries.h"

// Which TextTable entry each element of the three label lists copies (the
// options menu finds its rows' texts in them). Element 0 of
// the hints and the in-play items is not used.
inline constexpr TextEntry kMenuLabelEntries[] = {
    kTextStartGame,     kTextLoadGame,         kTextLevelEditor,
    kTextInstructions,  kTextOptions,          kTextOnlineLevels,
    kTextQuit,          kTextMusicVolumeLabel, kTextEffectsVolumeLabel,
    kTextSnowfallLabel, kTextDisplayLabel,     kTextLanguageLabel,
    kTextBack};
inline constexpr TextEntry kOptionHintEntries[] = {
    kTextNone,         kTextMusicVolumeHint, kTextEffectsVolumeHint,
    kTextSnowfallHint, kTextDisplayHint,     kTextLanguageHint};
inline constexpr TextEntry kPlayMenuEntries[] = {kTextNone, kTextResume, kTextRestartLevel,
                                                 kTextLeaveToTitle};

inline constexpr std::size_t kMenuLabelSlots = 32;
static_assert(std::size(kMenuLabelEntries) <= kMenuLabelSlots, "the menu labels fit their list");

extern std::string LanguageList[256];  // slots 1..LanguageCount
extern int LanguageCount;
extern std::string TextTable[2048];                              // slots 1..2047
extern std::string MenuLabels[kMenuLabelSlots];                  // slots 0..12
extern std::string OptionHints[std::size(kOptionHintEntries)];   // slots 1..5
extern std::string PlayMenuLabels[std::size(kPlayMenuEntries)];  // slots 1..3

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
