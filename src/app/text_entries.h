// text_entries.h - every TextTable entry the game's own screens draw, by
// name, with the place it is drawn in.
//
// A screen names a text by its entry here (`TextTable[kTextPaused]`), never
// by a written number, so this list is the whole set of texts the program
// reads: the language loader fills the label lists from it, and the
// language generator checks that every language holds each of these texts
// and that each fits its place. A new text a screen draws gets its line here
// and nowhere else but in the languages' texts.
#pragma once

#include <cstddef>

// Where a text is drawn: the font sheet (32 or 51 pixel cells), the largest
// scale it is drawn at (a pulsing item at the top of its pulse), the room it
// has in screen pixels and what the screen adds after it.
struct TextPlace {
  int font;
  float scale;
  int max_width;
  const char* suffix;
  const char* where;
};

// The places, each written once. Widths are screen pixels. Menu items pulse
// up to 1.6 times their size when selected; captions of play do the same
// with the large font.
inline constexpr TextPlace kPlaceMainMenuItem{32, 1.6f, 700, "", "main menu item, centred"};
inline constexpr TextPlace kPlaceLevelCaption{51, 1.6f, 900, " 000",
                                              "level caption with its number, centred"};
inline constexpr TextPlace kPlaceScreenModeValue{32, 0.95f, 440, "",
                                                 "screen mode value from x 542"};
inline constexpr TextPlace kPlacePageCounter{32, 0.65f, 400, " 4 / 4", "instructions page line"};
inline constexpr TextPlace kPlaceInstructionsTitle{32, 1.2f, 960, "",
                                                   "instructions heading, centred"};
inline constexpr TextPlace kPlaceInstructionsHeading{32, 0.98f, 740, "",
                                                     "instructions heading from x 260"};
inline constexpr TextPlace kPlaceInstructionsBody{32, 0.75f, 700, "",
                                                  "instructions body line from x 260"};
// An option label starts at x 312 (selected: 316) and its value or volume
// bar at x 542; the last row has no value beside it.
inline constexpr TextPlace kPlaceOptionLabel{32, 0.95f, 222, "", "option label left of its value"};
inline constexpr TextPlace kPlaceOptionLastLabel{32, 0.95f, 600, "", "last option row"};
inline constexpr TextPlace kPlaceOptionHint{32, 0.75f, 960, "", "option hint, centred"};
inline constexpr TextPlace kPlacePauseCaption{51, 1.6f, 980, "", "pause caption, centred"};
inline constexpr TextPlace kPlacePauseItem{32, 0.95f, 900, "", "pause menu item, centred"};
inline constexpr TextPlace kPlaceCompleteCaption{51, 1.6f, 980, "",
                                                 "level complete caption, centred"};
inline constexpr TextPlace kPlaceDifficultyHeading{32, 0.95f, 960, "",
                                                   "difficulty heading, centred"};
// The easy label starts at x 284 and must end before the standard label at
// x 672, which must end before the right edge.
inline constexpr TextPlace kPlaceEasyLabel{32, 1.2f, 370, "", "easy set label"};
inline constexpr TextPlace kPlaceStandardLabel{32, 1.2f, 330, "", "standard set label"};
inline constexpr TextPlace kPlaceMenuNote{32, 0.95f, 960, "", "note under the main menu, centred"};
inline constexpr TextPlace kPlaceEndHeading{51, 0.95f, 980, "", "end of demo heading, centred"};
// The end of the demo's left column starts at x 140, the right one at x 580.
inline constexpr TextPlace kPlaceEndLeft{32, 0.95f, 425, "", "end of demo left column"};
inline constexpr TextPlace kPlaceEndRight{32, 0.95f, 424, "", "end of demo right column"};
inline constexpr TextPlace kPlaceCornerLabel{32, 0.95f, 200, "", "corner label at (4, 4)"};
// Tutorial hints are drawn above a board cell in small print; about half the
// board is room enough wherever a level puts them.
inline constexpr TextPlace kPlaceTutorialHint{32, 0.65f, 520, "", "tutorial hint above a cell"};

