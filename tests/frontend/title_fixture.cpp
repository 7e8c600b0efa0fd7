// title_fixture.cpp - a headless run of the real start-up, then helpers to
// drive the title screen's menus and watch what they play and spawn.
#include "title_fixture.h"

#include <algorithm>

#include "app/prefs.h"
#include "app/resources.h"
#include "app/sound_playback.h"
#include "app/startup.h"
#include "frontend/title_screen.h"
#include "objects/particles.h"
#include "text/snowfall.h"

namespace title_test {

namespace {

// Distinct effects, so a test can tell which one played whatever the game's
// own sound files are. They last long enough to be still playing when the
// frame that started them has been presented, where their volume is read.
Sound FixtureSound(const std::string& name, int ms, int flags) {
  harness::WriteFile(name, harness::MakeWav(ms));
  return LoadSound(name, flags);
}

void Replace(Sound& slot, Sound with) {
  FreeSound(slot);
  slot = with;
}

}  // namespace

void TitleTest::SetUp() {
  HeadlessTest::SetUp();
  BeforeStartUp();
  harness::RunOutcome start = harness::RunToEnd(StartUp);
  ASSERT_TRUE(start.returned) << "start-up did not finish";
  Replace(ClickSound, FixtureSound("fixture_click.wav", 300, 0));
  Replace(AcceptSound, FixtureSound("fixture_accept.wav", 300, 0));
  Replace(CancelSound, FixtureSound("fixture_cancel.wav", 300, 0));
  game_title_music_ = TitleMusic;  // freed with the platform at the end
  TitleMusic = FixtureSound("fixture_title.wav", 3000, 1);
  // No snow unless a test asks for it: the pixels stay where they were drawn.
  flakes_at_start_ = FlakeList.size();
  ClearFlakes();
}

long TitleTest::MenuFrame() const {
  // 96 frames of scroll, then the logo falls 8 pixels a frame from above the
  // screen until it reaches y 28, one more frame hands over to the menu.
  int logo_y = -ImageHeight(LogoImage);
  long drops = 0;
  while (logo_y < 28) {
    logo_y += 8;
    ++drops;
  }
  return 96 + drops + 2;
}

harness::RunOutcome TitleTest::RunTitle(const harness::KeyScript& script,
                                        const std::function<void(long frame)>& on_frame,
                                        long max_frames) {
  sounds_.clear();
  int seen = headless::SoundsStarted();
  Channel music = MusicChannel;
  Channel slots[5];
  for (int i = 0; i < 5; ++i) slots[i] = SfxChannels[i];
  // Finds the channel that changed since the last look: that is where the
  // sound just started went.
  auto note = [&](long f) {
    if (headless::SoundsStarted() == seen) return;
    seen = headless::SoundsStarted();
    Sound started = headless::LastSoundStarted();
    StartedSound s{f, started, kNoSlot, 0.0f, started == TitleMusic ? MusicVolume : SfxVolume};
    if (MusicChannel != music) {
      s.slot = kMusicSlot;
      s.volume = headless::ChannelVolume(MusicChannel);
    }
    for (int i = 0; i < 5; ++i) {
      if (SfxChannels[i] != slots[i]) {
        s.slot = i;
        s.volume = headless::ChannelVolume(SfxChannels[i]);
      }
      slots[i] = SfxChannels[i];
    }
    music = MusicChannel;
    sounds_.push_back(s);
  };
  harness::RunOptions o;
  o.script = &script;
  o.max_frames = max_frames;
  o.on_frame = [&, on_frame](long f) {
    note(f);
    if (on_frame) on_frame(f);
  };
  harness::RunOutcome out = harness::RunScreen(TitleScreen, o);
  note(out.frames + 1);
  return out;
}

long TitleTest::TapFromMenu(harness::KeyScript& script, const std::vector<int>& keys,
                            long first) const {
  long f = first > 0 ? first : MenuFrame() - 1;
  for (int key : keys) {
    script.Tap(key, f);
    f += kTapGap;
  }
  return f - kTapGap + 1;
}

int TitleTest::Started(Sound s) const {
  int n = 0;
  for (const StartedSound& e : sounds_) n += e.sound == s ? 1 : 0;
  return n;
}

int TitleTest::StartedAfter(long frame) const {
  int n = 0;
  for (const StartedSound& e : sounds_) n += e.frame > frame ? 1 : 0;
  return n;
}

::testing::AssertionResult TitleTest::MenuSoundsOnTheirChannels() const {
  for (const StartedSound& s : sounds_) {
    int want = s.sound == TitleMusic ? kMusicSlot : 1;
    // The channels hold volumes between 0 and 1 only.
    float volume = std::clamp(s.preference, 0.0f, 1.0f);
    if (s.slot != want || s.volume != volume) {
      return ::testing::AssertionFailure()
             << "the sound started in frame " << s.frame << " went to slot " << s.slot
             << " at volume " << s.volume << "; expected slot " << want << " at " << volume;
    }
  }
  return ::testing::AssertionSuccess();
}

int FreshBurstY(float life) {
  for (const tParticle& p : ParticleList) {
    if (p.life == life) return static_cast<int>(p.y);
  }
  return -1;
}

int FreshBurstX(float life) {
  for (const tParticle& p : ParticleList) {
    if (p.life == life) return static_cast<int>(p.x);
  }
  return -1;
}

int FreshBurstCount(float life) {
  int n = 0;
  for (const tParticle& p : ParticleList) n += p.life == life ? 1 : 0;
  return n;
}

Image MakeImage(int w, int h, const std::function<std::uint32_t(int x, int y)>& argb) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(y) * w + x] = argb(x, y);
  }
  return LoadImageFromMemory(harness::EncodeArgbPng(w, h, px));
}

Image MakeStrip(int cell_w, int cell_h, const std::vector<std::uint32_t>& cell_colours) {
  int n = static_cast<int>(cell_colours.size());
  std::vector<std::uint32_t> px(static_cast<std::size_t>(cell_w) * n * cell_h);
  for (int y = 0; y < cell_h; ++y) {
    for (int x = 0; x < cell_w * n; ++x) {
      px[static_cast<std::size_t>(y) * cell_w * n + x] = cell_colours[x / cell_w];
    }
  }
  return LoadImageStripFromMemory(harness::EncodeArgbPng(cell_w * n, cell_h, px), cell_w, cell_h, 0,
                                  n);
}

}  // namespace title_test
