// colour_text.cpp - text in the named colours, and number text helpers.
#include "text/colour_text.h"

#include "platform/platform.h"
#include "text/bitmap_font.h"

namespace {

struct NamedColour {
  const char* name;
  int r, g, b;
};

// Names match exactly, case and all.
constexpr NamedColour kColours[] = {
    {"red", 255, 100, 100},   {"bright-red", 255, 200, 200}, {"yellow", 255, 255, 100},
    {"green", 100, 255, 100}, {"blue", 100, 150, 255},       {"white", 255, 255, 255},
    {"grey", 150, 150, 150},
};

}  // namespace

bool LookupColourName(const std::string& name, int& r, int& g, int& b, bool allow_bright_red) {
  for (const NamedColour& c : kColours) {
    if (name != c.name) continue;
    if (!allow_bright_red && name == "bright-red") return false;
    r = c.r;
    g = c.g;
    b = c.b;
    return true;
  }
  return false;
}

// Draws with Font32 and puts back what it changed: the font's scale and
// centring, the drawing colour (white) and the drawing scale. Alpha is the
// caller's and stays as it was; an unknown colour name keeps the current
// colour for the text.
void DrawColourText(const std::string& text, int x, int y, const std::string& colour, float scaleX,
                    float scaleY, int centred) {
  if (!Font32) return;
  if (centred != 0) Font32->SetCentered(1);
  Font32->SetScale(scaleX, scaleY);
  int r = 0, g = 0, b = 0;
  if (LookupColourName(colour, r, g, b)) SetColor(r, g, b);
  Font32->Draw(text, x, y);
  Font32->SetScale(1.0f, 1.0f);
  Font32->SetCentered(0);
  SetColor(255, 255, 255);
  SetScale(1.0f, 1.0f);
}

// The decimal text of n right-aligned in width characters with zeros in
// front; a longer number keeps only its last width digits.
std::string ZeroPad(int n, int width) {
  if (width <= 0) return "";
  std::string digits = std::to_string(n);
  std::size_t w = static_cast<std::size_t>(width);
  if (digits.size() < w) {
    digits.insert(0, w - digits.size(), ' ');
  } else {
    digits = digits.substr(digits.size() - w);
  }
  return ReplaceText(digits, " ", "0");
}

int TextToInt(const std::string& text) { return TextToIntRaw(text); }
