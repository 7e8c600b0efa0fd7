// sound_bomb_test.cpp - sounds longer than the decoders accept are refused,
// whether the stream says how long it is or lies about it; sounds within
// the limit, chained or not, decode to their whole length, and converting
// them piece by piece leaves no trace in the samples.
#include <SDL.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <ostream>

#include "hardening/bomb_files.h"
#include "platform/decode/audio_decode.h"
#include "support/harness.h"

namespace {

constexpr int kLinkMs = 20000;  // one link: 20 s of 8 kHz mono

const std::vector<std::uint8_t>& Link() {
  static const std::vector<std::uint8_t> link = harness::MakeOgg(kLinkMs, 8000, 1);
  return link;
}

std::size_t SamplesFor(long ms) { return static_cast<std::size_t>(ms) * 441 / 10 * 2; }

struct OggCase {
  const char* name;
  int links;
  int claims_seconds;  // what every link's last page says it holds; 0: the truth
  bool decodes;
};

void PrintTo(const OggCase& c, std::ostream* os) { *os << c.name; }

class OggLength : public ::testing::TestWithParam<OggCase> {};

TEST_P(OggLength, DecodesWithinTheLimitOnly) {
  const OggCase& c = GetParam();
  std::vector<std::uint8_t> link = Link();
  if (c.claims_seconds != 0) bombs::SetLastGranule(link, 8000LL * c.claims_seconds);
  const std::vector<std::uint8_t> file = bombs::ChainCopies(link, c.links);
  std::vector<std::int16_t> pcm;
  EXPECT_EQ(DecodeOgg(file.data(), file.size(), pcm), c.decodes);
  if (c.decodes) {
    const double want = static_cast<double>(SamplesFor(static_cast<long>(kLinkMs) * c.links));
    // libvorbis cuts each link's last page down to what the link claims.
    const double slack = c.claims_seconds != 0 ? 0.01 : 0.001;
    EXPECT_NEAR(static_cast<double>(pcm.size()), want, want * slack);
    EXPECT_LT(pcm.capacity(), pcm.size() + pcm.size() / 32) << "the sound keeps no unused room";
  } else {
    EXPECT_TRUE(pcm.empty());
    EXPECT_EQ(pcm.capacity(), 0u) << "a refused sound keeps no memory";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, OggLength,
    ::testing::Values(OggCase{"OneMinuteChained", 3, 0, true},
                      OggCase{"OneMinuteClaimingThreeSeconds", 3, 1, true},
                      OggCase{"TwentySecondsClaimingFourMinutes", 1, 240, true},
                      OggCase{"SixMinutesClaimed", 18, 0, false},
                      OggCase{"SixMinutesClaimingEighteenSeconds", 18, 1, false},
                      // A claim past the limit is refused even though the
                      // samples behind it would fit.
                      OggCase{"TwentySecondsClaimingSixMinutes", 1, 360, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavLength, DecodesWithinTheLimitOnly) {
  struct Case {
    int ms;
    bool decodes;
  } cases[] = {{60000, true}, {300000, true}, {300001, false}, {301000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    const std::vector<std::uint8_t> file = harness::MakeWav(c.ms, 8000, 1, 8);
    std::vector<std::int16_t> pcm;
    EXPECT_EQ(DecodeWav(file.data(), file.size(), pcm), c.decodes);
    EXPECT_EQ(pcm.size(), c.decodes ? SamplesFor(c.ms) : 0u);
  }
}

// The harness's WAV tone, 0.25 of full scale at 440 Hz, as it should sound
// at the sounds' own rate.
double IdealTone(std::size_t frame) {
  return 0.25 * 32767 * std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(frame) / 44100);
}

// Ten seconds span several conversion windows at every rate; a seam, a
// dropped frame or a drift in time between the windows shows as a tone out
// of step with the ideal one.
TEST(Resampling, KeepsTheToneInStepAcrossTheWholeSound) {
  struct Case {
    int rate, channels;
  } cases[] = {{8000, 1}, {22050, 2}, {32000, 1}, {48000, 2}, {96000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    const std::vector<std::uint8_t> file = harness::MakeWav(10000, c.rate, c.channels, 16);
    std::vector<std::int16_t> pcm;
    ASSERT_TRUE(DecodeWav(file.data(), file.size(), pcm));
    const std::size_t frames = pcm.size() / 2;
    EXPECT_NEAR(static_cast<double>(frames), 441000.0, 1.0);
    double worst = 0;
    std::size_t worst_at = 0;
    // The first and last few frames fade in and out through the filter.
    for (std::size_t f = 16; f + 16 < frames; ++f) {
      const double error =
          std::max(std::fabs(pcm[2 * f] - IdealTone(f)), std::fabs(pcm[2 * f + 1] - IdealTone(f)));
      if (error > worst) {
        worst = error;
        worst_at = f;
      }
    }
    EXPECT_LT(worst, 64.0) << "at frame " << worst_at << " of " << frames;
  }
}

// Silence stays silence to the last sample, also in the unsigned 8-bit
// format whose silence is not zero.
TEST(Resampling, SilenceEndsSilent) {
  std::vector<std::uint8_t> file = harness::MakeWav(5000, 8000, 1, 8);
  std::memset(file.data() + 44, 0x80, file.size() - 44);
  std::vector<std::int16_t> pcm;
  ASSERT_TRUE(DecodeWav(file.data(), file.size(), pcm));
  ASSERT_EQ(pcm.size(), SamplesFor(5000));
  std::size_t loud = 0;
  for (std::int16_t s : pcm) loud += s != 0;
  EXPECT_EQ(loud, 0u) << "last sample " << pcm.back();
}

// The samples libvorbis gives for one stream, before any conversion.
std::vector<std::uint8_t> RawOgg(const std::vector<std::uint8_t>& file) {
  struct Reader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t pos = 0;
  } reader{&file};
  ov_callbacks cb{};
  cb.read_func = [](void* out, size_t size, size_t count, void* source) -> size_t {
    auto* r = static_cast<Reader*>(source);
    const size_t n = std::min(count * size, r->bytes->size() - r->pos);
    std::memcpy(out, r->bytes->data() + r->pos, n);
    r->pos += n;
    return n / (size ? size : 1);
  };
  OggVorbis_File vf;
  std::vector<std::uint8_t> raw;
  if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0) return raw;
  char buf[4096];
  int section = 0;
  for (long n; (n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0;) {
    raw.insert(raw.end(), buf, buf + n);
  }
  ov_clear(&vf);
  return raw;
}

// An OGG stream is converted as it is decoded, a few kilobytes at a time;
// that gives the same samples as converting all of it in one go.
TEST(Resampling, StreamedOggMatchesOneWholeConversion) {
  struct Case {
    int rate, channels, links;
  } cases[] = {{8000, 1, 1}, {48000, 2, 1}, {22050, 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    const std::vector<std::uint8_t> link = harness::MakeOgg(8000, c.rate, c.channels);
    const std::vector<std::uint8_t> file = bombs::ChainCopies(link, c.links);
    std::vector<std::int16_t> streamed, whole;
    ASSERT_TRUE(DecodeOgg(file.data(), file.size(), streamed));
    const std::vector<std::uint8_t> one = RawOgg(link);
    ASSERT_FALSE(one.empty());
    std::vector<std::uint8_t> raw;
    for (int i = 0; i < c.links; ++i) raw.insert(raw.end(), one.begin(), one.end());
    ASSERT_TRUE(AppendConverted(raw.data(), raw.size(), AUDIO_S16LSB, c.channels, c.rate, whole));
    ASSERT_EQ(streamed.size(), whole.size());
    std::size_t differ = 0, first = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      if (std::abs(streamed[i] - whole[i]) > 1 && differ++ == 0) first = i;
    }
    EXPECT_EQ(differ, 0u) << "first at sample " << first << " of " << whole.size();
  }
}

}  // namespace
