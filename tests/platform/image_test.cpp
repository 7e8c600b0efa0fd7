// image_test.cpp - PNG decoding of every colour type, the colour key, strips
// and refusal of broken pictures.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/harness.h"

namespace {

using harness::EncodePng;
using harness::PngFixture;

class ImageTest : public harness::HeadlessTest {
 protected:
  // Every pixel of frame 0 of a picture loaded from memory.
  std::vector<std::uint32_t> Pixels(const std::vector<std::uint8_t>& png) {
    Image img = LoadImageFromMemory(png);
    std::vector<std::uint32_t> out;
    if (!img) return out;
    LockImage(img, 0);
    for (int y = 0; y < ImageHeight(img); ++y) {
      for (int x = 0; x < ImageWidth(img); ++x) out.push_back(ReadPixel(x, y));
    }
    UnlockImage(img);
    FreeImage(img);
    return out;
  }
};

struct ColourCase {
  const char* name;
  PngFixture picture;
  std::vector<std::uint32_t> black_key;    // with the initial (black) colour key
  std::vector<std::uint32_t> magenta_key;  // after SetColourKey(255, 0, 255)
};

// 2 x 2 pictures holding black, magenta and two other colours. Pictures with
// their own alpha (an alpha channel or tRNS) never get the key.
std::vector<ColourCase> ColourCases() {
  std::vector<ColourCase> cases;
  {
    PngFixture s{2, 2, 2, 8, false, {0, 0, 0, 255, 0, 255, 10, 20, 30, 255, 255, 255}, {}, {}};
    cases.push_back({"rgb",
                     s,
                     {0, 0xFFFF00FF, 0xFF0A141E, 0xFFFFFFFF},
                     {0xFF000000, 0, 0xFF0A141E, 0xFFFFFFFF}});
  }
  {
    PngFixture s{2,  2,     6,
                 8,  false, {0, 0, 0, 255, 255, 0, 255, 255, 10, 20, 30, 128, 255, 255, 255, 0},
                 {}, {}};
    cases.push_back({"rgba",
                     s,
                     {0xFF000000, 0xFFFF00FF, 0x800A141E, 0x00FFFFFF},
                     {0xFF000000, 0xFFFF00FF, 0x800A141E, 0x00FFFFFF}});
  }
  {
    PngFixture s{2, 2, 0, 8, false, {0, 128, 255, 64}, {}, {}};
    cases.push_back({"grey",
                     s,
                     {0, 0xFF808080, 0xFFFFFFFF, 0xFF404040},
                     {0xFF000000, 0xFF808080, 0xFFFFFFFF, 0xFF404040}});
  }
  {
    PngFixture s{2, 2, 4, 8, false, {0, 255, 200, 100, 255, 255, 64, 0}, {}, {}};
    cases.push_back({"grey+alpha",
                     s,
                     {0xFF000000, 0x64C8C8C8, 0xFFFFFFFF, 0x00404040},
                     {0xFF000000, 0x64C8C8C8, 0xFFFFFFFF, 0x00404040}});
  }
  {
    PngFixture s{2, 2, 3, 2, false, {0, 1, 2, 3}, {0, 0, 0, 255, 0, 255, 255, 0, 0, 0, 0, 255}, {}};
    cases.push_back({"palette",
                     s,
                     {0, 0xFFFF00FF, 0xFFFF0000, 0xFF0000FF},
                     {0xFF000000, 0, 0xFFFF0000, 0xFF0000FF}});
  }
  {
    PngFixture s{2,
                 2,
                 3,
                 8,
                 false,
                 {0, 1, 2, 3},
                 {0, 0, 0, 255, 0, 255, 255, 0, 0, 0, 0, 255},
                 {255, 255, 128}};
    cases.push_back({"palette+tRNS",
                     s,
                     {0xFF000000, 0xFFFF00FF, 0x80FF0000, 0xFF0000FF},
                     {0xFF000000, 0xFFFF00FF, 0x80FF0000, 0xFF0000FF}});
  }
  {
    // tRNS in an RGB picture marks one exact colour (here magenta) as clear.
    PngFixture s{2,     2,
                 2,     8,
                 false, {0, 0, 0, 255, 0, 255, 10, 20, 30, 255, 255, 255},
                 {},    {0, 255, 0, 0, 0, 255}};
    cases.push_back({"rgb+tRNS",
                     s,
                     {0xFF000000, 0x00FF00FF, 0xFF0A141E, 0xFFFFFFFF},
                     {0xFF000000, 0x00FF00FF, 0xFF0A141E, 0xFFFFFFFF}});
  }
  {
    PngFixture s{
        2,  2,     2,
        16, false, {0, 0, 0, 0xFFFF, 0, 0xFFFF, 0x8080, 0x4040, 0x2020, 0xFFFF, 0xFFFF, 0xFFFF},
        {}, {}};
    cases.push_back({"rgb16",
                     s,
                     {0, 0xFFFF00FF, 0xFF804020, 0xFFFFFFFF},
                     {0xFF000000, 0, 0xFF804020, 0xFFFFFFFF}});
  }
  {
    PngFixture s{2, 2, 2, 8, true, {0, 0, 0, 255, 0, 255, 10, 20, 30, 255, 255, 255}, {}, {}};
    cases.push_back({"rgb interlaced",
                     s,
                     {0, 0xFFFF00FF, 0xFF0A141E, 0xFFFFFFFF},
                     {0xFF000000, 0, 0xFF0A141E, 0xFFFFFFFF}});
  }
  return cases;
}

TEST_F(ImageTest, EveryColourTypeDecodesToArgbWithTheKeyOnlyWithoutAlpha) {
  for (const ColourCase& c : ColourCases()) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> png = EncodePng(c.picture);
    SetColourKey(0, 0, 0);
    EXPECT_EQ(Pixels(png), c.black_key);
    SetColourKey(255, 0, 255);
    EXPECT_EQ(Pixels(png), c.magenta_key);
  }
}

