// resources.h - every picture, font handle, sound and screen constant that
// start-up loads once and the screens share for the whole run.
#pragma once

#include "platform/platform.h"

extern const char* const GameVersion;       // "0.9.9"
extern const char* const CopyrightNotice;   // shown in the window title and on the title screen
extern const char* const StudioWebAddress;  // shown on the end-of-demo screen

extern int LoadingBarWidth;   // 0..523
extern int HalfScreenWidth;   // 512 after loading
extern int HalfScreenHeight;  // 384 after loading

extern Image StudioLogoImage;
extern Image PartnerLogoImage;
extern Image LoadBarImage;
extern Image TitleBackImage;
extern Image DemoBannerImage;
extern Image TilesImage;
extern Image PlayerImage;
extern Image FlakesImage;
extern Image GameFrameImage;
extern Image BallImage;
extern Image BlockImage;
extern Image SackImage;
extern Image ParticlesImage;
extern Image LogoImage;
extern Image CreditFrameImage;
extern Image TitleLightsImage;
extern Image TitleLight2Image;
extern Image InstructionImages[13];  // slots 1..12
extern Image DifficultyImage;

extern Sound TitleMusic;
extern Sound JingleMusic;
extern Sound ClickSound;
extern Sound AcceptSound;
extern Sound CancelSound;
extern Sound DeploySound;
extern Sound ErrorSound;
extern Sound BellSound;
extern Sound IceBreakSound;

// Puts every global of this header back to its start-up value (tests).
void ResetResourceGlobals();
