// gfx_draw.h - shared drawing kit of the picture generators: colours, a
// seeded random generator, cairo canvases, the rounded title font and a PNG
// writer that gives the same bytes on every run.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gfx {

// Palette of the game (hex RGB).
namespace pal {
constexpr std::uint32_t kSkyDeep = 0x0b1f3a, kSkyMid = 0x1c3760, kSkyLow = 0x2a4d7a;
constexpr std::uint32_t kAuroraGreen = 0x5fe3c0, kAuroraViolet = 0x8a7bff;
constexpr std::uint32_t kSnow = 0xf4f8ff, kSnowShade = 0xb8cce8, kSnowDeep = 0x8aa3c8;
constexpr std::uint32_t kIce1 = 0xc9f1ff, kIce2 = 0x9fe3ff, kIce3 = 0x5cc3ea, kIceEdge = 0x2f86b8;
constexpr std::uint32_t kStone = 0x6b7b93, kStoneDark = 0x48566b, kStoneLine = 0x232c3d;
constexpr std::uint32_t kWood = 0xa46a43, kWoodMid = 0x8a5a3b, kWoodDark = 0x5e3b26;
constexpr std::uint32_t kPine = 0x2e6b4f, kPineDark = 0x1f4a37;
constexpr std::uint32_t kLamp = 0xffb347, kWindow = 0xffd86b, kScarf = 0xd8383a, kBerry = 0xb02a3a;
constexpr std::uint32_t kOutline = 0x1a2438;
}  // namespace pal

// Small deterministic generator (splitmix64), so noise never depends on
// the C library or the clock.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  double Uniform();                    // [0, 1)
  double Range(double lo, double hi);  // [lo, hi)
  int Int(int lo, int hi);             // lo..hi inclusive

 private:
  std::uint64_t state_;
};

struct Rgb {
  double r, g, b;
};
Rgb Hex(std::uint32_t hex);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb MixHex(std::uint32_t a, std::uint32_t b, double t);
void SetHex(cairo_t* cr, std::uint32_t hex, double alpha = 1.0);
void SetRgb(cairo_t* cr, Rgb c, double alpha = 1.0);
void AddStop(cairo_pattern_t* p, double at, std::uint32_t hex, double alpha = 1.0);

// A transparent ARGB canvas; Canvas owns its surface and context.
class Canvas {
 public:
  Canvas(int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return w_; }
  int height() const { return h_; }

 private:
  int w_, h_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Paths.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Fills the current path with `fill`, then strokes it with the sprite
// outline colour. The path is consumed.
void FillOutlined(cairo_t* cr, std::uint32_t fill, double outline = 1.5);
void FillOutlinedPattern(cairo_t* cr, cairo_pattern_t* fill, double outline = 1.5);
// Soft radial glow (warm light, lamp halos).
void Glow(cairo_t* cr, double cx, double cy, double r, std::uint32_t hex, double alpha);
// A six-armed snowflake of radius r at (cx, cy), stroked in the current source.
void Snowflake(cairo_t* cr, double cx, double cy, double r, double width);

// Text in the game's rounded face (Comfortaa Bold). TextPath adds the glyph
// outlines of `text` with its left end of the baseline at (x, y).
void TextPath(cairo_t* cr, const std::string& text, double size, double x, double y);
double TextWidth(cairo_t* cr, const std::string& text, double size);
// Centred on x, baseline at y.
void TextPathCentred(cairo_t* cr, const std::string& text, double size, double x, double y);

// Output.
enum class PngKind {
  kRgba,      // 8-bit RGBA
  kRgb,       // 8-bit RGB of an opaque picture (alpha dropped)
  kRgbKeyed,  // 8-bit RGB, transparent pixels become pure magenta
};
// Writes a canvas (or part of a surface) as PNG without any time stamp.
// Creates the folders on the way. Returns false when it cannot write.
bool WritePng(cairo_surface_t* surface, const std::string& path, PngKind kind = PngKind::kRgba);
bool WritePng(const Canvas& canvas, const std::string& path, PngKind kind = PngKind::kRgba);

// The pictures written so far whose drawing laid out glyphs of the face
// (TextPath) since the picture before them was written, in writing order:
// the record of which pictures hold words.
const std::vector<std::string>& PicturesWithGlyphs();

// Path of a file under the result folder: Out(res, "gfx", "tiles.png").
std::string Out(const std::string& res, const std::string& folder, const std::string& file);

}  // namespace gfx
