// font_sheet.h - renders the game's two font sheets (10 x 10 cells holding
// the characters 32..126) and measures their glyphs the way the game does.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fontgen {

// One rendered sheet: RGBA pixels, 10 x 10 cells of `cell` pixels.
struct FontSheet {
  int cell = 0;
  int size = 0;                    // width and height in pixels (10 * cell)
  std::vector<std::uint8_t> rgba;  // size * size * 4, not premultiplied
};

// Path of the face the sheets are drawn from.
std::string FacePath();

// Draws a sheet with cells of `cell` pixels (32 or 51). False when the face
// cannot be opened or a glyph does not fit its cell.
bool RenderFontSheet(int cell, FontSheet& out);

// First and last ink column (alpha > 128) of every glyph 0..94, measured as
// the game measures them when it loads a sheet, with no extra spacing.
struct GlyphBoxes {
  std::array<int, 95> left{};
  std::array<int, 95> right{};
};
GlyphBoxes MeasureGlyphs(const FontSheet& sheet);

// Unscaled width of a text set with these boxes: the sum of the advances.
int TextWidth(const GlyphBoxes& boxes, const std::string& text);

// Writes RGBA pixels as a PNG with no time stamp, so the bytes repeat.
bool WriteRgbaPng(const std::string& path, int width, int height,
                  const std::vector<std::uint8_t>& rgba);

}  // namespace fontgen
