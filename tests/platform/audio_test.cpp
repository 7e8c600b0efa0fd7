// audio_test.cpp - sound decoding and channel handles, on the virtual
// channels of the headless backend and on the real mixer.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/platform_state.h"
#include "support/harness.h"

namespace {

using harness::MakeOgg;
using harness::MakeWav;
using harness::WriteFile;

class SoundTest : public harness::HeadlessTest {};

TEST_F(SoundTest, DecodedLengthsFollowTheSamples) {
  WriteFile("a.wav", MakeWav(250, 44100, 1, 16));
  WriteFile("b.wav", MakeWav(400, 22050, 2, 8));
  WriteFile("c.ogg", MakeOgg(500, 44100, 2));
  // A chained stream whose second link changes both rate and channels.
  std::vector<std::uint8_t> chained = MakeOgg(300, 22050, 1, 1);
  std::vector<std::uint8_t> second = MakeOgg(200, 48000, 2, 2);
  chained.insert(chained.end(), second.begin(), second.end());
  WriteFile("d.ogg", chained);
  struct Case {
    const char* file;
    int ms;
  } cases[] = {{"a.wav", 250}, {"b.wav", 400}, {"c.ogg", 500}, {"d.ogg", 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Sound s = LoadSound(c.file);
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(SoundLengthMs(s), c.ms, 2);
    FreeSound(s);
  }
}

TEST_F(SoundTest, BrokenSoundFilesGiveNoSound) {
  std::vector<std::uint8_t> wav = MakeWav(200);
  std::vector<std::uint8_t> ogg = MakeOgg(300);
  std::vector<std::uint8_t> wav_cut(wav.begin(), wav.begin() + wav.size() / 2);
  std::vector<std::uint8_t> ogg_cut(ogg.begin(), ogg.begin() + ogg.size() * 2 / 3);
  std::vector<std::uint8_t> ogg_bad = ogg;
  for (std::size_t i = ogg_bad.size() / 3; i < ogg_bad.size() / 3 + 64; ++i) ogg_bad[i] ^= 0xA5;
  std::vector<std::uint8_t> wav_bad = wav;
  wav_bad[20] = 0x55;  // an audio format SDL does not know
  std::vector<std::uint8_t> headers_only(ogg.begin(), ogg.begin() + 58);
  // A header that claims a data chunk of 2.5 GB: refused before anything of
  // that size is allocated.
  std::vector<std::uint8_t> wav_huge = wav;
  wav_huge[40] = 0x00;
  wav_huge[41] = 0x00;
  wav_huge[42] = 0x00;
  wav_huge[43] = 0x99;
  struct Case {
    const char* file;
    std::vector<std::uint8_t> bytes;
  } cases[] = {{"cut.wav", wav_cut},   {"cut.ogg", ogg_cut},
               {"bad.ogg", ogg_bad},   {"bad.wav", wav_bad},
               {"huge.wav", wav_huge}, {"stub.ogg", headers_only},
               {"empty.wav", {}},      {"text.ogg", {'O', 'g', 'g', 'S', 'x'}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteFile(c.file, c.bytes);
    EXPECT_EQ(LoadSound(c.file), nullptr);
  }
  EXPECT_EQ(LoadSound("sfx\\missing.wav"), nullptr);
  // An empty handle plays nothing and every call on it is harmless.
  EXPECT_EQ(PlaySound(nullptr), 0);
  EXPECT_EQ(SoundLengthMs(nullptr), 0);
  StopChannel(0);
  SetChannelVolume(0, 1);
  EXPECT_FALSE(IsChannelPlaying(0));
}

TEST_F(SoundTest, VirtualChannelsPlayForTheSoundsLength) {
  WriteFile("fx.wav", MakeWav(100, 44100));
  WriteFile("music.wav", MakeWav(50, 44100));
  Sound fx = LoadSound("fx.wav");
  Sound music = LoadSound("music.wav", 1);
  ASSERT_NE(fx, nullptr);
  ASSERT_NE(music, nullptr);

  // Two effects in a row, a while after the start: both play to their own end.
  headless::AdvanceMs(5000);
  Channel a = PlaySound(fx);
  Channel b = PlaySound(fx);
  EXPECT_NE(a, b);
  headless::AdvanceMs(99);
  EXPECT_TRUE(IsChannelPlaying(a));
  EXPECT_TRUE(IsChannelPlaying(b));
  headless::AdvanceMs(1);
  EXPECT_FALSE(IsChannelPlaying(a));
  EXPECT_FALSE(IsChannelPlaying(b));

  // Looping music stays playing, also at volume 0, until stopped.
  Channel m = PlaySound(music);
  SetChannelVolume(m, 0.0f);
  headless::AdvanceMs(10 * 60 * 1000);
  EXPECT_TRUE(IsChannelPlaying(m));
  EXPECT_EQ(headless::ChannelVolume(m), 0.0f);
  SetChannelVolume(m, -3.0f);
  EXPECT_EQ(headless::ChannelVolume(m), 0.0f);
  SetChannelVolume(m, 7.0f);
  EXPECT_EQ(headless::ChannelVolume(m), 1.0f);
  StopChannel(m);
  EXPECT_FALSE(IsChannelPlaying(m));

  // A reserved channel is silent and can be stopped.
  Channel reserved = AllocChannel();
  EXPECT_NE(reserved, 0);
  EXPECT_FALSE(IsChannelPlaying(reserved));
  StopChannel(reserved);
  EXPECT_EQ(headless::SoundsStarted(), 3);
  EXPECT_EQ(headless::LastSoundStarted(), music);
}

TEST_F(SoundTest, StoppingAFinishedChannelLeavesTheNewOneAlone) {
  WriteFile("fx.wav", MakeWav(100, 44100));
  Sound fx = LoadSound("fx.wav");
  Channel old_channel = PlaySound(fx);
  headless::AdvanceMs(150);
  Channel fresh = PlaySound(fx);
  SetChannelVolume(fresh, 0.5f);
  StopChannel(old_channel);
  SetChannelVolume(old_channel, 1.0f);
  EXPECT_TRUE(IsChannelPlaying(fresh));
  EXPECT_EQ(headless::ChannelVolume(fresh), 0.5f);
}

// The real mixer on SDL's dummy audio driver, which mixes in real time.
class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("frostwick-mixer-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    UseSdlBackend();
    InitPlatform();
  }
  void TearDown() override {
    ShutdownPlatform();
    UseHeadlessBackend();
    std::filesystem::remove_all(dir_);
  }
  Sound Load(const std::string& name, int ms, int flags = 0) {
    std::string path = (dir_ / name).string();
    WriteFile(path, MakeWav(ms, 44100));
    return LoadSound(path, flags);
  }
  // Waits (really) until the channel has gone quiet, at most two seconds.
  static bool WaitSilent(Channel c) {
    for (int i = 0; i < 400 && IsChannelPlaying(c); ++i) SDL_Delay(5);
    return !IsChannelPlaying(c);
  }
  std::filesystem::path dir_;
};

TEST_F(MixerTest, HandleOfAnEndedSoundIgnoresStopAndVolumeAfterItsVoiceIsReused) {
  Sound blip = Load("blip.wav", 30);
  Sound tune = Load("tune.wav", 100, 1);
  ASSERT_NE(blip, nullptr);
  Channel first = PlaySound(blip);
  if (first == 0) GTEST_SKIP() << "no audio device, not even the dummy one";
  SetChannelVolume(first, 0.25f);
  ASSERT_TRUE(WaitSilent(first));
  Channel second = PlaySound(tune);
  ASSERT_NE(second, 0);
  // Both started on the lowest free voice, the one the blip had; the new
  // sound starts at full volume, not at the quiet blip's.
  ASSERT_EQ(first & 0xFFFF, second & 0xFFFF);
  int voice = static_cast<int>(second & 0xFFFF) - 1;
  EXPECT_EQ(Mix_Volume(voice, -1), MIX_MAX_VOLUME);
  SetChannelVolume(second, 0.5f);
  SetChannelVolume(first, 0.0f);
  StopChannel(first);
  EXPECT_FALSE(IsChannelPlaying(first));
  EXPECT_TRUE(IsChannelPlaying(second));
  EXPECT_EQ(Mix_Volume(voice, -1), MIX_MAX_VOLUME / 2);
  // The looping tune outlives its own length several times over.
  SDL_Delay(350);
  EXPECT_TRUE(IsChannelPlaying(second));
  StopChannel(second);
  EXPECT_FALSE(IsChannelPlaying(second));
}

TEST_F(MixerTest, LosingTheOutputDeviceKeepsTheMusicGoing) {
  Sound tune = Load("tune.wav", 100, 1);
  Sound long_fx = Load("long.wav", 3000);
  Channel music = PlaySound(tune);
  if (music == 0) GTEST_SKIP() << "no audio device";
  SetChannelVolume(music, 0.25f);
  Channel fx = PlaySound(long_fx);
  ASSERT_TRUE(IsChannelPlaying(fx));
  SDL_Event removed{};
  removed.type = SDL_AUDIODEVICEREMOVED;
  removed.adevice.iscapture = 0;
  HandleEvent(removed);
  // The mixer is back: the looping music carries on at its volume, the
  // one-off effect is gone, and new sounds play.
  EXPECT_TRUE(IsChannelPlaying(music));
  EXPECT_FALSE(IsChannelPlaying(fx));
  EXPECT_EQ(Mix_Volume(static_cast<int>(music & 0xFFFF) - 1, -1), MIX_MAX_VOLUME / 4);
  Channel again = PlaySound(long_fx);
  EXPECT_TRUE(IsChannelPlaying(again));
  StopChannel(music);
  EXPECT_FALSE(IsChannelPlaying(music));
  // A capture device going away changes nothing.
  removed.adevice.iscapture = 1;
  HandleEvent(removed);
  EXPECT_TRUE(IsChannelPlaying(again));
}

TEST_F(MixerTest, ManySoundsAtOnceAllGetAVoice) {
  Sound tune = Load("tune.wav", 100, 1);
  std::vector<Channel> channels;
  for (int i = 0; i < 80; ++i) channels.push_back(PlaySound(tune));
  if (channels[0] == 0) GTEST_SKIP() << "no audio device";
  for (Channel c : channels) EXPECT_TRUE(IsChannelPlaying(c));
  for (Channel c : channels) StopChannel(c);
  for (Channel c : channels) EXPECT_FALSE(IsChannelPlaying(c));
}

}  // namespace

namespace {

TEST(NoAudioDevice, SoundCallsDoNothingButLengthsStillWork) {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("frostwick-nodevice-" + std::to_string(getpid()) + ".wav"))
                         .string();
  WriteFile(path, MakeWav(120, 44100));
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  UseSdlBackend();
  InitPlatform();
  Sound s = LoadSound(path, 1);
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(SoundLengthMs(s), 120, 1);
  Channel c = PlaySound(s);
  EXPECT_FALSE(IsChannelPlaying(c));
  SetChannelVolume(c, 0.5f);
  StopChannel(c);
  Channel reserved = AllocChannel();
  EXPECT_FALSE(IsChannelPlaying(reserved));
  FreeSound(s);
  ShutdownPlatform();
  UseHeadlessBackend();
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::filesystem::remove(path);
}

}  // namespace
