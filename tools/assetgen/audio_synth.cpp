// audio_synth.cpp - the synthesiser's building blocks: random numbers,
// filters, the struck and plucked instruments, the pad, the reverb and the
// level helpers used by the effects and the tunes.
#include "audio_synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace audiogen {

// A xorshift step whose result is scrambled by a multiplication, while the state itself stays
// unmultiplied. A zero state would stay zero, so the seed must not be zero. Adding or reordering
// draws changes every later random value from the same generator.
std::uint64_t Rng::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545f4914f6cdd1dull;
}

// Keeps the top 53 bits, which a double holds exactly, and divides by 2^53. The result can be 0
// but never 1.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

// Adds a voice at constant power across the stereo field, growing the output as needed. A voice
// that would start before zero is dropped whole, not cut.
void MixInto(Stereo& out, const Mono& voice, double at_seconds, double gain, double pan) {
  const long start = std::lround(at_seconds * kRate);
  if (start < 0) return;
  out.Grow(static_cast<size_t>(start) + voice.size());
  // Pan -1..1 becomes an angle of 0..90 degrees. The root of two makes the centre neutral: pan 0
  // gives 1.0 on both sides, and hard left gives about 1.41 and 0.
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  const double gl = gain * std::cos(angle) * std::sqrt(2.0),
               gr = gain * std::sin(angle) * std::sqrt(2.0);
  for (size_t i = 0; i < voice.size(); ++i) {
    out.l[start + i] += static_cast<float>(voice[i] * gl);
    out.r[start + i] += static_cast<float>(voice[i] * gr);
  }
}

// The output only ever grows, so voices may overlap and be added in any order.
void MixInto(Mono& out, const Mono& voice, double at_seconds, double gain) {
  const long start = std::lround(at_seconds * kRate);
  if (start < 0) return;
  if (out.size() < static_cast<size_t>(start) + voice.size())
    out.resize(static_cast<size_t>(start) + voice.size(), 0.0f);
  for (size_t i = 0; i < voice.size(); ++i) out[start + i] += static_cast<float>(voice[i] * gain);
}

// Dividing the coefficients by a0 here saves Process a division per sample. Gain is 1 at zero
// frequency. freq must lie between 0 and half the sample rate, and q above 0, to keep alpha
// positive.
Biquad Biquad::LowPass(double freq, double q) {
  const double w = 2.0 * kPi * freq / kRate, alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
  Biquad f;
  const double a0 = 1.0 + alpha;
  f.b0_ = (1.0 - c) / 2.0 / a0;
  f.b1_ = (1.0 - c) / a0;
  f.b2_ = (1.0 - c) / 2.0 / a0;
  f.a1_ = -2.0 * c / a0;
  f.a2_ = (1.0 - alpha) / a0;
  return f;
}

// Has the same poles as LowPass, but its b terms sum to zero, so a constant input dies away.
Biquad Biquad::HighPass(double freq, double q) {
  const double w = 2.0 * kPi * freq / kRate, alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
  Biquad f;
  const double a0 = 1.0 + alpha;
  f.b0_ = (1.0 + c) / 2.0 / a0;
  f.b1_ = -(1.0 + c) / a0;
  f.b2_ = (1.0 + c) / 2.0 / a0;
  f.a1_ = -2.0 * c / a0;
  f.a2_ = (1.0 - alpha) / a0;
  return f;
}

// Gain at freq is 1 for any q. A higher q therefore narrows the band and lets less noise energy
// through.
Biquad Biquad::BandPass(double freq, double q) {
  const double w = 2.0 * kPi * freq / kRate, alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
  Biquad f;
  const double a0 = 1.0 + alpha;
  f.b0_ = alpha / a0;
  f.b1_ = 0.0;
  f.b2_ = -alpha / a0;
  f.a1_ = -2.0 * c / a0;
  f.a2_ = (1.0 - alpha) / a0;
  return f;
}

