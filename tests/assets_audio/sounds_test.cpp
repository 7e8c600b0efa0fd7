// sounds_test.cpp - the shipped effects and tunes: each loads with the
// game's sound loader at a sensible length, and their decoded samples keep
// clear of clipping and DC, fade out cleanly and (for the loops) join their
// end to their start without a click.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/harness.h"

namespace {

constexpr double kCeiling = 0.891;  // -1 dBFS

struct Decoded {
  int channels = 0;
  long rate = 0;
  std::vector<std::vector<float>> ch;  // one vector of samples per channel
};

std::uint32_t Le(const std::vector<std::uint8_t>& b, size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

// Reads a canonical PCM WAV; fails the test on any other layout.
Decoded ReadWav(const std::string& path, int& format, int& bits) {
  Decoded d;
  const std::vector<std::uint8_t> b = harness::ReadFileBytes(path);
  if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
    ADD_FAILURE() << path << " is not a RIFF WAVE file";
    return d;
  }
  size_t at = 12, data = 0, data_len = 0;
  while (at + 8 <= b.size()) {
    const std::string id(b.begin() + at, b.begin() + at + 4);
    const size_t len = Le(b, at + 4, 4);
    if (id == "fmt ") {
      format = static_cast<int>(Le(b, at + 8, 2));
      d.channels = static_cast<int>(Le(b, at + 10, 2));
      d.rate = static_cast<long>(Le(b, at + 12, 4));
      bits = static_cast<int>(Le(b, at + 22, 2));
    } else if (id == "data") {
      data = at + 8;
      data_len = std::min(len, b.size() - data);
    }
    at += 8 + len + (len & 1);
  }
  if (d.channels < 1 || bits != 16 || data == 0) return d;
  d.ch.resize(d.channels);
  for (size_t i = data; i + 2 * d.channels <= data + data_len; i += 2 * d.channels)
    for (int c = 0; c < d.channels; ++c)
      d.ch[c].push_back(static_cast<std::int16_t>(Le(b, i + 2 * c, 2)) / 32768.0f);
  return d;
}

Decoded ReadOgg(const std::string& path) {
  Decoded d;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) {
    ADD_FAILURE() << path << " is not an Ogg Vorbis file";
    return d;
  }
  const vorbis_info* vi = ov_info(&vf, -1);
  d.channels = vi->channels;
  d.rate = vi->rate;
  d.ch.resize(d.channels);
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n <= 0) break;
    for (int c = 0; c < d.channels; ++c) d.ch[c].insert(d.ch[c].end(), pcm[c], pcm[c] + n);
  }
  ov_clear(&vf);
  return d;
}

double Peak(const std::vector<float>& x) {
  double p = 0.0;
  for (float v : x) p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}

double Rms(const std::vector<float>& x, size_t from, size_t to) {
  double s = 0.0;
  for (size_t i = from; i < to; ++i) s += static_cast<double>(x[i]) * x[i];
  return to > from ? std::sqrt(s / (to - from)) : 0.0;
}

double Mean(const std::vector<float>& x) {
  double s = 0.0;
  for (float v : x) s += v;
  return x.empty() ? 0.0 : s / x.size();
}

// RMS of the loudest 50 ms: how loud a short sound is heard.
double LoudestRms(const std::vector<float>& x, long rate) {
  const size_t win = static_cast<size_t>(rate / 20);
  double best = 0.0;
  for (size_t i = 0; i + win <= x.size(); i += win / 4) best = std::max(best, Rms(x, i, i + win));
  return best;
}

double Db(double v) { return 20.0 * std::log10(std::max(v, 1e-9)); }

class SoundFilesTest : public harness::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitPlatform();
  }
  // Length in ms as the game's loader reports it; 0 when it does not load.
  int LoadedLength(const std::string& path, int flags) {
    Sound s = LoadSound(path, flags);
    EXPECT_NE(s, nullptr) << path;
    const int ms = SoundLengthMs(s);
    FreeSound(s);
    return ms;
  }
};

struct EffectCase {
  const char* file;
  int min_ms, max_ms;
};

const EffectCase kEffects[] = {
    {"m_click.wav", 20, 300},       {"m_accept.wav", 200, 2000}, {"m_cancel.wav", 200, 2000},
    {"deploy.wav", 100, 1500},      {"error.wav", 100, 800},     {"s_bell.wav", 200, 2000},
    {"s_ice_break.wav", 300, 2500},
};

