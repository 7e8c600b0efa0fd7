// loc_layout.h - where and how large each text of the language files is
// drawn, so that a tool or a test can check that every text fits its place.
#pragma once

#include <string>
#include <vector>

namespace locgen {

// One place on screen: the font sheet (32 or 51 pixel cells), the largest
// scale the text is drawn at (a pulsing item at the top of its pulse), the
// room it has in screen pixels, and what the screen adds after the text.
struct TextPlace {
  int first_entry;
  int last_entry;
  int font;
  float scale;
  int max_width;
  const char* suffix;
  const char* where;
};

// Every entry that the game's own screens draw, plus the tutorial hints.
const std::vector<TextPlace>& TextPlaces();

// The place of one entry, or nullptr when no screen draws it.
const TextPlace* PlaceOf(int entry);

// Entries a screen draws: these must not be empty in any language.
std::vector<int> UsedEntries();

// Number of text lines every language file holds.
constexpr int kEntryCount = 110;

}  // namespace locgen
