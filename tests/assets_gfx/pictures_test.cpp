// pictures_test.cpp - every picture the game loads is in res/ at its size,
// cell size, frame count and format, and the strips hold what the board,
// the hero and the effects rely on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/tiles.h"
#include "platform/platform.h"
#include "support/harness.h"

namespace {

struct Header {
  int width = 0, height = 0, colour_type = -1;
};

// Size and colour type straight from the PNG's IHDR chunk.
Header ReadHeader(const std::string& path) {
  std::vector<std::uint8_t> b = harness::ReadFileBytes(path);
  Header h;
  if (b.size() < 26) return h;
  auto be32 = [&](int at) {
    return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
  };
  h.width = be32(16);
  h.height = be32(20);
  h.colour_type = b[25];
  return h;
}

std::uint32_t Alpha(std::uint32_t argb) { return argb >> 24; }
int Channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 255); }

class PicturesTest : public harness::HeadlessTest {
 protected:
  void SetUp() override {
    harness::HeadlessTest::SetUp();
    // As the game does before it loads anything but the two logos.
    SetColourKey(255, 0, 255);
  }

  // All pixels of one frame, row by row.
  static std::vector<std::uint32_t> Frame(Image img, int frame) {
    std::vector<std::uint32_t> px;
    if (!LockImage(img, frame)) return px;
    for (int y = 0; y < ImageHeight(img); ++y)
      for (int x = 0; x < ImageWidth(img); ++x) px.push_back(ReadPixel(x, y));
    UnlockImage(img);
    return px;
  }

  static int OpaqueCount(const std::vector<std::uint32_t>& px) {
    int n = 0;
    for (std::uint32_t p : px) n += Alpha(p) > 0;
    return n;
  }
};

struct PictureCase {
  const char* path;
  int width, height;  // exact size, or the least size when at_least
  bool at_least;
  int colour_type;  // -1: any
};

TEST_F(PicturesTest, SinglePicturesHaveTheirSizeAndFormat) {
  const PictureCase cases[] = {
      {"res/gfx/loadbar.png", 523, 50, true, -1},
      {"res/gfx/titleback_y.png", 1024, 1536, false, -1},
      {"res/gfx/gameframeA.png", 1024, 768, false, 6},
      {"res/gfx/gm_ball0.png", 80, 80, true, 6},
      {"res/gfx/block.png", 48, 48, false, 6},
      {"res/gfx/sack.png", 48, 48, false, 6},
      {"res/gfx/logo011.png", 500, 200, true, 6},
      {"res/gfx/creditframe.png", 1024, 768, false, 6},
      {"res/gfx/tut_arrow.png", 32, 24, true, 6},
      {"res/gfx/area01_back.png", 1280, 960, true, -1},
      {"res/gfx/area02_back.png", 1280, 960, true, -1},
      {"res/gfx/area03_back.png", 1280, 960, true, -1},
      {"res/gfx/area04_back.png", 1280, 960, true, -1},
      {"res/gfx/area05_back.png", 1280, 960, true, -1},
      {"res/inc/vornlogo.png", 1024, 768, false, 6},
      {"res/inc/kelmarlogo.png", 1024, 768, false, 6},
      {"res/inc/demo001.png", 801, 200, false, 2},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.path);
    Image img = LoadImage(c.path);
    ASSERT_NE(img, nullptr);
    if (c.at_least) {
      EXPECT_GE(ImageWidth(img), c.width);
      EXPECT_GE(ImageHeight(img), c.height);
    } else {
      EXPECT_EQ(ImageWidth(img), c.width);
      EXPECT_EQ(ImageHeight(img), c.height);
    }
    if (c.colour_type >= 0) {
      EXPECT_EQ(ReadHeader(c.path).colour_type, c.colour_type);
    }
    FreeImage(img);
  }
  // The logo is 500 wide; the instruction pictures fit left of the text.
  Image logo = LoadImage("res/gfx/logo011.png");
  EXPECT_EQ(ImageWidth(logo), 500);
  EXPECT_LE(ImageHeight(logo), 260);
  for (int i = 1; i <= 12; ++i) {
    char path[40];
    std::snprintf(path, sizeof path, "res/gfx/inst_%03d.png", i);
    SCOPED_TRACE(path);
    Image img = LoadImage(path);
    ASSERT_NE(img, nullptr);
    EXPECT_LE(64 + ImageWidth(img), 260);
    EXPECT_LE(ImageHeight(img), 160);
    EXPECT_GT(OpaqueCount(Frame(img, 0)), ImageWidth(img) * ImageHeight(img) / 2);
  }
}

