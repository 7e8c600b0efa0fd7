// disk_capture.cpp - the disk driver's capture files and their measures.
#include "sdl_audio/disk_capture.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/headless/headless.h"
#include "platform/platform_state.h"

namespace disk {

namespace {

// A sound starts and ends where it first and last passes 1% of its peak
// (-40 dB): clear of the 16-bit steps a quiet tail is rounded to, and of
// the high shimmer that a device at a low rate leaves out.
constexpr float kFromPeak = 0.01f;
// At 44100 Hz a block is 441 samples. At 22050 Hz it would be 220.5, so blocks there alternate
// between 220 and 221 samples.
constexpr int kBlockMs = 10;

// The sample range of block k of a signal whose stretch starts at `from`.
long BlockStart(const Signal& s, long from, long k) {
  // The start is worked out from k each time rather than by adding up block lengths, so rounding
  // never builds up: at 22050 Hz the blocks start at 0, 220, 441. That keeps block k at the same
  // moment in two signals of different rates.
  return from + static_cast<long>(static_cast<long long>(k) * s.rate * kBlockMs / 1000);
}

double BlockRms(const Signal& s, long from, long k) {
  const long a = BlockStart(s, from, k), b = BlockStart(s, from, k + 1);
  double sum = 0;
  long n = 0;
  for (long i = a; i < b; ++i, ++n) {
    // Positions outside the signal count as silence and still count in n, so output that ends
    // early shows up as quieter blocks instead of being skipped.
    const double v = i >= 0 && i < static_cast<long>(s.samples.size()) ? s.samples[i] : 0.0;
    sum += v * v;
  }
  return n ? std::sqrt(sum / n) : 0.0;
}

}  // namespace

std::string FormatName(const MixerFormat& f) {
  // Float has to be tested first, because SDL's float formats carry the signed bit as well and
  // would otherwise be named S.
  std::string type = SDL_AUDIO_ISFLOAT(f.format) ? "F" : (SDL_AUDIO_ISSIGNED(f.format) ? "S" : "U");
  return std::to_string(f.rate) + "Hz_" + type + std::to_string(SDL_AUDIO_BITSIZE(f.format)) + "_" +
         (f.channels == 1 ? "mono" : std::to_string(f.channels) + "ch");
}

// 16-bit stereo gives 16 / 8 * 2 = 4 bytes for one sample of every channel.
int FrameBytes(const MixerFormat& f) { return SDL_AUDIO_BITSIZE(f.format) / 8 * f.channels; }

Signal SoundSignal(Sound s) {
  Signal out;
  out.rate = kPcmRate;
  out.samples.reserve(s->pcm.size() / kPcmChannels);
  // Left and right are averaged and scaled to -1..1, so 16384 and 0 become 0.25. The i + 1 bound
  // leaves out a last sample that has no partner.
  for (std::size_t i = 0; i + 1 < s->pcm.size(); i += kPcmChannels) {
    out.samples.push_back((s->pcm[i] + s->pcm[i + 1]) / 2.0f / 32768.0f);
  }
  return out;
}

Signal ReadCapture(const std::string& path, const MixerFormat& format) {
  Signal out;
  out.rate = format.rate;
  std::vector<std::uint8_t> bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::error_code ec;
    bytes.resize(static_cast<std::size_t>(std::filesystem::file_size(path, ec)));
    // The buffer shrinks to what was really read. A capture that cannot be opened leaves it empty,
    // and the signal then has a rate but no samples.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
  }
  const int frame = FrameBytes(format);
  if (frame <= 0) return out;
  // Division drops an incomplete frame at the end: 10 bytes of 16-bit stereo are 2 frames, with 2
  // bytes ignored.
  const std::size_t frames = bytes.size() / static_cast<std::size_t>(frame);
  const std::size_t samples = frames * static_cast<std::size_t>(format.channels);
  std::vector<float> all(samples);
  // Both accepted formats are in the machine's own byte order, so the bytes can be copied straight
  // into typed samples.
  if (format.format == AUDIO_F32SYS) {
    std::memcpy(all.data(), bytes.data(), samples * sizeof(float));
  } else if (format.format == AUDIO_S16SYS) {
    std::vector<std::int16_t> s16(samples);
    std::memcpy(s16.data(), bytes.data(), samples * sizeof(std::int16_t));
    for (std::size_t i = 0; i < samples; ++i) all[i] = s16[i] / 32768.0f;
  } else {
    ADD_FAILURE() << "a capture format the test does not read: " << FormatName(format);
    return out;
  }
  out.samples.resize(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < format.channels; ++c) sum += all[f * format.channels + c];
    out.samples[f] = sum / format.channels;
  }
  return out;
}

