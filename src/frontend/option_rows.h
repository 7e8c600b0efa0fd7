// option_rows.h - the rows of the options menu, top to bottom: what each
// shows, what it changes and where it stands. Drawing, stepping, the last
// row that leaves the menu and the language files' fit check all read this.
#pragma once

#include "app/language.h"

namespace frontend {

// The value a row changes, which also says how it steps and draws: the
// volumes by a float tenth with a bar of ten dashes, the snow by 30 with a
// bar, the screen mode as a switch named in words, the language along the
// list by its name. The last row changes nothing and leaves the menu.
enum class OptionValue { kMusicVolume, kSfxVolume, kSnowAmount, kScreenMode, kLanguage, kLeave };

struct OptionRow {
  int label;  // MenuLabels element of its label
  int hint;   // OptionHints element of the hint under the menu; 0: none
  int y;      // its label's and its value's line on the screen
  OptionValue value;
};

// Row r (counted from 1, as the selection counts) is kOptionRows[r - 1].
inline constexpr OptionRow kOptionRows[] = {
    {7, 1, 300, OptionValue::kMusicVolume},  // 1
    {8, 2, 340, OptionValue::kSfxVolume},    // 2
    {9, 3, 380, OptionValue::kSnowAmount},   // 3
    {10, 4, 420, OptionValue::kScreenMode},  // 4
    {11, 5, 460, OptionValue::kLanguage},    // 5
    {12, 0, 500, OptionValue::kLeave},       // 6: Back
};
inline constexpr int kOptionRowCount = sizeof kOptionRows / sizeof kOptionRows[0];
// The row that leaves the menu: the last.
inline constexpr int kOptionsBackRow = kOptionRowCount;
static_assert(kOptionRows[kOptionsBackRow - 1].value == OptionValue::kLeave,
              "the last row leaves the menu");

constexpr const OptionRow& OptionRowAt(int row) { return kOptionRows[row - 1]; }

// The room a text has on screen depends on its row: a label beside a value
// has what lies left of the value, the last row's label the whole line. The
// named texts' places must say the same, or the fit check would measure a
// label against the wrong room.
constexpr bool PlacedAs(TextEntry entry, const TextPlace& place) {
  for (const NamedText& t : kScreenTexts)
    if (t.entry == entry)
      return t.place.max_width == place.max_width && t.place.scale == place.scale;
  return false;
}
constexpr bool OptionTextsPlacedByRow() {
  for (const OptionRow& row : kOptionRows) {
    const TextEntry label = kMenuLabelEntries[row.label];
    if (!PlacedAs(label,
                  row.value == OptionValue::kLeave ? kPlaceOptionLastLabel : kPlaceOptionLabel))
      return false;
    if (row.hint != 0 && !PlacedAs(kOptionHintEntries[row.hint], kPlaceOptionHint)) return false;
  }
  return true;
}
static_assert(OptionTextsPlacedByRow(), "each option row's texts are placed as the row draws them");

}  // namespace frontend
