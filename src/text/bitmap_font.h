// bitmap_font.h - proportional text from a 10 x 10 sheet of glyph cells.
#pragma once

#include <string>

#include "platform/platform.h"

class TBitmapFont {
 public:
  ::Image Image = nullptr;  // glyph strip, frame g = character 32 + g
  int Offset[190] = {};     // 2g first ink column, 2g+1 last ink column
  float Spacing = 0.0f;
  int CellWidth = 0;
  int CellHeight = 0;
  float HandleX = 0.0f;
  float HandleY = 0.0f;
  float Angle = 0.0f;
  float ScaleX = 0.0f;
  float ScaleY = 0.0f;
  int Centered = 0;

  TBitmapFont() = default;
  ~TBitmapFont();
  TBitmapFont(const TBitmapFont&) = delete;
  TBitmapFont& operator=(const TBitmapFont&) = delete;

  int GetWidth(const std::string& text) const;
  int GetHeight() const;
  void SetSpacing(float s);
  int GetSpacing() const;
  void SetHandle(float x, float y);
  void GetHandle(float& x, float& y) const;
  void SetCentered(int flag);
  void SetAngle(float degrees);
  float GetAngle() const;
  void SetScale(float x, float y);
  void GetScale(float& x, float& y) const;
  void Draw(const std::string& text, int x, int y);
  void Trim();

  // Builds a font from a sheet; shows the font message and ends the program
  // when the sheet cannot be loaded.
  static TBitmapFont* Load(const std::string& path);
};

extern TBitmapFont* Font32;
extern TBitmapFont* Font51;
void ResetFontGlobals();  // deletes the two fonts
