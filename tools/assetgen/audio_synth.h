// audio_synth.h - the small synthesiser behind every effect and tune: a
// seeded random generator, filters, the instruments of the game's winter
// sound (bells, celesta, glockenspiel, music box, sleigh bells, pads, a
// plucked bass), a feedback delay network reverb, and level helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace audiogen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// xorshift64*: the same numbers on every run and every machine.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9e3779b97f4a7c15ull) {}
  std::uint64_t Next();
  double Uniform();                    // [0, 1)
  double Range(double lo, double hi);  // [lo, hi)
  double Bipolar() { return Range(-1.0, 1.0); }

 private:
  std::uint64_t state_;
};

// A stereo buffer of float samples in -1..1.
struct Stereo {
  std::vector<float> l, r;
  explicit Stereo(size_t frames = 0) : l(frames, 0.0f), r(frames, 0.0f) {}
  size_t Frames() const { return l.size(); }
  void Grow(size_t frames) {
    if (frames > l.size()) {
      l.resize(frames, 0.0f);
      r.resize(frames, 0.0f);
    }
  }
};

// A mono sound: float samples at kRate, starting at its first sample.
using Mono = std::vector<float>;

// Mixes a mono voice into a stereo buffer at a time in seconds, with a
// gain and a pan position (-1 left, 0 centre, 1 right; constant power).
void MixInto(Stereo& out, const Mono& voice, double at_seconds, double gain, double pan);
// Mixes a mono voice into a mono buffer.
void MixInto(Mono& out, const Mono& voice, double at_seconds, double gain);

// RBJ biquad filter.
class Biquad {
 public:
  static Biquad LowPass(double freq, double q);
  static Biquad HighPass(double freq, double q);
  static Biquad BandPass(double freq, double q);  // unity gain at the centre
  double Process(double x);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

double MidiToHz(double note);

// Instruments. Each returns a mono voice that starts at its first sample
// and rings out to silence; velocity scales loudness (about 0..1).
Mono Celesta(double freq, double velocity, double length_s = 2.5);
Mono Glockenspiel(double freq, double velocity, double length_s = 3.0);
Mono MusicBox(double freq, double velocity, double length_s = 2.2);
// An FM bell: carrier and a modulator at an inharmonic ratio whose depth
// dies away faster than the tone, as in a struck bell.
Mono FmBell(double freq, double velocity, double length_s, double ratio, double index,
            double decay_s);
// One shake of a sleigh bell: a cluster of small jingles.
Mono SleighShake(Rng& rng, double velocity, double brightness = 1.0);
// A plucked string (Karplus-Strong) with a soft, warm tone.
Mono PluckedBass(Rng& rng, double freq, double velocity, double hold_s);
// A soft pad note: detuned warm voices with a slow swell and release.
// Writes into both channels with the voices spread across the stereo field.
void PadNote(Stereo& out, double freq, double at_s, double hold_s, double gain, Rng& rng);

// Feedback delay network reverb (eight lines, Hadamard mixing, damping).
// Returns the wet signal only, as long as the input plus `tail_s`.
Stereo Reverb(const Stereo& dry, double rt60_s, double damping_hz, double tail_s);

// Level helpers.
double Peak(const std::vector<float>& x);
double Peak(const Stereo& s);
double Rms(const std::vector<float>& x, size_t from, size_t to);
void Scale(std::vector<float>& x, double g);
void Scale(Stereo& s, double g);
// Fades the last `seconds` of a sound to silence along a raised cosine.
void FadeTail(std::vector<float>& x, double seconds);
// Removes any DC offset with a gentle high-pass at 20 Hz.
void RemoveDc(std::vector<float>& x);
// Trims trailing samples below the level (relative to full scale).
void TrimSilence(std::vector<float>& x, double level);

}  // namespace audiogen