TEST_F(PicturesTest, DesktopIconsComeInEveryThemeSize) {
  for (int size : {16, 32, 48, 64, 128, 256}) {
    std::string path = "res/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                       "/apps/frostwick.png";
    SCOPED_TRACE(path);
    Header h = ReadHeader(path);
    EXPECT_EQ(h.width, size);
    EXPECT_EQ(h.height, size);
    EXPECT_EQ(h.colour_type, 6);
  }
}

struct StripCase {
  const char* path;
  int cell_w, cell_h, frames;
};

TEST_F(PicturesTest, StripsHoldTheirCellsAndNoneIsBlank) {
  const StripCase cases[] = {
      {"res/gfx/tiles.png", 48, 48, TileStripCells},
      {"res/gfx/player.png", 48, 48, 30},
      {"res/gfx/flakes.png", 13, 13, 2},
      {"res/gfx/particles.png", 16, 16, 2},
      {"res/gfx/titlelights.png", 572, 165, 2},
      {"res/gfx/titlelight2.png", 31, 32, 5},
      {"res/gfx/diffi.png", 240, 240, 4},
  };
  for (const StripCase& c : cases) {
    SCOPED_TRACE(c.path);
    Header h = ReadHeader(c.path);
    // Whole cells only, and enough of them.
    EXPECT_EQ(h.width % c.cell_w, 0);
    EXPECT_EQ(h.height % c.cell_h, 0);
    EXPECT_GE((h.width / c.cell_w) * (h.height / c.cell_h), c.frames);
    Image img = LoadImageStrip(c.path, c.cell_w, c.cell_h, 0, c.frames);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(ImageFrames(img), c.frames);
    EXPECT_EQ(ImageWidth(img), c.cell_w);
    EXPECT_EQ(ImageHeight(img), c.cell_h);
    for (int f = 0; f < c.frames; ++f) {
      bool invisible_wall =
          std::string(c.path) == "res/gfx/tiles.png" && f == TileStripCell(TileInvisibleWall);
      int opaque = OpaqueCount(Frame(img, f));
      if (invisible_wall) {
        EXPECT_EQ(opaque, 0) << "tile 97 must stay empty";
      } else {
        EXPECT_GT(opaque, 0) << "frame " << f << " is blank";
      }
    }
    FreeImage(img);
  }
}

TEST_F(PicturesTest, DemoBannerIsSeeThroughOnlyWhereItIsMagenta) {
  Image img = LoadImage("res/inc/demo001.png");
  ASSERT_NE(img, nullptr);
  std::vector<std::uint32_t> px = Frame(img, 0);
  ASSERT_EQ(px.size(), 801u * 200u);
  // Its corners are outside the banner; its middle is the banner itself.
  EXPECT_EQ(Alpha(px[0]), 0u);
  EXPECT_EQ(Alpha(px[800]), 0u);
  EXPECT_EQ(Alpha(px[199 * 801]), 0u);
  EXPECT_EQ(Alpha(px[100 * 801 + 400]), 255u);
  int clear = 0;
  for (std::uint32_t p : px) clear += Alpha(p) == 0;
  EXPECT_GT(clear, 801 * 200 / 20);
  EXPECT_LT(clear, 801 * 200 / 2);
}

