// sound_playback_test.cpp - effects and music on their channels, and the
// exact-zero volume tests.
#include "app/sound_playback.h"

#include <gtest/gtest.h>

#include "app/prefs.h"
#include "platform/platform.h"
#include "support/harness.h"

namespace {

// Every test starts from reset preferences and sound globals, with one channel reserved for music
// and one in each of effect slots 1 to 3. Both sounds come from the same WAV file and differ only
// in the second argument of LoadSound: 0 for the effect, 1 for the music.
class SoundPlaybackTest : public harness::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitPlatform();
    ResetPrefsGlobals();
    ResetSoundGlobals();
    harness::WriteFile("effect.wav", harness::MakeWav(500));
    effect_ = LoadSound("effect.wav", 0);
    music_ = LoadSound("effect.wav", 1);
    // A fatal failure here ends SetUp before the channels are allocated; gtest then skips the test
    // body but still runs TearDown.
    ASSERT_NE(effect_, nullptr);
    MusicChannel = AllocChannel();
    for (int slot = 1; slot <= 3; ++slot) SfxChannels[slot] = AllocChannel();
  }
  void TearDown() override {
    FreeSound(effect_);
    FreeSound(music_);
    ResetSoundGlobals();
    ResetPrefsGlobals();
    HeadlessTest::TearDown();
  }
  Sound effect_ = nullptr;
  Sound music_ = nullptr;
};

TEST_F(SoundPlaybackTest, EffectsAtZeroVolumeChangeNothing) {
  SfxVolume = 0.0f;
  Channel before = SfxChannels[1];
  int started = headless::SoundsStarted();
  PlaySfx(effect_, 1);
  EXPECT_EQ(headless::SoundsStarted(), started);
  EXPECT_EQ(SfxChannels[1], before);
}

TEST_F(SoundPlaybackTest, TwoEffectsOnOneSlotBothPlay) {
  SfxVolume = 0.7f;
  PlaySfx(effect_, 2);
  Channel first = SfxChannels[2];
  PlaySfx(effect_, 2);
  Channel second = SfxChannels[2];
  // PlaySfx puts a new channel in the slot on each call, so the slot remembers only the latest one
  // and the first must be copied out beforehand.
  EXPECT_NE(first, second);
  EXPECT_TRUE(IsChannelPlaying(first));
  EXPECT_TRUE(IsChannelPlaying(second));
  EXPECT_FLOAT_EQ(headless::ChannelVolume(first), 0.7f);
  EXPECT_FLOAT_EQ(headless::ChannelVolume(second), 0.7f);
  EXPECT_EQ(headless::LastSoundStarted(), effect_);
  // Both run to their end.
  headless::AdvanceMs(600);
  EXPECT_FALSE(IsChannelPlaying(first));
  EXPECT_FALSE(IsChannelPlaying(second));
}

TEST_F(SoundPlaybackTest, VolumeAHairAboveZeroStillPlays) {
  // 0.1 has no exact float form, so five steps down from 0.5 end just above zero. Only an exact
  // zero silences playback, so both sounds must still start.
  float v = 0.5f;
  for (int i = 0; i < 5; ++i) v -= 0.1f;
  ASSERT_GT(v, 0.0f);
  SfxVolume = v;
  MusicVolume = v;
  int started = headless::SoundsStarted();
  PlaySfx(effect_, 1);
  PlayMusic(music_);
  EXPECT_EQ(headless::SoundsStarted(), started + 2);
  EXPECT_TRUE(IsChannelPlaying(MusicChannel));
}

TEST_F(SoundPlaybackTest, MusicAtZeroKeepsTheSilentChannel) {
  MusicVolume = 0.0f;
  Channel reserved = MusicChannel;
  PlayMusic(music_);
  // At zero volume PlayMusic starts nothing and leaves the reserved channel in place.
  EXPECT_EQ(MusicChannel, reserved);
  EXPECT_FALSE(IsChannelPlaying(MusicChannel));
  // Raising the volume later only sets the silent channel's volume.
  MusicVolume = 0.4f;
  SetChannelVolume(MusicChannel, MusicVolume);
  EXPECT_FALSE(IsChannelPlaying(MusicChannel));
}

TEST_F(SoundPlaybackTest, NewMusicLeavesTheOldPlaying) {
  MusicVolume = 0.6f;
  PlayMusic(music_);
  Channel first = MusicChannel;
  PlayMusic(music_);
  EXPECT_NE(MusicChannel, first);
  // PlayMusic does not stop the music before it; a caller that wants silence must stop the old
  // channel itself.
  EXPECT_TRUE(IsChannelPlaying(first));
  EXPECT_TRUE(IsChannelPlaying(MusicChannel));
  EXPECT_FLOAT_EQ(headless::ChannelVolume(MusicChannel), 0.6f);
  headless::AdvanceMs(5000);  // looping music keeps playing
  EXPECT_TRUE(IsChannelPlaying(MusicChannel));
}

}  // namespace