// The scan runs to the end of the signal, so quiet gaps inside a sound do not end the span. The
// comparison is strict: a signal of zeros has no audible sample even at threshold 0.
Span Audible(const Signal& s, long from, float threshold) {
  Span span;
  for (long i = std::max(0L, from); i < static_cast<long>(s.samples.size()); ++i) {
    if (std::fabs(s.samples[i]) > threshold) {
      if (span.first < 0) span.first = i;
      span.last = i;
    }
  }
  return span;
}

// Correlation sees only the shape of the curves, loudness only the overall level, and worst_block
// a single bad place. Reference blocks 0.1, 0.2 against output 0.1, 0.3 correlate fully, yet
// loudness is sqrt(0.10 / 0.05) = 1.41 and worst_block 0.1 / 0.2 = 0.5.
Match Compare(const Signal& ref, long ref_from, long ref_blocks, const Signal& out, long out_from) {
  std::vector<double> a, b;
  for (long k = 0; k < ref_blocks; ++k) {
    a.push_back(BlockRms(ref, ref_from, k));
    b.push_back(BlockRms(out, out_from, k));
  }
  Match m;
  // With no blocks the match stays all zero, which SameCurve refuses.
  if (a.empty()) return m;
  const double n = static_cast<double>(a.size());
  double ma = 0, mb = 0, pa = 0, pb = 0, peak = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ma += a[i] / n;
    mb += b[i] / n;
    pa += a[i] * a[i];
    pb += b[i] * b[i];
    peak = std::max(peak, a[i]);
  }
  double cov = 0, va = 0, vb = 0, worst = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    cov += (a[i] - ma) * (b[i] - mb);
    va += (a[i] - ma) * (a[i] - ma);
    vb += (b[i] - mb) * (b[i] - mb);
    worst = std::max(worst, std::fabs(a[i] - b[i]));
  }
  // A curve without variance has no correlation to compute; it gets 0, not a division by zero.
  m.correlation = va > 0 && vb > 0 ? cov / std::sqrt(va * vb) : 0.0;
  m.loudness = pa > 0 ? std::sqrt(pb / pa) : 0.0;
  m.worst_block = peak > 0 ? worst / peak : 0.0;
  return m;
}

namespace {

// The output from its first audible sample against the sound repeated
// `times`, at `volume`, over the repeats' audible length.
struct Comparison {
  Signal ref;
  Span want, got;
  Match match;
  float threshold = 0;  // of audible, from the sound's peak
  double tail_ms = 0;   // capture after the output's last audible sample
  ::testing::AssertionResult Fail() const {
    return ::testing::AssertionFailure()
           << "out " << got.Ms(rate) << " ms against " << want.Ms(ref.rate)
           << " ms, loudness curves correlate " << match.correlation << ", loudness "
           << match.loudness << " of the sound's at its volume, worst block off by "
           << match.worst_block << ", " << tail_ms << " ms of capture after the last sound";
  }
  // The output's sample rate, needed to turn got into milliseconds; want is counted at ref.rate.
  int rate = 1;
};

Comparison CompareOutput(const Signal& sound, int times, double volume, const Signal& out) {
  Comparison c;
  c.rate = out.rate;
  c.ref.rate = sound.rate;
  for (int i = 0; i < times; ++i) {
    for (float v : sound.samples) c.ref.samples.push_back(static_cast<float>(v * volume));
  }
  float peak = 0;
  for (float v : c.ref.samples) peak = std::max(peak, std::fabs(v));
  // The threshold comes from the sound after its volume is applied and serves both signals: a peak
  // of 0.5 at volume 0.6 gives 0.003.
  c.threshold = peak * kFromPeak;
  c.want = Audible(c.ref, 0, c.threshold);
  c.got = Audible(out, 0, c.threshold);
  // Match and tail_ms keep their zeros here, so callers look at want.first and got.first before
  // anything else.
  if (c.want.first < 0 || c.got.first < 0) return c;
  // With 48000 samples at 48000 Hz and the last audible one at index 45599, 2400 samples follow,
  // which is 50 ms.
  c.tail_ms = (static_cast<long>(out.samples.size()) - 1 - c.got.last) * 1000.0 / out.rate;
  // Only whole blocks are compared: an audible length of 305 ms gives 30 blocks and leaves out the
  // last 5 ms.
  c.match = Compare(c.ref, c.want.first, static_cast<long>(c.want.Ms(c.ref.rate)) / kBlockMs, out,
                    c.got.first);
  return c;
}

bool SameCurve(const Match& m) {
  return m.correlation >= 0.995 && m.worst_block <= 0.15 && std::fabs(m.loudness - 1.0) <= 0.03;
}

}  // namespace