// name, entry, place. The entry numbers are those of the language files'
// lines and never change: a file's line i + 1 is entry i.
#define FROSTWICK_TEXT_ENTRIES(X)                      \
  X(StartGame, 1, kPlaceMainMenuItem)                  \
  X(LoadGame, 2, kPlaceMainMenuItem)                   \
  X(Instructions, 3, kPlaceMainMenuItem)               \
  X(Options, 4, kPlaceMainMenuItem)                    \
  X(OnlineLevels, 5, kPlaceMainMenuItem)               \
  X(Quit, 6, kPlaceMainMenuItem)                       \
  X(LevelCaption, 7, kPlaceLevelCaption)               \
  X(FullScreen, 11, kPlaceScreenModeValue)             \
  X(Window, 12, kPlaceScreenModeValue)                 \
  X(Page, 14, kPlacePageCounter)                       \
  X(HowToPlay, 15, kPlaceInstructionsTitle)            \
  X(WalkingHeading, 16, kPlaceInstructionsHeading)     \
  X(WalkingBody, 17, kPlaceInstructionsBody)           \
  X(FallingHeading, 18, kPlaceInstructionsHeading)     \
  X(FallingBody, 19, kPlaceInstructionsBody)           \
  X(PlacingHeading, 20, kPlaceInstructionsHeading)     \
  X(PlacingBody, 21, kPlaceInstructionsBody)           \
  X(ClimbingHeading, 22, kPlaceInstructionsHeading)    \
  X(ClimbingBody, 23, kPlaceInstructionsBody)          \
  X(BridgingHeading, 24, kPlaceInstructionsHeading)    \
  X(BridgingBody, 25, kPlaceInstructionsBody)          \
  X(ThreeBlocksHeading, 26, kPlaceInstructionsHeading) \
  X(ThreeBlocksBody, 27, kPlaceInstructionsBody)       \
  X(SacksHeading, 28, kPlaceInstructionsHeading)       \
  X(SacksBody, 29, kPlaceInstructionsBody)             \
  X(IceHeading, 30, kPlaceInstructionsHeading)         \
  X(IceBody, 31, kPlaceInstructionsBody)               \
  X(IceBodyMore, 32, kPlaceInstructionsBody)           \
  X(ExitHeading, 33, kPlaceInstructionsHeading)        \
  X(ExitBody, 34, kPlaceInstructionsBody)              \
  X(WatchYourStep, 35, kPlaceInstructionsHeading)      \
  X(PitHeading, 36, kPlaceInstructionsHeading)         \
  X(PitBody, 37, kPlaceInstructionsBody)               \
  X(RestartHeading, 38, kPlaceInstructionsHeading)     \
  X(RestartBody, 39, kPlaceInstructionsBody)           \
  X(MusicVolumeLabel, 40, kPlaceOptionLabel)           \
  X(MusicVolumeHint, 41, kPlaceOptionHint)             \
  X(EffectsVolumeLabel, 42, kPlaceOptionLabel)         \
  X(EffectsVolumeHint, 43, kPlaceOptionHint)           \
  X(SnowfallLabel, 44, kPlaceOptionLabel)              \
  X(SnowfallHint, 45, kPlaceOptionHint)                \
  X(DisplayLabel, 46, kPlaceOptionLabel)               \
  X(DisplayHint, 47, kPlaceOptionHint)                 \
  X(LanguageLabel, 48, kPlaceOptionLabel)              \
  X(LanguageHint, 49, kPlaceOptionHint)                \
  X(Back, 50, kPlaceOptionLastLabel)                   \
  X(Paused, 51, kPlacePauseCaption)                    \
  X(Resume, 52, kPlacePauseItem)                       \
  X(RestartLevel, 53, kPlacePauseItem)                 \
  X(LeaveToTitle, 54, kPlacePauseItem)                 \
  X(LevelComplete, 55, kPlaceCompleteCaption)          \
  X(ChooseDifficulty, 57, kPlaceDifficultyHeading)     \
  X(Easy, 58, kPlaceEasyLabel)                         \
  X(Standard, 59, kPlaceStandardLabel)                 \
  X(LevelEditor, 60, kPlaceMainMenuItem)               \
  X(PauseHeading, 85, kPlaceInstructionsHeading)       \
  X(PauseBody, 86, kPlaceInstructionsBody)             \
  X(NotInDemo, 87, kPlaceMenuNote)                     \
  X(ThanksForPlaying, 88, kPlaceEndHeading)            \
  X(DemoFinished, 89, kPlaceEndLeft)                   \
  X(FullGameBrings, 90, kPlaceEndLeft)                 \
  X(MoreLevels, 91, kPlaceEndLeft)                     \
  X(NewWorlds, 92, kPlaceEndLeft)                      \
  X(SavedGames, 93, kPlaceEndLeft)                     \
  X(LevelEditorLine, 94, kPlaceEndLeft)                \
  X(OnlineLevelsLine, 95, kPlaceEndLeft)               \
  X(GetTheFullGame, 96, kPlaceEndRight)                \
  X(OnOurWebsite, 97, kPlaceEndRight)                  \
  X(CornerLabel, 98, kPlaceCornerLabel)                \
  X(HintWalk, 101, kPlaceTutorialHint)                 \
  X(HintFall, 102, kPlaceTutorialHint)                 \
  X(HintPlace, 103, kPlaceTutorialHint)                \
  X(HintClimb, 104, kPlaceTutorialHint)                \
  X(HintBridge, 105, kPlaceTutorialHint)               \
  X(HintSacks, 106, kPlaceTutorialHint)                \
  X(HintIce, 107, kPlaceTutorialHint)                  \
  X(HintDoor, 108, kPlaceTutorialHint)                 \
  X(HintRestart, 109, kPlaceTutorialHint)              \
  X(HintPit, 110, kPlaceTutorialHint)