TEST_F(PicturesTest, ParticlesAndFlakesAreWhiteSoTheyCanBeTinted) {
  const StripCase cases[] = {{"res/gfx/particles.png", 16, 16, 2},
                             {"res/gfx/flakes.png", 13, 13, 2}};
  for (const StripCase& c : cases) {
    SCOPED_TRACE(c.path);
    Image img = LoadImageStrip(c.path, c.cell_w, c.cell_h, 0, c.frames);
    ASSERT_NE(img, nullptr);
    for (int f = 0; f < 2; ++f)
      for (std::uint32_t p : Frame(img, f)) {
        if (Alpha(p) == 0) continue;
        ASSERT_EQ(p & 0xFFFFFF, 0xFFFFFFu) << "frame " << f;
      }
    FreeImage(img);
  }
}

TEST_F(PicturesTest, GameFrameLeavesTheBoardClear) {
  Image img = LoadImage("res/gfx/gameframeA.png");
  ASSERT_NE(img, nullptr);
  std::vector<std::uint32_t> px = Frame(img, 0);
  ASSERT_EQ(px.size(), 1024u * 768u);
  auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * 1024 + x]; };
  // Along the middle rows the border is at most 8 px on each side.
  for (int y = 100; y < 668; y += 7) {
    for (int x = 8; x < 1016; ++x) ASSERT_EQ(Alpha(at(x, y)), 0u) << x << "," << y;
    EXPECT_EQ(Alpha(at(3, y)), 255u);
    EXPECT_EQ(Alpha(at(1020, y)), 255u);
  }
  // Most of the board area above the deadly bottom row is clear, corners
  // included.
  int covered = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 8; x < 1016; ++x) covered += Alpha(at(x, y)) > 0;
  EXPECT_LT(covered, 1008 * 720 / 100);
}

TEST_F(PicturesTest, GameFrameMarksTheBottomRowOnlyAlongItsEdge) {
  Image img = LoadImage("res/gfx/gameframeA.png");
  ASSERT_NE(img, nullptr);
  std::vector<std::uint32_t> px = Frame(img, 0);
  ASSERT_EQ(px.size(), 1024u * 768u);
  auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * 1024 + x]; };
  // Away from the corner ornaments the bottom row is left clear down to the
  // warning band along its bottom edge, so its floor and any block placed
  // there show as brightly as in the rows above; the band itself is opaque.
  for (int x = 60; x < 900; x += 5) {
    for (int y = 700; y < 759; ++y) ASSERT_EQ(Alpha(at(x, y)), 0u) << x << "," << y;
    EXPECT_EQ(Alpha(at(x, 760)), 255u) << x;
  }
  // Along the bottom edge run warning stripes: red and dark alternate
  // every few pixels along the whole board.
  int changes = 0;
  bool was_red = false;
  for (int x = 60; x < 900; ++x) {
    std::uint32_t p = at(x, 764);
    ASSERT_EQ(Alpha(p), 255u) << x;
    bool red = Channel(p, 16) > 150 && Channel(p, 8) < 100;
    if (x > 60 && red != was_red) ++changes;
    was_red = red;
  }
  EXPECT_GE(changes, 2 * (840 / 16) - 2);
}