::testing::AssertionResult PlayedWhole(const Signal& sound, const Signal& out, double volume) {
  const Comparison c = CompareOutput(sound, 1, volume, out);
  if (c.want.first < 0) return ::testing::AssertionFailure() << "the sound is silent";
  if (c.got.first < 0) return ::testing::AssertionFailure() << "nothing came out";
  const double want_ms = c.want.Ms(c.ref.rate);
  // A sound of 300 ms may be off by 2 + 0.6 = 2.6 ms.
  if (std::fabs(c.got.Ms(out.rate) - want_ms) > 2.0 + want_ms * 0.002) {
    return c.Fail() << ": not as long";
  }
  if (!SameCurve(c.match)) return c.Fail() << ": another loudness curve";
  if (c.tail_ms < 50) return c.Fail() << ": the capture stops inside the sound";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlayedLooping(const Signal& sound, int loops, const Signal& out,
                                         double volume) {
  const Comparison c = CompareOutput(sound, loops, volume, out);
  if (c.want.first < 0) return ::testing::AssertionFailure() << "the sound is silent";
  if (c.got.first < 0) return ::testing::AssertionFailure() << "nothing came out";
  if (!SameCurve(c.match)) return c.Fail() << ": another loudness curve";
  // This is where the next repeat becomes audible, counted at the output's rate: 2 loops of 22050
  // samples at 44100 Hz take 48000 samples at 48000 Hz. Anything audible from here on proves the
  // music went on.
  const long next = c.got.first + static_cast<long>(static_cast<long long>(loops) *
                                                    sound.samples.size() * out.rate / sound.rate);
  if (Audible(out, next, c.threshold).first < 0)
    return c.Fail() << ": it stops after " << loops << " loops";
  return ::testing::AssertionSuccess();
}

void DiskMixerTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  // Parameterised tests have slashes in their names, which would otherwise turn into nested
  // folders.
  std::replace(name.begin(), name.end(), '/', '_');
  dir_ = std::filesystem::temp_directory_path() /
         ("frostwick-disk-" + std::to_string(getpid()) + "-" + name);
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  // The environment has to be set before Open, since SDL reads these variables when it starts its
  // drivers and opens the device.
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
}

void DiskMixerTest::TearDown() {
  // A test that stops before Close leaves the platform running. It must go down before the folder
  // with its capture file is removed.
  if (open_) {
    ShutdownPlatform();
    open_ = false;
  }
  // Backend, mixer request and audio driver outlive the test object, so they are put back for
  // later tests in the same process.
  UseHeadlessBackend();
  SetMixerRequest(GameMixerRequest());
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::filesystem::remove_all(dir_);
}

// A device that is already open goes on writing to its old file; the new name counts from the next
// opening. The device loss test therefore calls this before it handles the loss.
void DiskMixerTest::NewCaptureFile() {
  capture_ = (dir_ / ("capture-" + std::to_string(++files_) + ".raw")).string();
  SDL_setenv("SDL_DISKAUDIOFILE", capture_.c_str(), 1);
}

bool DiskMixerTest::Open(const MixerFormat& format) {
  NewCaptureFile();
  format_ = format;
  SetMixerRequest(format);
  UseSdlBackend();
  InitPlatform();
  // Set before the format is checked, so TearDown shuts the platform down even when Open returns
  // false.
  open_ = true;
  MixerFormat got;
  if (!Mix_QuerySpec(&got.rate, &got.format, &got.channels)) {
    ADD_FAILURE() << "no mixer on the disk driver: " << Mix_GetError();
    return false;
  }
  EXPECT_EQ(FormatName(got), FormatName(format)) << "the mixer opened at another format";
  return got.rate == format.rate && got.format == format.format && got.channels == format.channels;
}

Signal DiskMixerTest::Close() {
  ShutdownPlatform();
  open_ = false;
  // The bytes are read as format_, so a test that moves the mixer to another format must update
  // that field first, as the device loss test does.
  return ReadCapture(capture_, format_);
}

bool DiskMixerTest::WaitSilent(Channel c, int timeout_ms) const {
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(timeout_ms);
  while (IsChannelPlaying(c) && SDL_GetTicks64() < end) SDL_Delay(1);
  // The loop also ends on timeout, so the channel is asked once more to tell the two apart.
  if (IsChannelPlaying(c)) return false;
  // A tenth of a second more, and the writes the C library may still hold.
  std::error_code ec;
  const std::uintmax_t now = std::filesystem::file_size(capture_, ec);
  // For 44100 Hz 16-bit stereo this is 4410 * 4 = 17640 bytes. PlayedWhole needs 50 ms of silence
  // after the sound, and this wait supplies it.
  const auto after = static_cast<std::uintmax_t>(format_.rate / 10 * FrameBytes(format_));
  return WaitCaptureBytes(now + after + BUFSIZ, timeout_ms);
}

bool DiskMixerTest::WaitCaptureBytes(std::uintmax_t bytes, int timeout_ms) const {
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(timeout_ms);
  std::error_code ec;
  while (SDL_GetTicks64() < end) {
    // On an error file_size returns the largest possible value, so without the check of ec a
    // missing file would pass as long enough.
    if (std::filesystem::file_size(capture_, ec) >= bytes && !ec) return true;
    SDL_Delay(1);
  }
  return false;
}

}  // namespace disk
