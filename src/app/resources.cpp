// resources.cpp - the pictures, sounds and screen constants that start-up
// loads once and every screen shares.
#include "app/resources.h"

const char* const GameVersion = "0.9.9";
const char* const CopyrightNotice = "(c) 2026 Vornwick Studio";
const char* const StudioWebAddress = "www.vornwick.com";

int LoadingBarWidth = 0;
int HalfScreenWidth = 0;
int HalfScreenHeight = 0;

Image StudioLogoImage = nullptr;
Image PartnerLogoImage = nullptr;
Image LoadBarImage = nullptr;
Image TitleBackImage = nullptr;
Image DemoBannerImage = nullptr;
Image TilesImage = nullptr;
Image PlayerImage = nullptr;
Image FlakesImage = nullptr;
Image GameFrameImage = nullptr;
Image BallImage = nullptr;
Image BlockImage = nullptr;
Image SackImage = nullptr;
Image ParticlesImage = nullptr;
Image LogoImage = nullptr;
Image CreditFrameImage = nullptr;
Image TitleLightsImage = nullptr;
Image TitleLight2Image = nullptr;
Image InstructionImages[13] = {};
Image DifficultyImage = nullptr;

Sound TitleMusic = nullptr;
Sound JingleMusic = nullptr;
Sound ClickSound = nullptr;
Sound AcceptSound = nullptr;
Sound CancelSound = nullptr;
Sound DeploySound = nullptr;
Sound ErrorSound = nullptr;
Sound BellSound = nullptr;
Sound IceBreakSound = nullptr;

namespace {

void Drop(Image& img) {
  FreeImage(img);
  img = nullptr;
}

void Drop(Sound& s) {
  FreeSound(s);
  s = nullptr;
}

}  // namespace

// Releases whatever is still loaded (a test may end a run in the middle of
// the title screen) and puts every handle back to empty.
void ResetResourceGlobals() {
  LoadingBarWidth = 0;
  HalfScreenWidth = 0;
  HalfScreenHeight = 0;
  for (Image* img : {&StudioLogoImage, &PartnerLogoImage, &LoadBarImage, &TitleBackImage,
                     &DemoBannerImage, &TilesImage, &PlayerImage, &FlakesImage, &GameFrameImage,
                     &BallImage, &BlockImage, &SackImage, &ParticlesImage, &LogoImage,
                     &CreditFrameImage, &TitleLightsImage, &TitleLight2Image, &DifficultyImage}) {
    Drop(*img);
  }
  for (Image& img : InstructionImages) Drop(img);
  for (Sound* s : {&TitleMusic, &JingleMusic, &ClickSound, &AcceptSound, &CancelSound, &DeploySound,
                   &ErrorSound, &BellSound, &IceBreakSound}) {
    Drop(*s);
  }
}