TEST_F(ImageTest, InterlacedPictureMatchesTheSameNonInterlacedOne) {
  // 9 x 9 touches every Adam7 pass, partial ones included.
  PngFixture s;
  s.width = s.height = 9;
  s.colour_type = 2;
  for (int i = 0; i < 81; ++i) {
    s.samples.insert(s.samples.end(), {std::uint32_t(i * 3), std::uint32_t(255 - i), 7});
  }
  std::vector<std::uint32_t> plain = Pixels(EncodePng(s));
  s.interlaced = true;
  ASSERT_EQ(plain.size(), 81u);
  EXPECT_EQ(Pixels(EncodePng(s)), plain);
}

TEST_F(ImageTest, TheKeyStartsBlackAndOnlyMaskedLoadsUseIt) {
  PngFixture s{1, 1, 2, 8, false, {0, 0, 0}, {}, {}};
  // No key set yet: black is already the key.
  Image keyed = LoadImageFromMemory(EncodePng(s));
  ASSERT_NE(keyed, nullptr);
  LockImage(keyed, 0);
  EXPECT_EQ(ReadPixel(0, 0), 0u);
  Image img = LoadImageFromMemory(EncodePng(s), IMAGE_FILTERED);
  ASSERT_NE(img, nullptr);
  LockImage(img, 0);
  EXPECT_EQ(ReadPixel(0, 0), 0xFF000000u);
}