// Feeds one sample through and keeps the last two inputs and outputs. Samples must come in order,
// and each independent signal needs its own filter, or one's history leaks into the other.
double Biquad::Process(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

// Note 69 is 440 Hz and each 12 steps double it, so 81 gives 880. Fractions of a step work too.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

namespace {

// The frequency is a multiple of the note's, and decay_s is the time to fall to 1/e, about 37
// percent.
struct Partial {
  double ratio, amp, decay_s;
};

// Sums decaying sine partials with a short attack; partials above the
// audible band are left out so nothing aliases. The last 30 ms fade out.
Mono Struck(double freq, double velocity, double length_s, const std::vector<Partial>& partials,
            double attack_s, double detune_cents = 0.0) {
  const size_t n = static_cast<size_t>(length_s * kRate);
  Mono out(n, 0.0f);
  const double fade = 0.03 * kRate;
  for (const Partial& p : partials) {
    const double f = freq * p.ratio * std::pow(2.0, detune_cents / 1200.0);
    if (f > 18000.0) continue;
    // Multiplying by k once per sample gives the exponential decay without calling exp in the
    // loop.
    const double w = 2.0 * kPi * f / kRate, k = std::exp(-1.0 / (p.decay_s * kRate));
    double env = p.amp * velocity;
    for (size_t i = 0; i < n; ++i) {
      double a = env;
      // Attack and fade shape the copy a, so env goes on decaying undisturbed.
      if (i < attack_s * kRate) a *= 0.5 - 0.5 * std::cos(kPi * i / (attack_s * kRate));
      if (i + fade > n) a *= (n - i) / fade;
      out[i] += static_cast<float>(a * std::sin(w * i));
      env *= k;
      // env can only fall, so nothing audible is lost by leaving the loop here.
      if (env < 1e-6) break;
    }
  }
  return out;
}

// Higher notes of struck metal ring shorter.
double RingScale(double freq) { return std::clamp(std::sqrt(523.25 / freq), 0.45, 1.6); }

}  // namespace

Mono Celesta(double freq, double velocity, double length_s) {
  // The scale is 1 at 523.25 Hz and 0.5 two octaves higher, at 2093 Hz.
  const double r = RingScale(freq);
  return Struck(freq, velocity, length_s,
                {{1.0, 1.0, 1.5 * r},
                 {2.0, 0.28, 0.45 * r},
                 {3.0, 0.10, 0.22 * r},
                 {4.02, 0.12, 0.09 * r},
                 {6.97, 0.05, 0.03}},
                0.0025);
}

// The ratios are those of a free metal bar, not whole multiples, which gives the metallic ring.
// Struck drops the top partial for notes above about 2015 Hz, where it would pass 18 kHz.
Mono Glockenspiel(double freq, double velocity, double length_s) {
  const double r = RingScale(freq);
  return Struck(freq, velocity, length_s,
                {{1.0, 1.0, 2.0 * r},
                 {2.756, 0.38, 0.7 * r},
                 {5.404, 0.18, 0.28 * r},
                 {8.933, 0.08, 0.1 * r}},
                0.0012);
}

Mono MusicBox(double freq, double velocity, double length_s) {
  const double r = RingScale(freq);
  std::vector<Partial> tine = {
      {1.0, 1.0, 1.2 * r}, {2.0, 0.06, 0.6 * r}, {5.93, 0.22, 0.09 * r}, {3.0, 0.04, 0.25 * r}};
  // Two slightly mistuned tines give the comb's gentle shimmer.
  Mono a = Struck(freq, velocity * 0.6, length_s, tine, 0.0015, -2.0);
  // The tines lie 4.5 cents apart, so an 880 Hz note beats about 2.3 times a second.
  Mono b = Struck(freq, velocity * 0.45, length_s, tine, 0.0015, 2.5);
  for (size_t i = 0; i < a.size(); ++i) a[i] += b[i];
  return a;
}

// A sine whose phase is pushed by a second one at ratio times its frequency. That push dies away
// faster than the loudness, so the strike is rich in overtones and the tail is nearly a pure tone.
Mono FmBell(double freq, double velocity, double length_s, double ratio, double index,
            double decay_s) {
  const size_t n = static_cast<size_t>(length_s * kRate);
  Mono out(n, 0.0f);
  const double fade = 0.03 * kRate;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double mod =
        index * std::exp(-t / (decay_s * 0.35)) * std::sin(2.0 * kPi * freq * ratio * t);
    double a = velocity * std::exp(-t / decay_s);
    if (t < 0.002) a *= t / 0.002;
    if (i + fade > n) a *= (n - i) / fade;
    out[i] = static_cast<float>(a * std::sin(2.0 * kPi * freq * t + mod));
  }
  return out;
}

