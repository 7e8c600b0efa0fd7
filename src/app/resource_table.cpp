// resource_table.cpp - every picture, font and sound the screens share, in
// loading order, and the loading of them behind the start-up loading bar.
#include <string>

#include "app/resources.h"
#include "app/startup.h"
#include "game/tiles.h"
#include "text/bitmap_font.h"
#include "text/colour_text.h"

namespace {

// One resource: its file, the global it fills, and how it is loaded. A
// picture with frames is an image strip of cells; `step` is the loading-bar
// advance made right after the load, and a centred picture gets its handle
// in the middle right after that step.
struct ResourceRow {
  const char* file;
  Image* image;
  TBitmapFont** font;
  Sound* sound;
  int cell_w, cell_h, frames;
  bool centred;
  int sound_flags;  // 1: loops
  int step;
};

constexpr int kStep = kLoadingBarStep;

ResourceRow Picture(const char* file, Image* image, bool centred = false) {
  return {file, image, nullptr, nullptr, 0, 0, 0, centred, 0, kStep};
}
ResourceRow Strip(const char* file, Image* image, int w, int h, int frames, bool centred = false) {
  return {file, image, nullptr, nullptr, w, h, frames, centred, 0, kStep};
}
ResourceRow Font(const char* file, TBitmapFont** font) {
  return {file, nullptr, font, nullptr, 0, 0, 0, false, 0, kStep};
}
ResourceRow Audio(const char* file, Sound* sound, int flags, int step) {
  return {file, nullptr, nullptr, sound, 0, 0, 0, false, flags, step};
}

void Load(const ResourceRow& r, const std::string& file) {
  if (r.font) {
    *r.font = TBitmapFont::Load(file);
  } else if (r.sound) {
    *r.sound = LoadSound(file, r.sound_flags);
  } else if (r.frames > 0) {
    *r.image = LoadImageStrip(file, r.cell_w, r.cell_h, 0, r.frames);
  } else {
    *r.image = LoadImage(file);
  }
  LoadingBarStep(r.step);
  if (r.centred) CentreImageHandle(*r.image);
}

}  // namespace

// The bar's own picture and its background come first, then the random
// generator is seeded, then the rest of the table; the twelve instruction
// pictures are slots 1 to 12 of one row's numbered files.
void LoadResources() {
  LoadBarImage = LoadImage("gfx\\loadbar.png");
  TitleBackImage = LoadImage("gfx\\titleback_y.png");
  LoadingBarStep(kStep);
  SeedRandom(NowMs());

  const ResourceRow before_instructions[] = {
      Picture("res\\inc\\demo001.png", &DemoBannerImage),
      Strip("gfx\\tiles.png", &TilesImage, 48, 48, TileStripCells),
      Strip("gfx\\player.png", &PlayerImage, 48, 48, 30),
      Strip("gfx\\flakes.png", &FlakesImage, 13, 13, 2),
      Picture("gfx\\gameframeA.png", &GameFrameImage),
      Picture("gfx\\gm_ball0.png", &BallImage),
      Picture("gfx\\block.png", &BlockImage, true),
      Picture("gfx\\sack.png", &SackImage, true),
      Strip("gfx\\particles.png", &ParticlesImage, 16, 16, 2, true),
      Font("fonts\\32px.png", &Font32),
      Font("fonts\\51px.png", &Font51),
      Picture("gfx\\logo011.png", &LogoImage),
      Picture("gfx\\creditframe.png", &CreditFrameImage),
      Strip("gfx\\titlelights.png", &TitleLightsImage, 572, 165, 2),
      Strip("gfx\\titlelight2.png", &TitleLight2Image, 31, 32, 5),
  };
  for (const ResourceRow& r : before_instructions) Load(r, r.file);
  for (int i = 1; i <= 12; ++i) {
    Load(Picture("gfx\\inst_", &InstructionImages[i]), "gfx\\inst_" + ZeroPad(i, 3) + ".png");
  }
  const ResourceRow after_instructions[] = {
      Strip("gfx\\diffi.png", &DifficultyImage, 240, 240, 4, true),
      Audio("sfx\\trk_title.ogg", &TitleMusic, 1, 20),
      Audio("sfx\\trk_jingle.ogg", &JingleMusic, 0, 20),
      Audio("sfx\\m_click.wav", &ClickSound, 0, 10),
      Audio("sfx\\m_accept.wav", &AcceptSound, 0, 8),
      Audio("sfx\\m_cancel.wav", &CancelSound, 0, 8),
      Audio("sfx\\deploy.wav", &DeploySound, 0, 8),
      Audio("sfx\\error.wav", &ErrorSound, 0, 8),
      Audio("sfx\\s_bell.wav", &BellSound, 0, 8),
      Audio("sfx\\s_ice_break.wav", &IceBreakSound, 0, 8),
  };
  for (const ResourceRow& r : after_instructions) Load(r, r.file);
}
