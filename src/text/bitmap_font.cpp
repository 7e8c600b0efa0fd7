// bitmap_font.cpp - proportional text from a 10 x 10 sheet of glyph cells.
//
// Every glyph is measured once from its pixels (Trim), so text is set by ink
// width although all cells are the same size. A line is drawn by putting
// every glyph at the same anchor point and moving only the image handle, so
// the platform's scale and rotation act on the whole line at once.
#include "text/bitmap_font.h"

#include <cstdint>
#include <vector>

TBitmapFont* Font32 = nullptr;
TBitmapFont* Font51 = nullptr;

namespace {

constexpr int kFirstChar = 32;
constexpr int kGlyphCount = 95;
constexpr const char* kFontMessage =
    "The bitmap font image you specified does not exist, or is not of a supported file format.";

// Glyph number of a character, or -1 for a character the sheet does not
// hold (anything outside space..tilde); such characters are skipped.
int GlyphOf(char c) {
  int g = static_cast<unsigned char>(c) - kFirstChar;
  return (g >= 0 && g < kGlyphCount) ? g : -1;
}

[[noreturn]] void FontFailure() {
  ShowMessage(kFontMessage);
  ExitProgram(1);
}

}  // namespace

TBitmapFont::~TBitmapFont() { FreeImage(Image); }

int TBitmapFont::GetWidth(const std::string& text) const {
  int w = 0;
  for (char c : text) {
    int g = GlyphOf(c);
    if (g < 0) continue;
    w = static_cast<int>(w + (Offset[2 * g + 1] - Offset[2 * g]) + Spacing);
  }
  return w;
}

int TBitmapFont::GetHeight() const { return ImageHeight(Image); }

void TBitmapFont::SetSpacing(float s) { Spacing = s; }

int TBitmapFont::GetSpacing() const { return static_cast<int>(Spacing); }

void TBitmapFont::SetHandle(float x, float y) {
  HandleX = x;
  HandleY = y;
}

void TBitmapFont::GetHandle(float& x, float& y) const {
  x = HandleX;
  y = HandleY;
}

void TBitmapFont::SetCentered(int flag) { Centered = flag; }

void TBitmapFont::SetAngle(float degrees) { Angle = degrees; }

float TBitmapFont::GetAngle() const { return Angle; }

void TBitmapFont::SetScale(float x, float y) {
  ScaleX = x;
  ScaleY = y;
}

void TBitmapFont::GetScale(float& x, float& y) const {
  x = ScaleX;
  y = ScaleY;
}

// Leaves the blend mode, the transform and the last glyph's handle set; the
// caller's colour and alpha apply to the text.
void TBitmapFont::Draw(const std::string& text, int x, int y) {
  SetBlend(BLEND_ALPHA);
  SetTransform(Angle, ScaleX, ScaleY);
  float saved_x = HandleX;
  float saved_y = HandleY;
  if (Centered) {
    HandleX = static_cast<float>(GetWidth(text) / 2);
    HandleY = static_cast<float>(GetHeight() / 2);
  }
  int pen = x;
  for (char c : text) {
    int g = GlyphOf(c);
    if (g < 0) continue;
    // Glyph g's first ink column lands at pen - HandleX (before scaling).
    float hx = (static_cast<float>(x) + HandleX) - static_cast<float>(pen - Offset[2 * g]);
    SetImageHandle(Image, hx, HandleY);
    DrawImage(Image, static_cast<float>(x), static_cast<float>(y), g);
    pen = static_cast<int>(pen + (Offset[2 * g + 1] - Offset[2 * g]) + Spacing);
  }
  if (Centered) {
    HandleX = saved_x;
    HandleY = saved_y;
  }
}

// Finds each glyph's first and last ink column (alpha above 128), widened by
// half the spacing on each side. A glyph without a usable edge gets the
// middle third of the cell, which gives the space its width.
void TBitmapFont::Trim() {
  for (int g = 0; g < kGlyphCount; ++g) {
    int left = CellWidth - 1;
    int right = 0;
    bool locked = LockImage(Image, g);
    if (locked) {
      for (int row = 0; row < CellHeight; ++row) {
        for (int col = 0; col < CellWidth; ++col) {
          if ((ReadPixel(col, row) >> 24) > 128) {
            if (col < left) left = col;
            break;
          }
        }
        for (int col = CellWidth - 1; col >= 0; --col) {
          if ((ReadPixel(col, row) >> 24) > 128) {
            if (col > right) right = col;
            break;
          }
        }
      }
    }
    if (right == 0) right = CellWidth - CellWidth / 3;
    if (left == CellWidth - 1) left = CellWidth / 3;
    left = static_cast<int>(left - Spacing / 2);
    right = static_cast<int>(right + Spacing / 2);
    if (right > CellWidth - 1) right = CellWidth - 1;
    if (left < 0) left = 0;
    Offset[2 * g] = left;
    Offset[2 * g + 1] = right;
    if (locked) UnlockImage(Image);
  }
}

// The sheet is read twice: once whole to learn the cell size, once as the
// 95-cell strip. A sheet that cannot be loaded, or is too small to give
// cells of at least one pixel, ends the program with the font message.
TBitmapFont* TBitmapFont::Load(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!LoadFileBytes(path, bytes)) FontFailure();
  ::Image sheet = LoadImageFromMemory(bytes);
  if (!sheet) FontFailure();
  int cell_w = ImageWidth(sheet) / 10;
  int cell_h = ImageHeight(sheet) / 10;
  FreeImage(sheet);
  if (cell_w <= 0 || cell_h <= 0) FontFailure();

  bytes.clear();
  if (!LoadFileBytes(path, bytes)) FontFailure();
  ::Image strip = LoadImageStripFromMemory(bytes, cell_w, cell_h, 0, kGlyphCount);
  if (!strip) FontFailure();

  auto* font = new TBitmapFont();
  font->Image = strip;
  font->CellWidth = cell_w;
  font->CellHeight = cell_h;
  font->ScaleX = 1.0f;
  font->ScaleY = 1.0f;
  font->Trim();
  return font;
}

void ResetFontGlobals() {
  delete Font32;
  Font32 = nullptr;
  delete Font51;
  Font51 = nullptr;
}