// Always lasts 0.4 s. It draws on the caller's generator, so successive shakes differ but repeat
// from run to run.
Mono SleighShake(Rng& rng, double velocity, double brightness) {
  const size_t n = static_cast<size_t>(0.4 * kRate);
  Mono out(n, 0.0f);
  const int jingles = 9;
  for (int j = 0; j < jingles; ++j) {
    const size_t start = static_cast<size_t>(rng.Range(0.0, 0.04) * kRate);
    const double f = rng.Range(2600.0, 6200.0) * brightness;
    const double decay = rng.Range(0.035, 0.09);
    // Dividing by the number of jingles keeps the sum from growing if that number is changed.
    const double amp = rng.Range(0.5, 1.0) * velocity / jingles * 2.2;
    const double ratios[3] = {1.0, 1.47, 2.09};
    for (int p = 0; p < 3; ++p) {
      const double fp = f * ratios[p];
      // Skipping also skips the phase draw below, so a change of brightness can shift every later
      // random value.
      if (fp > 17000.0) continue;
      const double w = 2.0 * kPi * fp / kRate, k = std::exp(-1.0 / ((decay / (1 + p)) * kRate));
      double env = amp / (1.0 + p * 0.8);
      const double phase = rng.Range(0.0, 2.0 * kPi);
      for (size_t i = start; i < n && env > 1e-6; ++i) {
        // With a random phase the sine rarely starts at zero; the 40-sample ramp hides the click.
        const double atk = i - start < 40 ? (i - start) / 40.0 : 1.0;
        out[i] += static_cast<float>(env * atk * std::sin(w * (i - start) + phase));
        env *= k;
      }
    }
  }
  // The rattle of the pellets: a breath of bright noise.
  Biquad bp = Biquad::BandPass(7500.0 * brightness, 1.2);
  double env = 0.25 * velocity;
  const double k = std::exp(-1.0 / (0.025 * kRate));
  for (size_t i = 0; i < n && env > 1e-6; ++i) {
    out[i] += static_cast<float>(bp.Process(rng.Bipolar()) * env);
    env *= k;
  }
  const double fade = 0.03 * kRate;
  for (size_t i = n - static_cast<size_t>(fade); i < n; ++i)
    out[i] *= static_cast<float>((n - i) / fade);
  return out;
}

// A plucked string in the Karplus-Strong manner: a burst of noise circulates in a delay one period
// long and loses its highs on each pass. The result lasts hold_s plus a 0.12 s release.
Mono PluckedBass(Rng& rng, double freq, double velocity, double hold_s) {
  const double release = 0.12;
  const size_t n = static_cast<size_t>((hold_s + release) * kRate);
  // The loop delays by `period` samples, half a sample more in the two-point
  // average and the rest in a first-order allpass, so the string is in tune.
  const double exact = kRate / freq;
  // Taking off 0.6 leaves frac between 0.1 and 1.1, clear of zero, where the allpass would come
  // close to instability. An exact period of 400.3 gives period 399, frac 0.8 and c about 0.11.
  const size_t period = std::max<size_t>(2, static_cast<size_t>(std::floor(exact - 0.6)));
  const double frac = exact - 0.5 - static_cast<double>(period);
  const double c = (1.0 - frac) / (1.0 + frac);
  std::vector<double> y(n + period + 2, 0.0);
  // A soft pluck: the initial burst is smoothed so the tone starts warm.
  Biquad warm = Biquad::LowPass(freq * 6.0, 0.7);
  // Fills period + 1 samples, because the first step of the loop below reaches back to y[0].
  for (size_t i = 0; i <= period; ++i) y[i] = warm.Process(rng.Bipolar());
  // The string makes freq passes a second, so this loss per pass adds up to 60 dB in 2.2 s. The
  // averaging makes high harmonics die sooner.
  const double g = std::pow(0.001, 1.0 / (2.2 * freq));
  double v_prev = 0.0, w_prev = 0.0;
  for (size_t i = period + 1; i < y.size(); ++i) {
    const double v = g * 0.5 * (y[i - period] + y[i - period - 1]);
    // The allpass changes only the delay, not the level, so tuning leaves the decay alone.
    const double w = c * v + v_prev - c * w_prev;
    v_prev = v;
    w_prev = w;
    y[i] = w;
  }
  Mono out(n, 0.0f);
  Biquad tone = Biquad::LowPass(900.0, 0.6);
  for (size_t i = 0; i < n; ++i) {
    // A sine at the fundamental gives the pluck some body under the string.
    const double t = static_cast<double>(i) / kRate;
    double v =
        tone.Process(y[i]) * 1.6 + 0.45 * std::sin(2.0 * kPi * freq * t) * std::exp(-t / 0.9);
    double a = velocity;
    if (i < 60) a *= i / 60.0;
    if (t > hold_s) a *= 0.5 + 0.5 * std::cos(kPi * std::min(1.0, (t - hold_s) / release));
    out[i] = static_cast<float>(v * a);
  }
  return out;
}

