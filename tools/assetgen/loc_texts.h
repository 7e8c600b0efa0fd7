// loc_texts.h - the texts of the game in each language it ships.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace locgen {

struct Language {
  std::string name;                 // the file name without ".txt"
  std::map<int, std::string> text;  // TextTable entry -> text; absent entries are empty lines
};

const std::vector<Language>& Languages();

}  // namespace locgen
