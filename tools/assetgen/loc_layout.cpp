// loc_layout.cpp - the text places read from the named texts of the screens.
#include "loc_layout.h"

namespace locgen {

const TextPlace* PlaceOf(int entry) {
  for (const NamedText& t : kScreenTexts)
    if (t.entry == entry) return &t.place;
  return nullptr;
}

std::vector<int> UsedEntries() {
  std::vector<int> used;
  for (const NamedText& t : kScreenTexts) used.push_back(t.entry);
  return used;
}

}  // namespace locgen