namespace {
// One period of a warm, band-limited wave: harmonics falling off steeply.
const std::vector<double>& PadTable() {
  // Built on the first call and shared afterwards. The extra last entry repeats the first, so
  // interpolation can read k + 1 without wrapping.
  static const std::vector<double> table = [] {
    const int size = 4096;
    std::vector<double> t(size + 1, 0.0);
    for (int h = 1; h <= 12; ++h) {
      // Even harmonics are held back further: the second has an amplitude of about 0.18.
      const double amp = 1.0 / std::pow(h, 1.7) * (h % 2 ? 1.0 : 0.6);
      for (int i = 0; i <= size; ++i) t[i] += amp * std::sin(2.0 * kPi * h * i / size);
    }
    return t;
  }();
  return table;
}
}  // namespace

// Layers three slightly detuned voices, spread left, centre and right. The note sounds for 1.8 s
// beyond hold_s, so successive chords overlap. at_s must not be negative.
void PadNote(Stereo& out, double freq, double at_s, double hold_s, double gain, Rng& rng) {
  const double attack = 0.9, release = 1.8;
  const size_t n = static_cast<size_t>((hold_s + release) * kRate);
  const size_t start = static_cast<size_t>(std::lround(at_s * kRate));
  out.Grow(start + n);
  const std::vector<double>& table = PadTable();
  const double size = static_cast<double>(table.size() - 1);
  const double detune[3] = {-7.0, 0.0, 7.0}, pans[3] = {-0.7, 0.0, 0.7};
  for (int v = 0; v < 3; ++v) {
    const double f = freq * std::pow(2.0, detune[v] / 1200.0);
    // Random starting phases keep the three voices from beginning in step.
    double phase = rng.Uniform();
    const double lfo_rate = rng.Range(0.15, 0.3), lfo_phase = rng.Range(0.0, 2.0 * kPi);
    const double angle = (pans[v] + 1.0) * kPi / 4.0;
    const double gl = std::cos(angle) * std::sqrt(2.0) / 3.0,
                 gr = std::sin(angle) * std::sqrt(2.0) / 3.0;
    for (size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      double env = gain;
      // Attack and release multiply, so a hold under 0.9 s starts to fade before reaching full
      // gain.
      if (t < attack) env *= 0.5 - 0.5 * std::cos(kPi * t / attack);
      if (t > hold_s) env *= 0.5 + 0.5 * std::cos(kPi * std::min(1.0, (t - hold_s) / release));
      env *= 1.0 + 0.12 * std::sin(2.0 * kPi * lfo_rate * t + lfo_phase);
      const double pos = phase * size;
      const size_t k = static_cast<size_t>(pos);
      // Blends neighbouring entries: position 10.25 takes three quarters of entry 10 and a quarter
      // of entry 11.
      const double s = table[k] + (table[k + 1] - table[k]) * (pos - k);
      out.l[start + i] += static_cast<float>(s * env * gl);
      out.r[start + i] += static_cast<float>(s * env * gr);
      phase += f / kRate;
      // Phase counts in turns and must stay below 1, or k + 1 would run past the table.
      if (phase >= 1.0) phase -= 1.0;
    }
  }
}