TEST_F(SoundFilesTest, EffectsAreShortMono16BitWavThatLoadAndEndInSilence) {
  for (const EffectCase& e : kEffects) {
    SCOPED_TRACE(e.file);
    const std::string path = std::string("res/sfx/") + e.file;
    const int ms = LoadedLength("res\\sfx\\" + std::string(e.file), 0);
    EXPECT_GE(ms, e.min_ms);
    EXPECT_LE(ms, e.max_ms);
    int format = 0, bits = 0;
    const Decoded d = ReadWav(path, format, bits);
    EXPECT_EQ(format, 1);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(d.rate, 44100);
    ASSERT_FALSE(d.ch.empty());
    const std::vector<float>& x = d.ch[0];
    EXPECT_NEAR(static_cast<double>(x.size()) * 1000.0 / d.rate, ms, 2.0);
    EXPECT_LE(Peak(x), kCeiling);
    EXPECT_LT(std::fabs(Mean(x)), 0.002);
    // Faded tail: the last 5 ms are near silence and the very last sample is 0.
    const size_t tail = static_cast<size_t>(d.rate / 200);
    EXPECT_LT(Peak(std::vector<float>(x.end() - tail, x.end())), 0.01);
    EXPECT_EQ(x.back(), 0.0f);
    // A fast attack: the sound is heard within its first 20 ms.
    const size_t head = static_cast<size_t>(d.rate / 50);
    EXPECT_GT(Peak(std::vector<float>(x.begin(), x.begin() + head)), 0.05);
  }
}

TEST_F(SoundFilesTest, EffectsShareOneLoudness) {
  std::vector<double> levels;
  for (const EffectCase& e : kEffects) {
    int format = 0, bits = 0;
    const Decoded d = ReadWav(std::string("res/sfx/") + e.file, format, bits);
    ASSERT_FALSE(d.ch.empty()) << e.file;
    levels.push_back(Db(LoudestRms(d.ch[0], d.rate)));
  }
  const auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
  EXPECT_LT(*hi - *lo, 8.0) << "quietest " << *lo << " dB, loudest " << *hi << " dB";
}

struct TuneCase {
  const char* file;
  int flags;
  int min_ms, max_ms;
  bool loops;
};

const TuneCase kTunes[] = {
    {"trk_title.ogg", 1, 60000, 120000, true},
    {"trk_game02.ogg", 1, 60000, 120000, true},
    {"trk_jingle.ogg", 0, 3000, 5999, false},
};

TEST_F(SoundFilesTest, TunesAreStereoVorbisOfTheirLengthWithoutClipping) {
  std::vector<double> levels;
  for (const TuneCase& t : kTunes) {
    SCOPED_TRACE(t.file);
    const int ms = LoadedLength("res\\sfx\\" + std::string(t.file), t.flags);
    EXPECT_GE(ms, t.min_ms);
    EXPECT_LE(ms, t.max_ms);
    const Decoded d = ReadOgg(std::string("res/sfx/") + t.file);
    ASSERT_EQ(d.channels, 2);
    EXPECT_EQ(d.rate, 44100);
    EXPECT_NEAR(static_cast<double>(d.ch[0].size()) * 1000.0 / d.rate, ms, 2.0);
    for (const std::vector<float>& x : d.ch) {
      EXPECT_LE(Peak(x), kCeiling);
      EXPECT_LT(std::fabs(Mean(x)), 0.002);
    }
    // The two channels differ: the mix is spread, not mono.
    double diff = 0.0;
    for (size_t i = 0; i < d.ch[0].size(); ++i) diff += std::fabs(d.ch[0][i] - d.ch[1][i]);
    EXPECT_GT(diff / d.ch[0].size(), 0.002);
    levels.push_back(Db(Rms(d.ch[0], 0, std::min<size_t>(d.ch[0].size(), 2 * d.rate))));
  }
  // Loudness of the first two seconds (the jingle's loud part) stays close.
  const auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
  EXPECT_LT(*hi - *lo, 6.0);
}

TEST_F(SoundFilesTest, LoopingTunesJoinEndToStartWithoutAClick) {
  for (const TuneCase& t : kTunes) {
    if (!t.loops) continue;
    SCOPED_TRACE(t.file);
    const Decoded d = ReadOgg(std::string("res/sfx/") + t.file);
    ASSERT_EQ(d.channels, 2);
    for (const std::vector<float>& x : d.ch) {
      ASSERT_GT(x.size(), 1000u);
      // The step across the seam is no larger than ordinary steps inside.
      std::vector<float> steps;
      for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
      std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
      const float typical = steps[steps.size() * 99 / 100];
      EXPECT_LE(std::fabs(x.front() - x.back()), typical);
      // Nor does the music stop or swell there: the last and first 100 ms
      // sound at about the same level as the whole tune.
      const size_t win = static_cast<size_t>(d.rate / 10);
      const double whole = Db(Rms(x, 0, x.size()));
      EXPECT_NEAR(Db(Rms(x, 0, win)), whole, 9.0);
      EXPECT_NEAR(Db(Rms(x, x.size() - win, x.size())), whole, 9.0);
    }
  }
}

TEST_F(SoundFilesTest, JingleRingsOutToSilence) {
  const Decoded d = ReadOgg("res/sfx/trk_jingle.ogg");
  ASSERT_EQ(d.channels, 2);
  for (const std::vector<float>& x : d.ch) {
    const size_t tail = static_cast<size_t>(d.rate / 20);
    EXPECT_LT(Peak(std::vector<float>(x.end() - tail, x.end())), 0.01);
  }
}

}  // namespace