TEST_F(ImageTest, BrokenOrOversizedPicturesGiveNoImage) {
  PngFixture good{4, 4, 2, 8, false, std::vector<std::uint32_t>(48, 90), {}, {}};
  std::vector<std::uint8_t> png = EncodePng(good);
  ASSERT_NE(LoadImageFromMemory(png), nullptr);

  std::vector<std::uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
  std::vector<std::uint8_t> corrupt = png;
  corrupt[png.size() - 20] ^= 0x5A;  // inside the IDAT data: the CRC no longer matches
  std::vector<std::uint8_t> not_png = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
  // A header that claims 9000 x 1 with almost no data: refused before any allocation.
  PngFixture wide{9000, 1, 0, 1, false, std::vector<std::uint32_t>(9000, 0), {}, {}};
  PngFixture tall{1, 4097, 0, 1, false, std::vector<std::uint32_t>(4097, 0), {}, {}};
  for (const auto& bytes : {truncated, corrupt, not_png, EncodePng(wide), EncodePng(tall),
                            std::vector<std::uint8_t>{}}) {
    EXPECT_EQ(LoadImageFromMemory(bytes), nullptr);
  }
  PngFixture edge{4096, 1, 0, 1, false, std::vector<std::uint32_t>(4096, 1), {}, {}};
  Image at_limit = LoadImageFromMemory(EncodePng(edge));
  ASSERT_NE(at_limit, nullptr);
  EXPECT_EQ(ImageWidth(at_limit), 4096);

  EXPECT_EQ(LoadImage("gfx\\no_such_picture.png"), nullptr);
  // Empty handles are harmless everywhere.
  DrawImage(nullptr, 0, 0);
  EXPECT_EQ(ImageWidth(nullptr), 0);
  EXPECT_EQ(ImageFrames(nullptr), 0);
  EXPECT_FALSE(LockImage(nullptr));
  FreeImage(nullptr);
}

// Inserts a chunk right after IHDR (signature 8 bytes + IHDR 25 bytes). The
// CRC is left as zeros: side chunks are dropped before decoding anyway.
std::vector<std::uint8_t> WithChunkAfterHeader(std::vector<std::uint8_t> png, const char* type,
                                               std::uint32_t claimed_length,
                                               const std::vector<std::uint8_t>& body) {
  std::vector<std::uint8_t> chunk = {
      std::uint8_t(claimed_length >> 24), std::uint8_t(claimed_length >> 16),
      std::uint8_t(claimed_length >> 8), std::uint8_t(claimed_length)};
  chunk.insert(chunk.end(), type, type + 4);
  chunk.insert(chunk.end(), body.begin(), body.end());
  chunk.insert(chunk.end(), 4, 0);
  png.insert(png.begin() + 33, chunk.begin(), chunk.end());
  return png;
}

TEST_F(ImageTest, SideChunksAreIgnoredAndOverlongChunksRefused) {
  PngFixture good{4, 4, 2, 8, false, std::vector<std::uint32_t>(48, 90), {}, {}};
  std::vector<std::uint8_t> png = EncodePng(good);
  // A text chunk does not stop the picture from loading.
  std::vector<std::uint8_t> text = {'T', 'i', 't', 'l', 'e', 0, 'x'};
  Image with_text = LoadImageFromMemory(WithChunkAfterHeader(png, "tEXt", 7, text));
  ASSERT_NE(with_text, nullptr);
  EXPECT_EQ(ImageWidth(with_text), 4);
  FreeImage(with_text);
  // A compressed text chunk that claims 1.4 GB in a file of a few hundred
  // bytes: refused before the decoder allocates what the chunk claims.
  EXPECT_EQ(LoadImageFromMemory(WithChunkAfterHeader(png, "zTXt", 0x5445FF00u, {1, 2, 3})),
            nullptr);
}

TEST_F(ImageTest, StripCellsRunAcrossThenDownAndStopAtTheSheet) {
  // A 6 x 4 sheet of 2 x 2 cells, numbered 0..5 in its red channel.
  PngFixture s;
  s.width = 6;
  s.height = 4;
  s.colour_type = 6;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      std::uint32_t cell = static_cast<std::uint32_t>((y / 2) * 3 + x / 2);
      s.samples.insert(s.samples.end(), {cell * 40, 0, 0, 255});
    }
  }
  std::vector<std::uint8_t> png = EncodePng(s);
  struct Case {
    int first, count, frames, first_red;
  } cases[] = {{0, 6, 6, 0}, {1, 4, 4, 40}, {2, 10, 4, 80}, {5, 1, 1, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    Image img = LoadImageStripFromMemory(png, 2, 2, c.first, c.count);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(ImageFrames(img), c.frames);
    EXPECT_EQ(ImageWidth(img), 2);
    EXPECT_EQ(ImageHeight(img), 2);
    LockImage(img, 0);
    EXPECT_EQ(ReadPixel(1, 1), 0xFF000000u | std::uint32_t(c.first_red) << 16);
    LockImage(img, c.frames - 1);
    EXPECT_EQ(ReadPixel(0, 0) >> 16 & 255, std::uint32_t(c.first_red + (c.frames - 1) * 40));
    EXPECT_EQ(ReadPixel(2, 0), 0u);  // outside the cell
    FreeImage(img);
  }
  EXPECT_EQ(LoadImageStripFromMemory(png, 2, 2, 6, 1), nullptr);  // no cell left
  EXPECT_EQ(LoadImageStripFromMemory(png, 7, 2, 0, 1), nullptr);  // cell wider than the sheet
  EXPECT_EQ(LoadImageStripFromMemory(png, 0, 2, 0, 1), nullptr);
  EXPECT_EQ(LoadImageStripFromMemory(png, 2, 2, -1, 1), nullptr);
}

