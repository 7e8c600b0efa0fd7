// loading_table.cpp - the start-up loading table, row by row: every
// picture, font and sound lands in its global at its own loading-bar step,
// from its own file, with its cells, handle, loop flag and the magenta
// colour key in force.
#include "app/loading_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/resources.h"
#include "app/sound_playback.h"
#include "game/tiles.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "text/bitmap_font.h"

namespace {

// One row of the loading table. A picture with no cell size is one whole
// picture; `step` is the loading-bar advance made right after the load (0
// for the bar itself, which shares the background's step).
struct Row {
  std::string global;
  std::string file;
  Image* image = nullptr;
  TBitmapFont** font = nullptr;
  Sound* sound = nullptr;
  int cell_w = 0, cell_h = 0, frames = 1;
  bool centred = false;
  bool loops = false;
  int step = 8;

  bool Loaded() const {
    if (image) return *image != nullptr;
    if (font) return *font != nullptr;
    return *sound != nullptr;
  }
};

Row Picture(const std::string& global, Image* image, const std::string& file, int step = 8) {
  Row r;
  r.global = global;
  r.file = file;
  r.image = image;
  r.step = step;
  return r;
}

Row Strip(const std::string& global, Image* image, const std::string& file, int w, int h,
          int frames) {
  Row r = Picture(global, image, file);
  r.cell_w = w;
  r.cell_h = h;
  r.frames = frames;
  return r;
}

Row Centred(Row r) {
  r.centred = true;
  return r;
}

Row Font(const std::string& global, TBitmapFont** font, const std::string& file) {
  Row r;
  r.global = global;
  r.file = file;
  r.font = font;
  return r;
}

Row SoundRow(const std::string& global, Sound* sound, const std::string& file, int step,
             bool loops = false) {
  Row r;
  r.global = global;
  r.file = file;
  r.sound = sound;
  r.step = step;
  r.loops = loops;
  return r;
}

// The loading table in its order.
std::vector<Row> LoadingTable() {
  std::vector<Row> rows = {
      Picture("LoadBarImage", &LoadBarImage, "gfx\\loadbar.png", 0),
      Picture("TitleBackImage", &TitleBackImage, "gfx\\titleback_y.png"),
      Picture("DemoBannerImage", &DemoBannerImage, "res\\inc\\demo001.png"),
      Strip("TilesImage", &TilesImage, "gfx\\tiles.png", 48, 48, TileStripCells),
      Strip("PlayerImage", &PlayerImage, "gfx\\player.png", 48, 48, 30),
      Strip("FlakesImage", &FlakesImage, "gfx\\flakes.png", 13, 13, 2),
      Picture("GameFrameImage", &GameFrameImage, "gfx\\gameframeA.png"),
      Picture("BallImage", &BallImage, "gfx\\gm_ball0.png"),
      Centred(Picture("BlockImage", &BlockImage, "gfx\\block.png")),
      Centred(Picture("SackImage", &SackImage, "gfx\\sack.png")),
      Centred(Strip("ParticlesImage", &ParticlesImage, "gfx\\particles.png", 16, 16, 2)),
      Font("Font32", &Font32, "fonts\\32px.png"),
      Font("Font51", &Font51, "fonts\\51px.png"),
      Picture("LogoImage", &LogoImage, "gfx\\logo011.png"),
      Picture("CreditFrameImage", &CreditFrameImage, "gfx\\creditframe.png"),
      Strip("TitleLightsImage", &TitleLightsImage, "gfx\\titlelights.png", 572, 165, 2),
      Strip("TitleLight2Image", &TitleLight2Image, "gfx\\titlelight2.png", 31, 32, 5),
  };
  const char* const numbers[13] = {"",    "001", "002", "003", "004", "005", "006",
                                   "007", "008", "009", "010", "011", "012"};
  for (int i = 1; i <= 12; ++i) {
    rows.push_back(Picture("InstructionImages[" + std::to_string(i) + "]", &InstructionImages[i],
                           std::string("gfx\\inst_") + numbers[i] + ".png"));
  }
  rows.push_back(
      Centred(Strip("DifficultyImage", &DifficultyImage, "gfx\\diffi.png", 240, 240, 4)));
  rows.push_back(SoundRow("TitleMusic", &TitleMusic, "sfx\\trk_title.ogg", 20, true));
  rows.push_back(SoundRow("JingleMusic", &JingleMusic, "sfx\\trk_jingle.ogg", 20));
  rows.push_back(SoundRow("ClickSound", &ClickSound, "sfx\\m_click.wav", 10));
  rows.push_back(SoundRow("AcceptSound", &AcceptSound, "sfx\\m_accept.wav", 8));
  rows.push_back(SoundRow("CancelSound", &CancelSound, "sfx\\m_cancel.wav", 8));
  rows.push_back(SoundRow("DeploySound", &DeploySound, "sfx\\deploy.wav", 8));
  rows.push_back(SoundRow("ErrorSound", &ErrorSound, "sfx\\error.wav", 8));
  rows.push_back(SoundRow("BellSound", &BellSound, "sfx\\s_bell.wav", 8));
  rows.push_back(SoundRow("IceBreakSound", &IceBreakSound, "sfx\\s_ice_break.wav", 8));
  return rows;
}

// One cell of a loaded picture, row by row.
std::vector<std::uint32_t> CellPixels(Image img, int frame) {
  std::vector<std::uint32_t> px;
  if (!LockImage(img, frame)) return px;
  for (int y = 0; y < ImageHeight(img); ++y)
    for (int x = 0; x < ImageWidth(img); ++x) px.push_back(ReadPixel(x, y));
  UnlockImage(img);
  return px;
}

// The same cell cut out of the whole sheet: cells run left to right, then
// row by row, from the top-left corner.
std::vector<std::uint32_t> SheetCell(Image sheet, int w, int h, int frame) {
  std::vector<std::uint32_t> px;
  int per_row = ImageWidth(sheet) / w;
  int x0 = (frame % per_row) * w, y0 = (frame / per_row) * h;
  if (!LockImage(sheet, 0)) return px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px.push_back(ReadPixel(x0 + x, y0 + y));
  UnlockImage(sheet);
  return px;
}

}  // namespace

