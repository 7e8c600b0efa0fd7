// mixer_formats_test.cpp - the SDL backend's mixer opened at the formats
// players' sound devices run at, its output read back from SDL's disk
// driver: every shipped effect and tune comes out whole, at its own speed
// and loudness; WAV files with odd-length chunks around their samples play;
// and music goes on looping after the output device is lost.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <numbers>

#include "app/prefs.h"
#include "app/sound_playback.h"
#include "platform/platform_state.h"
#include "sdl_audio/disk_capture.h"
#include "support/harness.h"

namespace {

using disk::DiskMixerTest;
using disk::Signal;

constexpr MixerFormat kGameFormat{44100, AUDIO_S16SYS, 2};
constexpr MixerFormat k48k{48000, AUDIO_S16SYS, 2};
constexpr MixerFormat k22k{22050, AUDIO_S16SYS, 2};
constexpr MixerFormat kFloat{44100, AUDIO_F32SYS, 2};
constexpr MixerFormat kMono{44100, AUDIO_S16SYS, 1};
constexpr MixerFormat k48kFloatMono{48000, AUDIO_F32SYS, 1};

struct Shipped {
  const char* file;
  bool music;
};
const Shipped kShippedSounds[] = {
    {"m_click.wav", false},     {"m_accept.wav", false},  {"m_cancel.wav", false},
    {"deploy.wav", false},      {"error.wav", false},     {"s_bell.wav", false},
    {"s_ice_break.wav", false}, {"trk_jingle.ogg", true}, {"trk_game02.ogg", true},
    {"trk_title.ogg", true},
};

class ShippedSoundsTest : public DiskMixerTest,
                          public ::testing::WithParamInterface<MixerFormat> {};

// Each sound is played once as the game plays it, effects on their slot
// and music on the music channel, each in a capture of its own. The volumes
// are full: a sound starts at full volume and takes the one asked for right
// after, and a mixer that runs without pause, as the disk driver here does,
// often mixes its first piece in between.
TEST_P(ShippedSoundsTest, EachPlaysItsWholeLength) {
  for (const Shipped& shipped : kShippedSounds) {
    SCOPED_TRACE(shipped.file);
    if (!Open(GetParam())) return;
    ResetPrefsGlobals();
    ResetSoundGlobals();
    MusicVolume = SfxVolume = 1.0f;
    Sound s = LoadSound(std::string(FROSTWICK_SOURCE_DIR) + "/res/sfx/" + shipped.file);
    ASSERT_NE(s, nullptr);
    const Signal ref = disk::SoundSignal(s);
    Channel c = 0;
    if (shipped.music) {
      PlayMusic(s);
      c = MusicChannel;
    } else {
      PlaySfx(s, 2);
      c = SfxChannels[2];
    }
    ASSERT_TRUE(IsChannelPlaying(c));
    ASSERT_TRUE(WaitSilent(c, 60000)) << "still playing after a minute of real time";
    EXPECT_TRUE(disk::PlayedWhole(ref, Close(), shipped.music ? MusicVolume : SfxVolume));
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, ShippedSoundsTest,
                         ::testing::Values(kGameFormat, k48k, k22k, kFloat, kMono),
                         [](const auto& info) { return disk::FormatName(info.param); });

// A WAV file built chunk by chunk: 16-bit (or 8-bit) PCM of a tone that
// swells from quiet to loud, with any chunks before and after the samples.
struct Chunk {
  std::string id;
  std::vector<std::uint8_t> body;
};

std::vector<std::uint8_t> ToneSamples(int frames, int rate, int channels, int bits) {
  std::vector<std::uint8_t> out;
  for (int f = 0; f < frames; ++f) {
    const double swell = 0.1 + 0.5 * f / frames;
    const double v = swell * std::sin(2 * std::numbers::pi * 660.0 * f / rate);
    for (int c = 0; c < channels; ++c) {
      if (bits == 8) {
        out.push_back(static_cast<std::uint8_t>(std::lround(128 + v * 127)));
      } else {
        const auto s =
            static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767)));
        out.push_back(static_cast<std::uint8_t>(s));
        out.push_back(static_cast<std::uint8_t>(s >> 8));
      }
    }
  }
  return out;
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