// The frame's ornaments stand on its side columns as mirror images of one
// another: the two top ones across the screen, the top and bottom left ones
// across its middle (the ball takes the bottom right corner), each wholly
// inside the picture and the top left one level with the top right one.
TEST_F(PicturesTest, GameFrameOrnamentsMirrorOneAnother) {
  Image img = LoadImage("res/gfx/gameframeA.png");
  ASSERT_NE(img, nullptr);
  std::vector<std::uint32_t> px = Frame(img, 0);
  ASSERT_EQ(px.size(), 1024u * 768u);
  auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * 1024 + x]; };
  // Alike as they show on the board: the colours weighted by their opacity,
  // so the noise in the colour of a nearly clear pixel does not count, and
  // within the few levels the rasteriser's smoothing of mirrored edges moves.
  auto near = [](std::uint32_t a, std::uint32_t b) {
    const int alpha_a = static_cast<int>(Alpha(a)), alpha_b = static_cast<int>(Alpha(b));
    if (std::abs(alpha_a - alpha_b) > 40) return false;
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(Channel(a, shift) * alpha_a - Channel(b, shift) * alpha_b) > 40 * 255)
        return false;
    return true;
  };
  // Beside the columns (whose own shading runs one way on both sides), over
  // the rows of the ornaments, clear of the warning band and the snow drift
  // at the bottom.
  int ornament = 0;
  for (int y = 24; y < 120; ++y)
    for (int x = 9; x < 48; ++x) {
      ASSERT_TRUE(near(at(x, y), at(1023 - x, y))) << "top, " << x << "," << y;
      ASSERT_TRUE(near(at(x, y), at(x, 767 - y))) << "left, " << x << "," << y;
      ornament += Alpha(at(x, y)) > 0;
    }
  EXPECT_GT(ornament, 100) << "no ornament beside the top left corner";
}

TEST_F(PicturesTest, BallIsLightAndEvenWhereTheCounterDigitsSit) {
  Image img = LoadImage("res/gfx/gm_ball0.png");
  ASSERT_NE(img, nullptr);
  // The digits are drawn from (943, 692) with the ball at (920, 648): the
  // middle of the three digits lands on these pixels of the ball.
  ASSERT_TRUE(LockImage(img, 0));
  for (int y = 50; y < 88; y += 2)
    for (int x = 30; x < 94; x += 2) {
      std::uint32_t p = ReadPixel(x, y);
      int lum = (Channel(p, 16) * 3 + Channel(p, 8) * 6 + Channel(p, 0)) / 10;
      ASSERT_EQ(Alpha(p), 255u) << x << "," << y;
      ASSERT_GT(lum, 170) << x << "," << y;
    }
  UnlockImage(img);
  FreeImage(img);
}

TEST_F(PicturesTest, SharedPicturesMatchTheirCopies) {
  Image tiles = LoadImageStrip("res/gfx/tiles.png", 48, 48, 0, TileStripCells);
  Image player = LoadImageStrip("res/gfx/player.png", 48, 48, 0, 30);
  Image block = LoadImage("res/gfx/block.png");
  Image sack = LoadImage("res/gfx/sack.png");
  ASSERT_TRUE(tiles && player && block && sack);
  EXPECT_EQ(Frame(block, 0), Frame(tiles, TileStripCell(TileBlock))) << "block.png and tile 100";
  EXPECT_EQ(Frame(sack, 0), Frame(tiles, TileStripCell(TileSack))) << "sack.png and tile 112";
  // The spare hero cells repeat the standing hero, so nothing shows blank.
  for (int f = 19; f < 30; ++f) EXPECT_EQ(Frame(player, f), Frame(player, 12)) << f;
}

TEST_F(PicturesTest, AnimationFramesDifferFromOneAnother) {
  Image tiles = LoadImageStrip("res/gfx/tiles.png", 48, 48, 0, TileStripCells);
  Image player = LoadImageStrip("res/gfx/player.png", 48, 48, 0, 30);
  Image lights = LoadImageStrip("res/gfx/titlelights.png", 572, 165, 0, 2);
  Image lamp = LoadImageStrip("res/gfx/titlelight2.png", 31, 32, 0, 5);
  Image sets = LoadImageStrip("res/gfx/diffi.png", 240, 240, 0, 4);
  ASSERT_TRUE(tiles && player && lights && lamp && sets);
  struct Run {
    Image img;
    int first, last;  // frames, inclusive
    const char* what;
  };
  const Run runs[] = {
      {tiles, 50, 53, "ice and its cracks"},
      {tiles, 90, 95, "snowman"},
      {tiles, 97, 98, "tree"},
      {tiles, 100, 106, "exit opening"},
      {player, 0, 5, "walk right"},
      {player, 6, 11, "walk left"},
      {player, 12, 18, "standing, looking, falling"},
      {lights, 0, 1, "title lights"},
      {lamp, 0, 4, "title lamp"},
      {sets, 0, 3, "level sets"},
  };
  for (const Run& r : runs)
    for (int a = r.first; a <= r.last; ++a)
      for (int b = a + 1; b <= r.last; ++b)
        EXPECT_NE(Frame(r.img, a), Frame(r.img, b)) << r.what << ": " << a << " and " << b;
}

