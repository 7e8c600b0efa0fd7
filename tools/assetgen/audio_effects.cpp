// audio_effects.cpp - the effects: a wooden menu tick, rising and falling
// chimes, the snowy thump of a placed block, the dull buzz of a refused one,
// the sleigh bell of a sack and the crack and shards of breaking ice.
#include "audio_effects.h"

#include <algorithm>
#include <cmath>

namespace audiogen {
namespace {

// Adds filtered noise with an exponential decay (and a short attack).
void NoiseBurst(Mono& out, Rng& rng, double at_s, double length_s, Biquad filter, double amp,
                double attack_s, double decay_s) {
  const size_t start = static_cast<size_t>(at_s * kRate), n = static_cast<size_t>(length_s * kRate);
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double env = amp * std::exp(-t / decay_s);
    if (t < attack_s) env *= t / attack_s;
    out[start + i] += static_cast<float>(filter.Process(rng.Bipolar()) * env);
  }
}

// Adds a decaying sine.
void Ping(Mono& out, double at_s, double freq, double amp, double decay_s, double length_s) {
  const size_t start = static_cast<size_t>(at_s * kRate), n = static_cast<size_t>(length_s * kRate);
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double env = amp * std::exp(-t / decay_s);
    if (t < 0.0008) env *= t / 0.0008;
    out[start + i] += static_cast<float>(std::sin(2.0 * kPi * freq * t) * env);
  }
}

// A little room around a chime: the mono sound through the reverb.
void AddRoom(Mono& x, double wet, double rt60) {
  Stereo s(x.size());
  s.l = x;
  s.r = x;
  Stereo w = Reverb(s, rt60, 6000.0, rt60 * 0.6);
  x.resize(w.Frames(), 0.0f);
  for (size_t i = 0; i < x.size(); ++i) x[i] += static_cast<float>(wet * 0.5 * (w.l[i] + w.r[i]));
}

// Sets a sound's loudness: its loudest 50 ms reach the target RMS unless
// that would push the peak above the ceiling. Then the tail is faded and
// the sound ends in true silence.
void Level(Mono& x, double target_rms, double fade_s) {
  RemoveDc(x);
  const size_t win = kRate / 20;
  double loudest = 0.0;
  for (size_t i = 0; i + win <= x.size(); i += win / 4)
    loudest = std::max(loudest, Rms(x, i, i + win));
  if (loudest <= 0.0) return;
  double g = target_rms / loudest;
  const double ceiling = std::pow(10.0, -1.5 / 20.0);
  g = std::min(g, ceiling / Peak(x));
  Scale(x, g);
  TrimSilence(x, 1.0 / 32768.0);
  FadeTail(x, std::min(fade_s, x.size() / 2.0 / kRate));
  x.push_back(0.0f);
}

Mono Click() {
  Rng rng(0xc11c);
  Mono x;
  NoiseBurst(x, rng, 0.0, 0.05, Biquad::BandPass(2300.0, 5.0), 1.4, 0.0005, 0.006);
  Ping(x, 0.0, 1450.0, 0.55, 0.012, 0.07);
  Ping(x, 0.0, 760.0, 0.40, 0.018, 0.08);
  return x;
}

// A chime note: a celesta with a little FM bell and an octave shimmer.
Mono Chime(double freq, double velocity, double length_s) {
  Mono c = Celesta(freq, velocity, length_s);
  Mono b = FmBell(freq, velocity * 0.35, length_s, 2.0, 1.4, 0.3);
  Mono g = Glockenspiel(freq * 2.0, velocity * 0.12, length_s);
  for (size_t i = 0; i < c.size(); ++i) c[i] += b[i] + g[i];
  return c;
}

Mono Accept() {
  Mono x;
  MixInto(x, Chime(MidiToHz(81), 0.8, 0.7), 0.0, 1.0);   // A5
  MixInto(x, Chime(MidiToHz(88), 0.9, 0.8), 0.09, 1.0);  // E6
  AddRoom(x, 0.18, 0.9);
  return x;
}

Mono Cancel() {
  Mono x;
  MixInto(x, Chime(MidiToHz(76), 0.85, 0.7), 0.0, 1.0);   // E5
  MixInto(x, Chime(MidiToHz(69), 0.75, 0.8), 0.10, 1.0);  // A4
  AddRoom(x, 0.15, 0.8);
  return x;
}

