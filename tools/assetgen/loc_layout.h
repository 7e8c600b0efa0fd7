// loc_layout.h - where and how large each text of the language files is
// drawn, so that a tool or a test can check that every text fits its place.
// The places come with the texts' names (app/text_entries.h), which is the
// list of texts the screens draw.
#pragma once

#include <vector>

#include "app/text_entries.h"

namespace locgen {

// Entries a screen draws: these must not be empty in any language.
std::vector<int> UsedEntries();

// Number of text lines every language file holds.
constexpr int kEntryCount = LastTextEntry();

}  // namespace locgen