struct LoadingTableRecord::Frame {
  int bar;
  std::vector<bool> loaded;  // by row of the table
  Channel sfx[4];
  Channel music;
};

LoadingTableRecord::LoadingTableRecord() = default;
LoadingTableRecord::~LoadingTableRecord() = default;

void LoadingTableRecord::Record() {
  static const std::vector<Row> rows = LoadingTable();
  Frame f{LoadingBarWidth,
          {},
          {SfxChannels[0], SfxChannels[1], SfxChannels[2], SfxChannels[3]},
          MusicChannel};
  for (const Row& r : rows) f.loaded.push_back(r.Loaded());
  frames_.push_back(f);
}

void LoadingTableRecord::Check() const {
  const std::vector<Row> rows = LoadingTable();
  const std::vector<Frame>& frames = frames_;
  ASSERT_EQ(frames.size(), 72u);
  ASSERT_EQ(std::count(frames[0].loaded.begin(), frames[0].loaded.end(), true), 0);

  // Each row is loaded right before its own step: it is in its global once
  // that step's frame has been shown, at the latest by the next one, and
  // never earlier; that frame's advance is the row's own.
  std::size_t frame = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.global);
    // A row without a step of its own shows with the next row's step.
    std::size_t want = r.step > 0 ? ++frame : frame + 1;
    std::size_t first = 0;
    while (first < frames.size() && !frames[first].loaded[i]) ++first;
    EXPECT_GE(first, want);
    EXPECT_LE(first, want + 1);
    if (r.step > 0) {
      EXPECT_EQ(frames[want].bar - frames[want - 1].bar, r.step);
    }
  }
  // The three effect channels follow the sounds, a step each, after the
  // music channel.
  EXPECT_EQ(frame, 38u);
  EXPECT_EQ(frames[frame].music, 0);
  for (int slot = 1; slot <= 3; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(frames[frame + slot - 1].sfx[slot], 0);
    EXPECT_NE(frames[frame + slot].sfx[slot], 0);
    EXPECT_EQ(frames[frame + slot].bar - frames[frame + slot - 1].bar, 8);
    EXPECT_NE(frames[frame + slot].music, 0);
  }

  // What each global holds: cells, handle, pixels from its own file with
  // magenta keyed out, loop flag.
  SetColourKey(255, 0, 255);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.global);
    if (r.image) {
      Image img = *r.image;
      Image sheet = LoadImage(r.file);
      ASSERT_NE(sheet, nullptr);
      int w = r.cell_w ? r.cell_w : ImageWidth(sheet);
      int h = r.cell_h ? r.cell_h : ImageHeight(sheet);
      EXPECT_EQ(ImageWidth(img), w);
      EXPECT_EQ(ImageHeight(img), h);
      EXPECT_EQ(ImageFrames(img), r.frames);
      float hx = -1, hy = -1;
      headless::ImageHandle(img, hx, hy);
      EXPECT_EQ(hx, r.centred ? w / 2.0f : 0.0f);
      EXPECT_EQ(hy, r.centred ? h / 2.0f : 0.0f);
      for (int k = 0; k < ImageFrames(img); ++k) {
        std::vector<std::uint32_t> cell = CellPixels(img, k);
        EXPECT_EQ(cell.size(), static_cast<std::size_t>(w) * h);
        EXPECT_TRUE(cell == SheetCell(sheet, w, h, k)) << "cell " << k;
      }
      FreeImage(sheet);
    } else if (r.font) {
      TBitmapFont* font = *r.font;
      Image sheet = LoadImage(r.file);
      ASSERT_NE(font, nullptr);
      EXPECT_EQ(ImageWidth(font->Image) * 10, ImageWidth(sheet));
      EXPECT_EQ(ImageHeight(font->Image) * 10, ImageHeight(sheet));
      FreeImage(sheet);
    } else {
      Sound s = *r.sound;
      Sound fresh = LoadSound(r.file, 0);
      ASSERT_NE(fresh, nullptr);
      int ms = SoundLengthMs(fresh);
      EXPECT_GT(ms, 0);
      EXPECT_EQ(SoundLengthMs(s), ms);
      FreeSound(fresh);
      // Past its length only a looping sound is still heard.
      Channel c = PlaySound(s);
      headless::AdvanceMs(ms + 200);
      EXPECT_EQ(IsChannelPlaying(c), r.loops);
      StopChannel(c);
    }
  }

  // The banner is an RGB picture: only the colour key can make its pixels
  // transparent, and its magenta surround must be, or a magenta box shows
  // round it on the end-of-demo screen.
  int clear = 0;
  ASSERT_TRUE(LockImage(DemoBannerImage, 0));
  std::uint32_t corner = ReadPixel(0, 0);
  for (int y = 0; y < ImageHeight(DemoBannerImage); ++y)
    for (int x = 0; x < ImageWidth(DemoBannerImage); ++x) clear += (ReadPixel(x, y) >> 24) == 0;
  UnlockImage(DemoBannerImage);
  EXPECT_GT(clear, 1000);
  EXPECT_EQ(corner >> 24, 0u);
}