// A feedback delay network: eight delay lines whose outputs are mixed and fed back into all of
// them. The input is folded to mono, and only the wet sound is returned, tail_s longer than the
// input, for the caller to blend.
Stereo Reverb(const Stereo& dry, double rt60_s, double damping_hz, double tail_s) {
  constexpr int kLines = 8;
  // Distinct primes keep the lines' echoes from falling together and ringing at one pitch.
  const int lengths[kLines] = {1103, 1327, 1559, 1801, 2053, 2311, 2633, 2971};
  const int predelay = kRate / 50;
  std::array<std::vector<double>, kLines> lines;
  std::array<size_t, kLines> pos{};
  std::array<double, kLines> gains{}, lp{};
  for (int i = 0; i < kLines; ++i) {
    lines[i].assign(lengths[i], 0.0);
    // Longer lines lose more per pass, so all fade by 60 dB in rt60_s. A line lasting a tenth of
    // that time gets 10^-0.3, about 0.5.
    gains[i] = std::pow(10.0, -3.0 * lengths[i] / (rt60_s * kRate));
  }
  const double damp = std::exp(-2.0 * kPi * damping_hz / kRate);
  const int in_sign[kLines] = {1, -1, 1, 1, -1, 1, -1, -1};
  const int l_sign[kLines] = {1, 1, -1, 1, -1, -1, 1, -1};
  const int r_sign[kLines] = {1, -1, 1, -1, 1, -1, 1, -1};
  const size_t frames = dry.Frames();
  const size_t total = frames + static_cast<size_t>(tail_s * kRate);
  Stereo wet(total);
  std::vector<double> pre(predelay, 0.0);
  size_t pre_pos = 0;
  for (size_t n = 0; n < total; ++n) {
    const double in = n < frames ? 0.5 * (dry.l[n] + dry.r[n]) : 0.0;
    // Read before the slot is overwritten, it holds the input from a fiftieth of a second ago.
    const double delayed = pre[pre_pos];
    pre[pre_pos] = in;
    pre_pos = (pre_pos + 1) % predelay;
    double o[kLines];
    // All outputs are read before any line is written, since each line's feedback depends on all
    // eight.
    for (int i = 0; i < kLines; ++i) o[i] = lines[i][pos[i]];
    // Fast Walsh-Hadamard transform: a lossless mix of all lines.
    double m[kLines];
    std::copy(o, o + kLines, m);
    for (int h = 1; h < kLines; h *= 2)
      for (int i = 0; i < kLines; i += 2 * h)
        for (int j = i; j < i + h; ++j) {
          const double a = m[j], b = m[j + h];
          m[j] = a + b;
          m[j + h] = a - b;
        }
    double outl = 0.0, outr = 0.0;
    for (int i = 0; i < kLines; ++i) {
      // The transform multiplies energy by eight, so dividing by the root of eight restores it.
      // Without that the feedback would grow instead of dying away.
      const double fb = m[i] / std::sqrt(static_cast<double>(kLines)) * gains[i];
      // A one-pole low-pass inside the loop dulls the sound a little more on every pass.
      lp[i] = fb * (1.0 - damp) + lp[i] * damp;
      lines[i][pos[i]] = delayed * in_sign[i] * 0.5 + lp[i];
      pos[i] = (pos[i] + 1) % lines[i].size();
      // The left and right signs agree on four lines and differ on the other four, which widens
      // the mono input.
      outl += o[i] * l_sign[i];
      outr += o[i] * r_sign[i];
    }
    wet.l[n] = static_cast<float>(outl / kLines * 2.0);
    wet.r[n] = static_cast<float>(outr / kLines * 2.0);
  }
  return wet;
}

double Peak(const std::vector<float>& x) {
  double p = 0.0;
  for (float v : x) p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}

double Peak(const Stereo& s) { return std::max(Peak(s.l), Peak(s.r)); }

// The end is exclusive and cut to the sound's length, and the mean uses the samples really
// present. An empty range gives 0.
double Rms(const std::vector<float>& x, size_t from, size_t to) {
  to = std::min(to, x.size());
  if (to <= from) return 0.0;
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
  return std::sqrt(sum / (to - from));
}

void Scale(std::vector<float>& x, double g) {
  for (float& v : x) v = static_cast<float>(v * g);
}

void Scale(Stereo& s, double g) {
  Scale(s.l, g);
  Scale(s.r, g);
}

// Counts back from the end along a half cosine, so the last sample becomes exactly zero. A time
// longer than the sound fades all of it.
void FadeTail(std::vector<float>& x, double seconds) {
  const size_t n = std::min(x.size(), static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < n; ++i) {
    const double k = static_cast<double>(i) / n;  // 0 at the very end
    x[x.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * k));
  }
}

// A one-pole high-pass with its corner near 20 Hz, which also removes slow drift that subtracting
// the mean would leave.
void RemoveDc(std::vector<float>& x) {
  const double r = 1.0 - 2.0 * kPi * 20.0 / kRate;
  double x1 = 0.0, y1 = 0.0;
  for (float& v : x) {
    const double y = v - x1 + r * y1;
    // The input is kept before v is overwritten, because the next step needs the unfiltered value.
    x1 = v;
    y1 = y;
    v = static_cast<float>(y);
  }
}

// Cuts only the end, so the start keeps its timing. A sound wholly below the level becomes empty.
void TrimSilence(std::vector<float>& x, double level) {
  size_t end = x.size();
  while (end > 0 && std::fabs(x[end - 1]) < level) --end;
  x.resize(end);
}

}  // namespace audiogen