TEST_F(ImageTest, FilesAndEmbeddedNamesLoadAlike) {
  PngFixture s{3, 2, 6, 8, false, std::vector<std::uint32_t>(24, 200), {}, {}};
  static std::vector<std::uint8_t> embedded;
  embedded = EncodePng(s);
  harness::WriteFile("pics/a.png", embedded);
  RegisterEmbedded("res\\inc\\test_pic.png", embedded.data(), embedded.size());
  for (const char* name : {"pics\\a.png", "pics/a.png", "res\\inc\\test_pic.png"}) {
    SCOPED_TRACE(name);
    Image img = LoadImage(name);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(ImageWidth(img), 3);
    EXPECT_EQ(ImageHeight(img), 2);
  }
  Image strip = LoadImageStrip("res\\inc\\test_pic.png", 1, 2, 0, 3);
  EXPECT_EQ(ImageFrames(strip), 3);
}

TEST_F(ImageTest, HandlesStartTopLeftAndCentre) {
  PngFixture s{5, 4, 0, 8, false, std::vector<std::uint32_t>(20, 9), {}, {}};
  Image img = LoadImageFromMemory(EncodePng(s));
  ASSERT_NE(img, nullptr);
  // Drawn at (10, 10) with the default handle the top-left pixel lands on (10, 10).
  ClearScreen();
  DrawImage(img, 10, 10);
  CentreImageHandle(img);
  DrawImage(img, 100, 100);  // centre (2.5, 2) on (100, 100): about 97.5..102.5 x 98..102
  PresentFrame();
  EXPECT_EQ(headless::FramePixel(10, 10), 0xFF090909u);
  EXPECT_EQ(headless::FramePixel(14, 13), 0xFF090909u);
  EXPECT_EQ(headless::FramePixel(9, 10), 0xFF000000u);
  EXPECT_EQ(headless::FramePixel(15, 10), 0xFF000000u);
  for (auto [x, y] : {std::pair{98, 98}, {101, 101}, {100, 100}}) {
    EXPECT_EQ(headless::FramePixel(x, y), 0xFF090909u) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{96, 100}, {103, 100}, {100, 97}, {100, 102}}) {
    EXPECT_EQ(headless::FramePixel(x, y), 0xFF000000u) << x << "," << y;
  }
}

TEST_F(ImageTest, AStripIsCentredOnOneCellNotOnTheSheet) {
  // Two 4 x 2 cells side by side; the centre of a cell is (2, 1).
  PngFixture s{8, 2, 0, 8, false, std::vector<std::uint32_t>(16, 9), {}, {}};
  Image strip = LoadImageStripFromMemory(EncodePng(s), 4, 2, 0, 2);
  ASSERT_EQ(ImageFrames(strip), 2);
  CentreImageHandle(strip);
  ClearScreen();
  DrawImage(strip, 200, 200, 1);  // covers 198..201 x 199..200
  PresentFrame();
  EXPECT_EQ(headless::FramePixel(198, 199), 0xFF090909u);
  EXPECT_EQ(headless::FramePixel(201, 200), 0xFF090909u);
  EXPECT_EQ(headless::FramePixel(197, 200), 0xFF000000u);
  EXPECT_EQ(headless::FramePixel(202, 200), 0xFF000000u);
}

}  // namespace
