// loc_layout.cpp - the text places read from the named texts of the screens.
#include "loc_layout.h"

namespace locgen {

std::vector<int> UsedEntries() {
  std::vector<int> used;
  for (const NamedText& t : kScreenTexts) used.push_back(t.entry);
  return used;
}

}  // namespace locgen