// The entries by name; kTextNone (slot 0, always "") fills a list's unused
// element. Tutorial hints are named here for the fit check: a level's hint
// names its entry as a number of its own.
enum TextEntry : int {
  kTextNone = 0,
#define FROSTWICK_TEXT_ENUM(name, entry, place) kText##name = entry,
  FROSTWICK_TEXT_ENTRIES(FROSTWICK_TEXT_ENUM)
#undef FROSTWICK_TEXT_ENUM
};

struct NamedText {
  TextEntry entry;
  const char* name;
  TextPlace place;
};

inline constexpr NamedText kScreenTexts[] = {
#define FROSTWICK_TEXT_ROW(name, entry, place) {kText##name, #name, place},
    FROSTWICK_TEXT_ENTRIES(FROSTWICK_TEXT_ROW)
#undef FROSTWICK_TEXT_ROW
};

// Where `entry` stands in kScreenTexts, or -1 when no screen draws it.
constexpr int NamedTextIndex(int entry) {
  for (std::size_t i = 0; i < sizeof kScreenTexts / sizeof kScreenTexts[0]; ++i)
    if (kScreenTexts[i].entry == entry) return static_cast<int>(i);
  return -1;
}

// The place a screen draws `entry` in, or nullptr when no screen draws it.
inline const TextPlace* PlaceOfText(int entry) {
  const int i = NamedTextIndex(entry);
  return i < 0 ? nullptr : &kScreenTexts[i].place;
}

// The number of text lines a language file holds: up to the last entry.
constexpr int LastTextEntry() {
  int last = 0;
  for (const NamedText& t : kScreenTexts)
    if (t.entry > last) last = t.entry;
  return last;
}

// Each entry is named once and the list runs upwards, so a new line cannot
// take an entry another name holds.
constexpr bool TextEntriesAscend() {
  for (std::size_t i = 1; i < sizeof kScreenTexts / sizeof kScreenTexts[0]; ++i)
    if (kScreenTexts[i].entry <= kScreenTexts[i - 1].entry) return false;
  return true;
}
static_assert(TextEntriesAscend(), "every text entry is named once, in rising order");