int Luminance(std::uint32_t p) {
  return (Channel(p, 16) * 3 + Channel(p, 8) * 6 + Channel(p, 0)) / 10;
}

TEST_F(PicturesTest, ChosenLevelSetIsBrighterThanTheOtherOne) {
  Image sets = LoadImageStrip("res/gfx/diffi.png", 240, 240, 0, 4);
  ASSERT_NE(sets, nullptr);
  auto brightness = [&](int frame) {
    double sum = 0;
    for (std::uint32_t p : Frame(sets, frame))
      sum += Alpha(p) / 255.0 * (Channel(p, 16) + Channel(p, 8) + Channel(p, 0));
    return sum;
  };
  // frames: easy not chosen, chosen, standard not chosen, chosen
  EXPECT_GT(brightness(1), brightness(0) * 1.15);
  EXPECT_GT(brightness(3), brightness(2) * 1.15);
}

// The middle of one edge line of a 48 x 48 tile (0 top, 1 right, 2 bottom,
// 3 left), clear of the rounded corners and the snow cap.
std::vector<std::uint32_t> Edge(const std::vector<std::uint32_t>& px, int side) {
  std::vector<std::uint32_t> line;
  for (int i = 16; i < 38; ++i) {
    int x = side == 1 ? 47 : side == 3 ? 0 : i;
    int y = side == 0 ? 0 : side == 2 ? 47 : i;
    line.push_back(px[y * 48 + x]);
  }
  return line;
}

// A side joined to its neighbour runs solid to the cell's edge with no
// outline on it; an open side ends in the outline or in clear pixels.
bool LooksJoined(const std::vector<std::uint32_t>& line) {
  int solid = 0;
  for (std::uint32_t p : line) solid += Alpha(p) == 255 && Luminance(p) >= 45;
  return solid == static_cast<int>(line.size());
}

TEST_F(PicturesTest, TerrainPiecesShowEdgesOnlyWhereTheyAreOpen) {
  Image tiles = LoadImageStrip("res/gfx/tiles.png", 48, 48, 0, TileStripCells);
  ASSERT_NE(tiles, nullptr);
  // The joining sets by first code; a piece is first + mask, the mask having
  // 1 for the cell above joined, 2 right, 4 below, 8 left.
  int sets = 0;
  for (const TileKind& kind : kTileKinds) {
    if (kind.join != TileJoin::kTerrain) continue;
    const int first = kind.first;
    ++sets;
    for (int mask = 0; mask < 16; ++mask) {
      SCOPED_TRACE("code " + std::to_string(first + mask));
      std::vector<std::uint32_t> px = Frame(tiles, TileStripCell(first + mask));
      // Right, bottom and left: joined exactly where the mask says so.
      EXPECT_EQ(LooksJoined(Edge(px, 1)), (mask & 2) != 0);
      EXPECT_EQ(LooksJoined(Edge(px, 2)), (mask & 4) != 0);
      EXPECT_EQ(LooksJoined(Edge(px, 3)), (mask & 8) != 0);
      // An open top wears a snow cap (bright pixels near the top); a joined
      // top runs on into the piece above.
      int bright = 0;
      for (int y = 0; y < 6; ++y)
        for (int x = 12; x < 36; ++x)
          bright += Luminance(px[y * 48 + x]) > 200 && Alpha(px[y * 48 + x]) > 0;
      if (mask & 1) {
        EXPECT_TRUE(LooksJoined(Edge(px, 0)));
      } else {
        EXPECT_GT(bright, 24 * 2);
      }
    }
  }
  EXPECT_GT(sets, 0) << "the tile table has no joining terrain set";
}

}  // namespace