Chunk Fmt(int rate, int channels, int bits) {
  Chunk c{"fmt ", {}};
  PutLe(c.body, 1, 2);  // PCM
  PutLe(c.body, static_cast<std::uint32_t>(channels), 2);
  PutLe(c.body, static_cast<std::uint32_t>(rate), 4);
  PutLe(c.body, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
  PutLe(c.body, static_cast<std::uint32_t>(channels * bits / 8), 2);
  PutLe(c.body, static_cast<std::uint32_t>(bits), 2);
  return c;
}

Chunk Info(const std::string& text) {  // a LIST of one INFO text, of the text's odd or even length
  Chunk c{"LIST", {'I', 'N', 'F', 'O'}};
  c.body.insert(c.body.end(), text.begin(), text.end());
  return c;
}

Chunk Fact(std::uint32_t frames) {
  Chunk c{"fact", {}};
  PutLe(c.body, frames, 4);
  return c;
}

// Every chunk of odd length is followed by its pad byte, as RIFF has it,
// except the last one when `pad_last` is false.
std::vector<std::uint8_t> Riff(const std::vector<Chunk>& chunks, bool pad_last = true) {
  std::vector<std::uint8_t> body{'W', 'A', 'V', 'E'};
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    const Chunk& c = chunks[i];
    body.insert(body.end(), c.id.begin(), c.id.end());
    PutLe(body, static_cast<std::uint32_t>(c.body.size()), 4);
    body.insert(body.end(), c.body.begin(), c.body.end());
    if (c.body.size() % 2 == 1 && (pad_last || i + 1 < chunks.size())) body.push_back(0);
  }
  std::vector<std::uint8_t> out{'R', 'I', 'F', 'F'};
  PutLe(out, static_cast<std::uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

class WavChunksTest : public DiskMixerTest {};

// Each file holds the same samples as a plain fmt-and-data file, so each
// decodes to exactly its samples and plays them whole.
TEST_F(WavChunksTest, OddLengthChunksAroundTheSamplesStillPlay) {
  const int rate = 22050, frames = 6615;  // 300 ms; odd, so 8-bit mono data is odd too
  const Chunk stereo{"data", ToneSamples(frames, rate, 2, 16)};
  const Chunk mono8{"data", ToneSamples(frames, rate, 1, 8)};
  const Chunk fmt16 = Fmt(rate, 2, 16), fmt8 = Fmt(rate, 1, 8);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file, plain;
  } cases[] = {
      {"odd LIST before the data", Riff({fmt16, Info("Frost"), stereo}), Riff({fmt16, stereo})},
      {"odd LIST before fmt", Riff({Info("wick"), Info("snow"), fmt16, stereo}),
       Riff({fmt16, stereo})},
      {"fact and odd LIST before, odd LIST after",
       Riff({fmt16, Fact(frames), Info("ice"), stereo, Info("bell")}), Riff({fmt16, stereo})},
      {"odd data with its pad byte, odd LIST after", Riff({fmt8, mono8, Info("pad")}),
       Riff({fmt8, mono8})},
      {"odd LIST last, without its pad byte", Riff({fmt16, stereo, Info("end")}, false),
       Riff({fmt16, stereo})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!Open(k48kFloatMono)) return;
    harness::WriteFile((dir_ / "plain.wav").string(), c.plain);
    harness::WriteFile((dir_ / "chunks.wav").string(), c.file);
    Sound plain = LoadSound((dir_ / "plain.wav").string());
    Sound s = LoadSound((dir_ / "chunks.wav").string());
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(s, nullptr) << "refused";
    EXPECT_TRUE(s->pcm == plain->pcm) << "other samples than the plain file's";
    EXPECT_NEAR(SoundLengthMs(s), 300, 1);
    const Signal ref = disk::SoundSignal(plain);
    Channel ch = PlaySound(s);
    ASSERT_TRUE(WaitSilent(ch, 10000));
    EXPECT_TRUE(disk::PlayedWhole(ref, Close(), 1.0));
  }
}

// The output device goes away while the music plays: the capture file can
// no longer be written (the process's file size limit is reached), so the
// disk driver reports the device lost, as an unplugged headset does. The
// device that takes over runs at another format.
class DeviceLossTest : public DiskMixerTest {
 protected:
  void TearDown() override {
    setrlimit(RLIMIT_FSIZE, &saved_limit_);
    std::signal(SIGXFSZ, SIG_DFL);
    DiskMixerTest::TearDown();
  }
  // Lets the capture file grow by no more than about `bytes` and waits for
  // SDL's news of the lost device.
  bool LoseDevice(std::uintmax_t bytes, SDL_Event& lost) {
    getrlimit(RLIMIT_FSIZE, &saved_limit_);
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    rlimit limit = saved_limit_;
    limit.rlim_cur = std::filesystem::file_size(CapturePath()) + bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    const Uint64 end = SDL_GetTicks64() + 10000;
    bool got = false;
    while (!got && SDL_GetTicks64() < end) {
      SDL_PumpEvents();
      got = SDL_PeepEvents(&lost, 1, SDL_GETEVENT, SDL_AUDIODEVICEREMOVED,
                           SDL_AUDIODEVICEREMOVED) == 1;
      if (!got) SDL_Delay(1);
    }
    setrlimit(RLIMIT_FSIZE, &saved_limit_);
    return got;
  }
  rlimit saved_limit_{};
};

TEST_F(DeviceLossTest, MusicPlaysOnToItsEndAndLoopsOnTheNewDevice) {
  ASSERT_TRUE(Open(kGameFormat));
  ResetPrefsGlobals();
  ResetSoundGlobals();
  MusicVolume = 0.6f;
  const int frames = 22050;  // half a second
  harness::WriteFile((dir_ / "tune.wav").string(),
                     Riff({Fmt(44100, 2, 16), {"data", ToneSamples(frames, 44100, 2, 16)}}));
  Sound tune = LoadSound((dir_ / "tune.wav").string(), 1);
  ASSERT_NE(tune, nullptr);
  const Signal ref = disk::SoundSignal(tune);
  // A long effect is still playing when the device goes.
  harness::WriteFile((dir_ / "long.wav").string(),
                     Riff({Fmt(44100, 2, 16), {"data", ToneSamples(5 * 44100, 44100, 2, 16)}}));
  PlayMusic(tune);
  Channel effect = PlaySound(LoadSound((dir_ / "long.wav").string()));
  // A few loops go out before the device is lost.
  const std::uintmax_t second = 44100 * 4;
  ASSERT_TRUE(WaitCaptureBytes(3 * second, 10000));
  ASSERT_TRUE(IsChannelPlaying(effect));
  SDL_Event lost;
  ASSERT_TRUE(LoseDevice(second / 4, lost)) << "SDL did not report the lost device";
  EXPECT_EQ(lost.adevice.iscapture, 0);

  NewCaptureFile();
  format_ = k48kFloatMono;
  SetMixerRequest(k48kFloatMono);
  HandleEvent(lost);
  EXPECT_TRUE(IsChannelPlaying(MusicChannel));
  // Only the music carries on: a one-off effect is not started again (the
  // capture would hold it under the music).
  EXPECT_FALSE(IsChannelPlaying(effect));
  // Two whole loops and the start of a third on the new device.
  ASSERT_TRUE(WaitCaptureBytes(
      static_cast<std::uintmax_t>(disk::FrameBytes(k48kFloatMono)) * 48000 * 3 / 2, 10000));
  EXPECT_TRUE(IsChannelPlaying(MusicChannel));
  const Signal out = Close();
  EXPECT_TRUE(disk::PlayedLooping(ref, 2, out, MusicVolume));
}

}  // namespace