Mono Deploy() {
  Rng rng(0xde9107);
  Mono x(static_cast<size_t>(0.6 * kRate), 0.0f);
  // The thump: a sine that sinks in pitch as it dies.
  double phase = 0.0;
  for (size_t i = 0; i < static_cast<size_t>(0.25 * kRate); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = 55.0 + 95.0 * std::exp(-t / 0.04);
    phase += 2.0 * kPi * f / kRate;
    double env = std::exp(-t / 0.07);
    if (t < 0.003) env *= t / 0.003;
    x[i] += static_cast<float>(0.9 * env * std::sin(phase));
  }
  // The crunch of packed snow.
  NoiseBurst(x, rng, 0.0, 0.2, Biquad::LowPass(1800.0, 0.7), 0.55, 0.003, 0.045);
  NoiseBurst(x, rng, 0.004, 0.15, Biquad::BandPass(900.0, 1.5), 0.45, 0.002, 0.03);
  // The sparkle: a few tiny high bells.
  const int notes[4] = {100, 103, 105, 107};  // E7 G7 A7 B7
  for (int k = 0; k < 4; ++k) {
    Mono p = Glockenspiel(MidiToHz(notes[(k * 3 + 1) % 4]), rng.Range(0.10, 0.17), 0.45);
    MixInto(x, p, 0.035 + 0.04 * k + rng.Range(0.0, 0.015), 1.0);
  }
  return x;
}

Mono Error() {
  Mono x(static_cast<size_t>(0.28 * kRate), 0.0f);
  // Two short buzzes of a dull, slightly rough square wave.
  for (int b = 0; b < 2; ++b) {
    const double at = b * 0.13, len = 0.085;
    Biquad dull = Biquad::LowPass(850.0, 0.7);
    const size_t start = static_cast<size_t>(at * kRate),
                 n = static_cast<size_t>((len + 0.03) * kRate);
    for (size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      double s = 0.0;
      for (int h = 1; h <= 19; h += 2) {
        s += std::sin(2.0 * kPi * 150.0 * h * t) / h;
        s += 0.6 * std::sin(2.0 * kPi * 157.0 * h * t) / h;
      }
      double env = 1.0;
      if (t < 0.004) env = t / 0.004;
      if (t > len) env *= std::max(0.0, 1.0 - (t - len) / 0.02);
      x[start + i] += static_cast<float>(dull.Process(s) * env * 0.6);
    }
  }
  return x;
}

Mono Bell() {
  Rng rng(0xbe11);
  Mono x;
  MixInto(x, SleighShake(rng, 0.9, 1.0), 0.0, 1.0);
  MixInto(x, SleighShake(rng, 1.0, 1.12), 0.11, 1.0);
  MixInto(x, SleighShake(rng, 0.6, 1.05), 0.22, 1.0);
  // A bright ding rings through the jingles.
  MixInto(x, FmBell(MidiToHz(96), 0.35, 0.9, 3.5, 1.8, 0.35), 0.0, 1.0);  // C7
  MixInto(x, Glockenspiel(MidiToHz(103), 0.22, 0.8), 0.11, 1.0);          // G7
  AddRoom(x, 0.12, 0.8);
  return x;
}

Mono IceBreak() {
  Rng rng(0x1ceb4e);
  Mono x(static_cast<size_t>(1.1 * kRate), 0.0f);
  // The crack: a sharp bright snap with small splinters around it.
  NoiseBurst(x, rng, 0.0, 0.08, Biquad::HighPass(1500.0, 0.7), 1.2, 0.0004, 0.009);
  NoiseBurst(x, rng, 0.0, 0.15, Biquad::BandPass(600.0, 1.2), 0.5, 0.001, 0.04);
  for (int k = 0; k < 7; ++k)
    NoiseBurst(x, rng, rng.Range(0.0, 0.06), 0.03, Biquad::BandPass(rng.Range(2000.0, 6000.0), 3.0),
               rng.Range(0.4, 0.9), 0.0003, 0.003);
  // The shards: glassy pings, thick at first and thinning out.
  for (int k = 0; k < 18; ++k) {
    const double u = (k + rng.Range(0.0, 1.0)) / 18.0;
    const double at = 0.05 + 0.7 * std::pow(u, 1.6);
    const double vel = 0.5 * (1.0 - 0.7 * u) * rng.Range(0.7, 1.0);
    MixInto(x, FmBell(rng.Range(2600.0, 6800.0), vel, 0.35, 2.71, 0.9, rng.Range(0.06, 0.16)), at,
            1.0);
  }
  AddRoom(x, 0.15, 0.7);
  return x;
}

}  // namespace

std::vector<Effect> RenderEffects() {
  std::vector<Effect> fx = {
      {"m_click.wav", Click()},        {"m_accept.wav", Accept()}, {"m_cancel.wav", Cancel()},
      {"deploy.wav", Deploy()},        {"error.wav", Error()},     {"s_bell.wav", Bell()},
      {"s_ice_break.wav", IceBreak()},
  };
  // Menu ticks sit a little under the rest; every tail fades out.
  for (Effect& e : fx) {
    const double target = e.file == "m_click.wav" ? 0.14 : 0.2;
    Level(e.samples, target, e.file == "m_click.wav" ? 0.02 : 0.12);
  }
  return fx;
}

}  // namespace audiogen
