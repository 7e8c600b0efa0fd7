// option_rows.h - the rows of the options menu, top to bottom: what each
// shows, what it changes and where it stands. Drawing, stepping, the last
// row that leaves the menu and the language files' fit check all read this.
#pragma once

#include <array>
#include <cstddef>

#include "app/language.h"

namespace frontend {

// The value a row changes, which also says how it steps and draws: the
// volumes by a float tenth with a bar of ten dashes, the snow by 30 with a
// bar, the screen mode as a switch named in words, the language along the
// list by its name. The last row changes nothing and leaves the menu.
enum class OptionValue { kMusicVolume, kSfxVolume, kSnowAmount, kScreenMode, kLanguage, kLeave };

struct OptionRow {
  TextEntry label;  // its label, drawn from its copy in MenuLabels
  TextEntry hint;   // the hint under the menu, from its copy in OptionHints; kTextNone: none
  OptionValue value;
  int y = 0;  // its label's and its value's line on the screen, from its place
};

// The element of a label list that copies `entry`, or -1 when none does.
template <std::size_t N>
constexpr int ElementOf(const TextEntry (&list)[N], TextEntry entry) {
  for (std::size_t i = 0; i < N; ++i)
    if (list[i] == entry) return static_cast<int>(i);
  return -1;
}

// The rows stand 40 pixels apart, centred on the line y 400 (six rows: 300
// to 500), above the hint line at y 584.
inline constexpr int kOptionRowSpacing = 40;
inline constexpr int kOptionRowsMiddle = 400;

template <std::size_t N>
constexpr std::array<OptionRow, N> OnTheirLines(const OptionRow (&list)[N]) {
  std::array<OptionRow, N> rows{};
  const int first = kOptionRowsMiddle - kOptionRowSpacing * static_cast<int>(N - 1) / 2;
  for (std::size_t i = 0; i < N; ++i) {
    rows[i] = list[i];
    rows[i].y = first + kOptionRowSpacing * static_cast<int>(i);
  }
  return rows;
}

// Row r (counted from 1, as the selection counts) is kOptionRows[r - 1].
inline constexpr auto kOptionRows = OnTheirLines({
    {kTextMusicVolumeLabel, kTextMusicVolumeHint, OptionValue::kMusicVolume},    // 1
    {kTextEffectsVolumeLabel, kTextEffectsVolumeHint, OptionValue::kSfxVolume},  // 2
    {kTextSnowfallLabel, kTextSnowfallHint, OptionValue::kSnowAmount},           // 3
    {kTextDisplayLabel, kTextDisplayHint, OptionValue::kScreenMode},             // 4
    {kTextLanguageLabel, kTextLanguageHint, OptionValue::kLanguage},             // 5
    {kTextBack, kTextNone, OptionValue::kLeave},                                 // 6: Back
});
inline constexpr int kOptionRowCount = static_cast<int>(kOptionRows.size());
// The row that leaves the menu: the last.
inline constexpr int kOptionsBackRow = kOptionRowCount;
static_assert(kOptionRows[kOptionsBackRow - 1].value == OptionValue::kLeave,
              "the last row leaves the menu");

constexpr const OptionRow& OptionRowAt(int row) { return kOptionRows[row - 1]; }

// Where the menu finds a row's label and hint in the lists the language
// loader fills.
constexpr int LabelElement(const OptionRow& row) { return ElementOf(kMenuLabelEntries, row.label); }
constexpr int HintElement(const OptionRow& row) { return ElementOf(kOptionHintEntries, row.hint); }

// The room a text has on screen depends on its row: a label beside a value
// has what lies left of the value, the last row's label the whole line. The
// named texts' places must say the same, or the fit check would measure a
// label against the wrong room.
constexpr bool PlacedAs(TextEntry entry, const TextPlace& place) {
  const int i = NamedTextIndex(entry);
  return i >= 0 && kScreenTexts[i].place.max_width == place.max_width &&
         kScreenTexts[i].place.scale == place.scale;
}
constexpr bool OptionTextsPlacedByRow() {
  for (const OptionRow& row : kOptionRows) {
    // Each text is one the loader copies, in the place the row draws it.
    if (LabelElement(row) < 0 || (row.hint != kTextNone && HintElement(row) < 1)) return false;
    if (!PlacedAs(row.label,
                  row.value == OptionValue::kLeave ? kPlaceOptionLastLabel : kPlaceOptionLabel))
      return false;
    if (row.hint != kTextNone && !PlacedAs(row.hint, kPlaceOptionHint)) return false;
  }
  return true;
}
static_assert(OptionTextsPlacedByRow(),
              "each option row's texts are copied by the loader and placed as the row draws them");

}  // namespace frontend
