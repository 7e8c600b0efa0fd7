// loc_layout.cpp - the table of text places: font, scale and room of every
// text the screens draw, from the layouts of the menus and captions.
#include "loc_layout.h"

#include "app/language.h"
#include "frontend/option_rows.h"

namespace locgen {
namespace {

// The options menu's labels and hints, from its rows: a label starts at
// x 312 (selected: 316) and the value or the volume bar at x 542; the last
// row has no value beside it.
std::vector<TextPlace> WithOptionRows(std::vector<TextPlace> places) {
  for (const frontend::OptionRow& row : frontend::kOptionRows) {
    const int label = kMenuLabelEntries[row.label];
    if (row.value == frontend::OptionValue::kLeave) {
      places.push_back({label, label, 32, 0.95f, 600, "", "last option row"});
    } else {
      places.push_back({label, label, 32, 0.95f, 222, "", "option label left of its value"});
    }
    if (row.hint != 0) {
      const int hint = kOptionHintEntries[row.hint];
      places.push_back({hint, hint, 32, 0.75f, 960, "", "option hint, centred"});
    }
  }
  return places;
}

}  // namespace

const std::vector<TextPlace>& TextPlaces() {
  // Widths are screen pixels. Menu items pulse up to 1.6 times their size
  // when selected; captions of play do the same with the large font.
  static const std::vector<TextPlace> places = WithOptionRows({
      {1, 6, 32, 1.6f, 700, "", "main menu item, centred"},
      {60, 60, 32, 1.6f, 700, "", "main menu item, centred"},
      {7, 7, 51, 1.6f, 900, " 000", "level caption with its number, centred"},
      {11, 12, 32, 0.95f, 440, "", "screen mode value from x 542"},
      {14, 14, 32, 0.65f, 400, " 4 / 4", "instructions page line"},
      {15, 15, 32, 1.2f, 960, "", "instructions heading, centred"},
      {16, 16, 32, 0.98f, 740, "", "instructions heading from x 260"},
      {17, 17, 32, 0.75f, 700, "", "instructions body line from x 260"},
      {18, 18, 32, 0.98f, 740, "", "instructions heading from x 260"},
      {19, 19, 32, 0.75f, 700, "", "instructions body line from x 260"},
      {20, 20, 32, 0.98f, 740, "", "instructions heading from x 260"},
      {21, 21, 32, 0.75f, 700, "", "instructions body line from x 260"},
      {22, 22, 32, 0.98f, 740, "", "instructions heading from x 260"},
      {23, 23, 32, 0.75f, 700, "", "instructions body line from x 260"},
      {24, 24, 32, 0.98f, 740, "", "instructions heading from x 260"},
      {25, 25, 32, 0.75f, 700, "", "instructions body line from x 260"},
      {26, 26, 32, 0.98f, 740, "", "instructions heading from x 260"},
      {27, 27, 32, 0.75f, 700, "", "instructions body line from x 260"},
      {28, 28, 32, 0.98f, 740, "", "instructions heading from x 260"},
      {29, 29, 32, 0.75f, 700, "", "instructions body line from x 260"},
      {30, 30, 32, 0.98f, 740, "", "instructions heading from x 260"},
      {31, 32, 32, 0.75f, 700, "", "instructions body line from x 260"},
      {33, 33, 32, 0.98f, 740, "", "instructions heading from x 260"},
      {34, 34, 32, 0.75f, 700, "", "instructions body line from x 260"},
      {35, 36, 32, 0.98f, 740, "", "instructions heading from x 260"},
      {37, 37, 32, 0.75f, 700, "", "instructions body line from x 260"},
      {38, 38, 32, 0.98f, 740, "", "instructions heading from x 260"},
      {39, 39, 32, 0.75f, 700, "", "instructions body line from x 260"},
      {85, 85, 32, 0.98f, 740, "", "instructions heading from x 260"},
      {86, 86, 32, 0.75f, 700, "", "instructions body line from x 260"},
      {51, 51, 51, 1.6f, 980, "", "pause caption, centred"},
      {52, 54, 32, 0.95f, 900, "", "pause menu item, centred"},
      {55, 55, 51, 1.6f, 980, "", "level complete caption, centred"},
      {57, 57, 32, 0.95f, 960, "", "difficulty heading, centred"},
      // The easy label starts at x 284 and must end before the standard
      // label at x 672, which must end before the right edge.
      {58, 58, 32, 1.2f, 370, "", "easy set label"},
      {59, 59, 32, 1.2f, 330, "", "standard set label"},
      {87, 87, 32, 0.95f, 960, "", "note under the main menu, centred"},
      {88, 88, 51, 0.95f, 980, "", "end of demo heading, centred"},
      // The left column starts at x 140, the right one at x 580.
      {89, 95, 32, 0.95f, 425, "", "end of demo left column"},
      {96, 97, 32, 0.95f, 424, "", "end of demo right column"},
      {98, 98, 32, 0.95f, 200, "", "corner label at (4, 4)"},
      // Tutorial hints are drawn above a board cell in small print; about
      // half the board is room enough wherever the level puts them.
      {101, 110, 32, 0.65f, 520, "", "tutorial hint above a cell"},
  });
  return places;
}

const TextPlace* PlaceOf(int entry) {
  for (const TextPlace& p : TextPlaces())
    if (entry >= p.first_entry && entry <= p.last_entry) return &p;
  return nullptr;
}

std::vector<int> UsedEntries() {
  std::vector<int> used;
  for (int e = 1; e <= kEntryCount; ++e)
    if (PlaceOf(e)) used.push_back(e);
  return used;
}

}  // namespace locgen
