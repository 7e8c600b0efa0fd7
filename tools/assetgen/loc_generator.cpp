// loc_generator.cpp - the "loc" generator: writes one language file per
// language (line 1 the count, then one text per line) after checking that
// every text is printable ASCII and fits its place on screen with the fonts
// the game will measure it with.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "font_sheet.h"
#include "loc_layout.h"
#include "loc_texts.h"
#include "registry.h"

namespace {

// Rejecting codes below 32 also rules out line breaks, which would shift every later entry in a
// format of one text per line. An empty string passes here; the caller tests emptiness separately.
bool Printable(const std::string& s) {
  for (unsigned char c : s)
    if (c < 32 || c > 126) return false;
  return true;
}

bool GenerateLanguages(const std::string& res) {
  std::error_code made;
  std::filesystem::create_directories(res + "/loc", made);
  fontgen::GlyphBoxes boxes32, boxes51;
  // Both sizes are measured once, ahead of the language loop, so a failed render returns before
  // any language file is opened.
  for (int cell : {32, 51}) {
    fontgen::FontSheet sheet;
    if (!fontgen::RenderFontSheet(cell, sheet)) return false;
    (cell == 32 ? boxes32 : boxes51) = fontgen::MeasureGlyphs(sheet);
  }
  bool ok = true;
  for (const locgen::Language& lang : locgen::Languages()) {
    for (int e : locgen::UsedEntries()) {
      auto it = lang.text.find(e);
      if (it == lang.text.end() || it->second.empty()) {
        std::fprintf(stderr, "loc: %s entry %d is empty\n", lang.name.c_str(), e);
        ok = false;
      }
    }
    for (const auto& [e, text] : lang.text) {
      // A bad entry skips the width check, so only printable text with an entry number in range is
      // looked up and measured.
      if (e < 1 || e > locgen::kEntryCount || !Printable(text)) {
        std::fprintf(stderr, "loc: %s entry %d is out of range or not printable\n",
                     lang.name.c_str(), e);
        ok = false;
        continue;
      }
      const TextPlace* place = PlaceOfText(e);
      if (!place) continue;
      const auto& boxes = place->font == 51 ? boxes51 : boxes32;
      // The suffix is measured together with the text, and the cast drops the fraction after
      // scaling: 200.9 becomes 200 and still fits a place 200 wide.
      const int w =
          static_cast<int>(fontgen::TextWidth(boxes, text + place->suffix) * place->scale);
      if (w > place->max_width) {
        std::fprintf(stderr, "loc: %s entry %d \"%s\" is %d px wide, room for %d (%s)\n",
                     lang.name.c_str(), e, text.c_str(), w, place->max_width, place->where);
        ok = false;
      }
    }
    // The flag is shared by all languages: after one fault the later languages are still checked
    // and reported, but not written.
    if (!ok) continue;
    std::ofstream out(res + "/loc/" + lang.name + ".txt", std::ios::binary);
    out << locgen::kEntryCount << "\n";
    // Absent entries still take a line, so entry e stays on line e + 1, below the count.
    for (int e = 1; e <= locgen::kEntryCount; ++e) {
      auto it = lang.text.find(e);
      out << (it == lang.text.end() ? "" : it->second) << "\n";
    }
    if (!out) ok = false;
  }
  return ok;
}

}  // namespace

ASSETGEN_REGISTER("loc", GenerateLanguages);
