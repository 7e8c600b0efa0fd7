// font_generator.cpp - the "fonts" generator: writes fonts/32px.png and
// fonts/51px.png and puts the face's licence beside them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "font_sheet.h"
#include "registry.h"

namespace {

bool CopyFile(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  std::ofstream out(to, std::ios::binary);
  out << text.str();
  return static_cast<bool>(out);
}

bool GenerateFonts(const std::string& res) {
  std::error_code made;
  std::filesystem::create_directories(res + "/fonts", made);
  for (int cell : {32, 51}) {
    fontgen::FontSheet sheet;
    if (!fontgen::RenderFontSheet(cell, sheet)) {
      std::fprintf(stderr, "fonts: could not draw the %d px sheet\n", cell);
      return false;
    }
    const std::string path = res + "/fonts/" + std::to_string(cell) + "px.png";
    if (!fontgen::WriteRgbaPng(path, sheet.size, sheet.size, sheet.rgba)) {
      std::fprintf(stderr, "fonts: could not write %s\n", path.c_str());
      return false;
    }
  }
  // The face is under the SIL Open Font License, which travels with it.
  if (!CopyFile("/usr/share/doc/fonts-comfortaa/copyright", res + "/fonts/LICENSE-Comfortaa.txt")) {
    std::fprintf(stderr, "fonts: could not copy the Comfortaa licence\n");
    return false;
  }
  return true;
}

}  // namespace

ASSETGEN_REGISTER("fonts", GenerateFonts);
