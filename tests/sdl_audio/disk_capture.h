// disk_capture.h - the SDL backend's mixer on SDL's disk audio driver, which
// takes exactly the sample format it is asked for and writes every mixed
// sample to a file; and the measures a test takes of what came out.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_audio.h"

namespace disk {

// A mono signal: the mean of its channels, as floats in -1..1.
struct Signal {
  int rate = 0;
  std::vector<float> samples;
};

// The sound's decoded samples (16-bit stereo at 44100 Hz), made mono.
Signal SoundSignal(Sound s);
// What the disk driver wrote, read in the format the mixer was asked for.
Signal ReadCapture(const std::string& path, const MixerFormat& format);

// The first and last sample from `from` on louder than `threshold`; both -1
// when there is none.
struct Span {
  long first = -1, last = -1;
  double Ms(int rate) const { return first < 0 ? 0.0 : (last - first) * 1000.0 / rate; }
};
Span Audible(const Signal& s, long from, float threshold);

// How a stretch of output compares with a stretch of reference, both taken
// from their first audible sample on, over the reference's audible length:
// the loudness of each 10 ms block side by side.
struct Match {
  double correlation = 0;  // of the two block loudness curves
  double loudness = 0;     // output's RMS over the reference's
  double worst_block = 0;  // largest block difference, over the loudest reference block
};
Match Compare(const Signal& ref, long ref_from, long ref_blocks, const Signal& out, long out_from);

// The output holds the sound played once, whole: as long (within 2 ms and
// 0.2%),
// block by block as loud (times `volume`), and followed by silence, so the
// capture did not stop inside it.
::testing::AssertionResult PlayedWhole(const Signal& sound, const Signal& out, double volume);
// The output holds the sound played `loops` times over from its start, block
// by block as loud, and then still going.
::testing::AssertionResult PlayedLooping(const Signal& sound, int loops, const Signal& out,
                                         double volume);

// Runs the SDL backend with its mixer on the disk driver, as fast as the
// machine mixes (SDL_DISKAUDIODELAY=0), writing into files of a fresh
// folder. Each Open starts the platform with a new capture file.
class DiskMixerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Starts the platform with the mixer asking for `format`; false (and a
  // test failure) when the mixer did not open at exactly that format.
  bool Open(const MixerFormat& format);
  // Shuts the platform down, which closes the capture file, and reads it.
  Signal Close();
  // The capture file the open mixer writes to.
  const std::string& CapturePath() const { return capture_; }
  // Points the next opening of the output device at a new capture file.
  void NewCaptureFile();
  // Waits in real time until the channel has gone quiet (false after
  // `timeout_ms`), then until the capture holds a tenth of a second more.
  bool WaitSilent(Channel c, int timeout_ms) const;
  // Waits until the capture file holds at least `bytes` (false after
  // `timeout_ms`).
  bool WaitCaptureBytes(std::uintmax_t bytes, int timeout_ms) const;

  std::filesystem::path dir_;
  std::string capture_;
  MixerFormat format_;
  bool open_ = false;
  int files_ = 0;
};

// The format's name for test output.
std::string FormatName(const MixerFormat& f);
int FrameBytes(const MixerFormat& f);

}  // namespace disk

// Names a format in test output instead of its bytes.
inline void PrintTo(const MixerFormat& f, std::ostream* os) { *os << disk::FormatName(f); }
