// audio_tunes.cpp - the music. Each tune is written as chords per bar and a
// melody in note names, played by the bell-family instruments over a pad and
// a plucked bass, with a little humanising, reverb and stereo spread. The
// looping tunes are rendered longer than the loop and the overhang is folded
// back onto the start, so the ringing of the last notes carries across the
// seam exactly as it would if the tune played on.
#include "audio_tunes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace audiogen {
namespace {

// "C#5" -> MIDI note number; "r" (a rest) -> -1.
int NoteNumber(const std::string& name) {
  if (name.empty() || name[0] == 'r') return -1;
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int n = base[name[0] - 'A'];
  size_t i = 1;
  if (i < name.size() && name[i] == '#')
    n += 1, ++i;
  else if (i < name.size() && name[i] == 'b')
    n -= 1, ++i;
  const int octave = std::stoi(name.substr(i));
  return 12 * (octave + 1) + n;
}

struct Note {
  double beat;   // from the start of the tune
  double beats;  // length
  int midi;
};

// Parses "F#5:1 A5:.5 r:1 | ..." into notes; bars are only for reading.
std::vector<Note> ParseLine(const std::string& text, double start_beat = 0.0) {
  std::vector<Note> notes;
  std::string plain = text;
  std::replace(plain.begin(), plain.end(), '|', ' ');
  std::istringstream in(plain);
  std::string tok;
  double beat = start_beat;
  while (in >> tok) {
    const size_t colon = tok.find(':');
    const double len = std::stod(tok.substr(colon + 1));
    const int midi = NoteNumber(tok.substr(0, colon));
    if (midi >= 0) notes.push_back({beat, len, midi});
    beat += len;
  }
  return notes;
}

struct Chord {
  double beat, beats;
  int root;                // pitch class 0..11
  std::vector<int> tones;  // pitch classes, root first
};

// "D", "Bm", "F#m", "D7", "Cm" -> pitch classes.
std::vector<int> ChordTones(const std::string& name, int& root) {
  root = NoteNumber(name.substr(0, name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1) +
                    "0") %
         12;
  const std::string quality =
      name.substr(name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1);
  std::vector<int> iv = {0, 4, 7};
  if (quality == "m") iv = {0, 3, 7};
  if (quality == "7") iv = {0, 4, 7, 10};
  if (quality == "sus") iv = {0, 5, 7};
  std::vector<int> tones;
  for (int i : iv) tones.push_back((root + i) % 12);
  return tones;
}

// One chord string per bar; two names in a bar split it in halves.
std::vector<Chord> ParseChords(const std::vector<std::string>& bars, int beats_per_bar) {
  std::vector<Chord> chords;
  for (size_t b = 0; b < bars.size(); ++b) {
    std::istringstream in(bars[b]);
    std::vector<std::string> names;
    std::string n;
    while (in >> n) names.push_back(n);
    const double each = static_cast<double>(beats_per_bar) / names.size();
    for (size_t k = 0; k < names.size(); ++k) {
      Chord c;
      c.beat = b * beats_per_bar + k * each;
      c.beats = each;
      c.tones = ChordTones(names[k], c.root);
      chords.push_back(c);
    }
  }
  return chords;
}

// The chord tones nearest to a centre pitch: a smooth voicing for pads.
std::vector<int> Voice(const Chord& c, int centre, int count) {
  std::vector<int> out;
  for (int pc : c.tones) {
    int best = 0, dist = 100;
    for (int m = centre - 12; m <= centre + 12; ++m)
      if (m % 12 == pc && std::abs(m - centre) < dist) dist = std::abs(m - centre), best = m;
    out.push_back(best);
  }
  std::sort(out.begin(), out.end());
  if (static_cast<int>(out.size()) > count) out.resize(count);
  return out;
}

// Lowest note of a pitch class at or above `floor`.
int Above(int pc, int floor) {
  int m = floor;
  while (m % 12 != pc) ++m;
  return m;
}

class Arranger {
 public:
  Arranger(double bpm, std::uint64_t seed) : spb_(60.0 / bpm), rng_(seed) {}
  double Seconds(double beat) const { return beat * spb_; }

  // A note on a struck instrument, humanised in time and loudness.
  template <typename Fn>
  void Strike(Stereo& out, Fn instrument, double beat, int midi, double vel, double pan,
              double ring_s, double jitter_s = 0.006) {
    const double t = std::max(0.0, Seconds(beat) + rng_.Range(-jitter_s, jitter_s));
    const double v = vel * rng_.Range(0.86, 1.06);
    MixInto(out, instrument(MidiToHz(midi), v, ring_s), t, 1.0, pan);
  }
  Rng& rng() { return rng_; }

 private:
  double spb_;
  Rng rng_;
};

// Folds everything past the loop length back onto the start.
void FoldLoop(Stereo& s, size_t loop) {
  for (size_t i = loop; i < s.Frames(); ++i) {
    s.l[i % loop] += s.l[i];
    s.r[i % loop] += s.r[i];
  }
  s.l.resize(loop);
  s.r.resize(loop);
}

// Adds reverb to a dry mix; the wet signal runs on past the dry one.
Stereo Finish(const Stereo& dry, double wet, double rt60) {
  Stereo verb = Reverb(dry, rt60, 5200.0, rt60 * 1.5);
  Stereo mix(verb.Frames());
  for (size_t i = 0; i < mix.Frames(); ++i) {
    const float dl = i < dry.Frames() ? dry.l[i] : 0.0f, dr = i < dry.Frames() ? dry.r[i] : 0.0f;
    mix.l[i] = static_cast<float>(dl + wet * verb.l[i]);
    mix.r[i] = static_cast<float>(dr + wet * verb.r[i]);
  }
  return mix;
}

// Sets the level: the RMS to the target, the peak never above the ceiling.
void SetLevel(Stereo& s, double target_rms_db, double ceiling_db) {
  RemoveDc(s.l);
  RemoveDc(s.r);
  const double rms = std::sqrt(
      0.5 * (std::pow(Rms(s.l, 0, s.Frames()), 2) + std::pow(Rms(s.r, 0, s.Frames()), 2)));
  double g = std::pow(10.0, target_rms_db / 20.0) / std::max(rms, 1e-9);
  g = std::min(g, std::pow(10.0, ceiling_db / 20.0) / Peak(s));
  Scale(s, g);
}

constexpr double kTuneRmsDb = -19.0;
constexpr double kTuneCeilingDb = -3.0;

Tune TitleTune() {
  const double bpm = 100.0;
  const int bpb = 4, bars = 32;
  Arranger arr(bpm, 0x7171e);
  const std::vector<std::string> chord_bars = {
      "D", "Bm",  "G",   "A",  "D",  "Bm", "G A", "D",  // A
      "D", "F#m", "G",   "A",  "Bm", "G",  "Em",  "A",  // A'
      "G", "A",   "F#m", "Bm", "Em", "A",  "D",   "A",  // B
      "D", "Bm",  "G",   "A",  "D",  "Bm", "G A", "D",  // A again, ending home
  };
  const std::string a_theme =
      "F#5:1 A5:1 D6:1.5 C#6:.5 | B5:2 A5:1 F#5:1 | G5:1 B5:1 D6:1 B5:1 | A5:1.5 G5:.5 F#5:1 E5:1 |"
      "F#5:1 A5:1 D6:1.5 E6:.5 | F#6:1.5 E6:.5 D6:1 B5:1 | G5:1 B5:1 C#6:1 E6:1 |";
  const std::string melody =
      a_theme + " D6:3 r:1 |" +
      "A5:.5 F#5:.5 A5:1 D6:1 A5:1 | C#6:1.5 B5:.5 A5:1 F#5:1 | G5:1 A5:1 B5:1 D6:1 |"
      "E6:2 C#6:1 A5:1 | D6:1.5 C#6:.5 B5:1 F#5:1 | G5:1 B5:1 E6:1.5 D6:.5 |"
      "B5:1 G5:1 E5:1 G5:1 | A5:2 r:1 C#6:1 |"
      "D6:2 B5:1 G5:1 | E6:2 C#6:1 A5:1 | F#6:1.5 E6:.5 C#6:1 A5:1 | B5:3 r:1 |"
      "G5:1 B5:1 E6:1 D6:1 | C#6:1 E6:1 A6:1.5 G6:.5 | F#6:2 D6:1 A5:1 | E6:3 r:1 |" +
      a_theme + " D6:2 A5:1 E5:1 |";
  const std::vector<Note> tune = ParseLine(melody);
  const std::vector<Chord> chords = ParseChords(chord_bars, bpb);
  const double loop_s = arr.Seconds(bars * bpb);
  Stereo dry(static_cast<size_t>((loop_s + 6.0) * kRate));

  auto section = [&](double beat) {
    return static_cast<int>(beat / (8 * bpb));
  };  // 0 A, 1 A', 2 B, 3 A

  // Melody: celesta, doubled by a glockenspiel an octave up in A' and B.
  for (const Note& n : tune) {
    const int s = section(n.beat);
    const double accent = std::fmod(n.beat, 2.0) == 0.0 ? 1.0 : 0.85;
    arr.Strike(dry, Celesta, n.beat, n.midi, 0.62 * accent, -0.1, 2.6);
    if (s == 1 || s == 2)
      arr.Strike(dry, Glockenspiel, n.beat, n.midi + 12, 0.10 * accent, 0.35, 2.0);
    if (s == 2) {
      Rng& r = arr.rng();
      const double t = std::max(0.0, arr.Seconds(n.beat) + r.Range(-0.004, 0.004));
      MixInto(dry, FmBell(MidiToHz(n.midi), 0.16 * accent, 2.4, 3.5, 1.2, 0.9), t, 1.0, 0.2);
    }
  }
  // In the last section a music box sings a third below the tune.
  for (const Note& n : tune) {
    if (section(n.beat) != 3) continue;
    const Chord* c = nullptr;
    for (const Chord& ch : chords)
      if (n.beat >= ch.beat && n.beat < ch.beat + ch.beats) c = &ch;
    if (!c) continue;
    // The chord tone just below the melody note.
    int below = n.midi - 1;
    while (std::find(c->tones.begin(), c->tones.end(), below % 12) == c->tones.end()) --below;
    if (n.midi - below > 9) continue;
    arr.Strike(dry, MusicBox, n.beat, below, 0.22, 0.45, 1.8);
  }
  for (const Chord& c : chords) {
    const int s = section(c.beat);
    // Pad: the chord held, voiced close around A4.
    for (int m : Voice(c, 66, 3))
      PadNote(dry, MidiToHz(m), arr.Seconds(c.beat), arr.Seconds(c.beats) - 0.1, 0.055, arr.rng());
    PadNote(dry, MidiToHz(Above(c.root, 50)), arr.Seconds(c.beat), arr.Seconds(c.beats) - 0.1, 0.03,
            arr.rng());
    // Plucked bass: root and fifth, with a pickup in the fuller sections.
    const int root = Above(c.root, 38);
    for (double b = 0; b < c.beats; b += 2.0) {
      const int m = b == 0 ? root : root + 7;
      const double t = arr.Seconds(c.beat + b) + arr.rng().Range(0.0, 0.008);
      MixInto(
          dry,
          PluckedBass(arr.rng(), MidiToHz(m), 0.55 * arr.rng().Range(0.9, 1.05), arr.Seconds(1.6)),
          t, 1.0, 0.0);
    }
    if (s >= 1 && c.beats == 4) {
      const double t = arr.Seconds(c.beat + 3.5);
      MixInto(dry, PluckedBass(arr.rng(), MidiToHz(root + 12), 0.35, arr.Seconds(0.4)), t, 1.0,
              0.0);
    }
    // Broken-chord eighths on a music box, low in the mix; sparse at first.
    const std::vector<int> arp = Voice(c, 74, 3);
    const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    const double step = s == 0 ? 1.0 : 0.5;
    for (double b = 0, k = 0; b < c.beats; b += step, ++k) {
      const int m = arp[pattern[static_cast<int>(k) % 8] % arp.size()] +
                    (s == 2 && pattern[static_cast<int>(k) % 8] == 2 ? 12 : 0);
      arr.Strike(dry, MusicBox, c.beat + b, m, (std::fmod(b, 1.0) == 0 ? 0.2 : 0.14), 0.5, 1.2);
    }
  }
  // Sleigh bells on the off beats once the tune is under way.
  for (int beat = 0; beat < bars * bpb; ++beat) {
    const int s = section(beat);
    const bool backbeat = beat % 2 == 1;
    if ((s == 0 && beat % 4 != 3) || (s > 0 && !backbeat)) continue;
    const double t = arr.Seconds(beat) + arr.rng().Range(-0.005, 0.005);
    MixInto(dry, SleighShake(arr.rng(), s == 0 ? 0.08 : (s == 2 ? 0.09 : 0.12)), std::max(0.0, t),
            1.0, 0.55);
    if (s >= 1 && beat % 4 == 3)
      MixInto(dry, SleighShake(arr.rng(), 0.06, 0.9), arr.Seconds(beat + 0.5), 1.0, 0.6);
  }
  Stereo mix = Finish(dry, 0.28, 2.2);
  FoldLoop(mix, static_cast<size_t>(std::lround(loop_s * kRate)));
  SetLevel(mix, kTuneRmsDb, kTuneCeilingDb);
  return {"trk_title.ogg", mix, 0x46573031, arr.Seconds(8 * bpb)};
}

Tune PlayTune() {
  const double bpm = 84.0;
  const int bpb = 3, bars = 32;
  Arranger arr(bpm, 0x9a3e02);
  const std::vector<std::string> chord_bars = {
      "G",  "Em", "C",  "D",  "G",  "Em", "Am", "D",  // A
      "C",  "D",  "Bm", "Em", "Am", "D",  "G",  "G",  // B
      "G",  "Bm", "C",  "Cm", "G",  "Em", "Am", "D",  // A'
      "Em", "C",  "G",  "D",  "C",  "Am", "D7", "D",  // C
  };
  const std::string melody =
      "B5:2 D6:1 | G5:2 B5:1 | E6:1.5 D6:.5 C6:1 | A5:3 | B5:1 C6:1 D6:1 | E6:1.5 D6:.5 B5:1 |"
      "C6:1 A5:1 E6:1 | D6:2 F#5:1 |"
      "E6:2 G6:1 | F#6:2 D6:1 | D6:1.5 B5:.5 F#5:1 | G5:2 B5:1 | C6:1 E6:1 A6:1 | F#6:1.5 E6:.5 "
      "D6:1 |"
      "B5:1 D6:1 G6:1 | G6:2 r:1 |"
      "D6:2 B5:1 | F#6:2 D6:1 | E6:1 G6:1 E6:1 | Eb6:2 C6:1 | D6:1.5 B5:.5 G5:1 | B5:1 E6:1 G6:1 |"
      "E6:1 C6:1 A5:1 | A5:1 B5:1 F#5:1 |"
      "G6:1 B6:1 G6:1 | E6:3 | D6:1 G6:1 B6:1 | A6:3 | G6:1.5 E6:.5 C6:1 | E6:1.5 C6:.5 A5:1 |"
      "F#5:1 A5:1 C6:1 | D6:2 A5:.5 C6:.5 |";
  const std::vector<Note> tune = ParseLine(melody);
  const std::vector<Chord> chords = ParseChords(chord_bars, bpb);
  const double loop_s = arr.Seconds(bars * bpb);
  Stereo dry(static_cast<size_t>((loop_s + 6.0) * kRate));
  auto section = [&](double beat) { return static_cast<int>(beat / (8 * bpb)); };

  // Melody on the music box, with a gentle lean on each bar's first beat.
  for (const Note& n : tune) {
    const double accent = std::fmod(n.beat, 3.0) == 0.0 ? 1.0 : 0.82;
    arr.Strike(dry, MusicBox, n.beat, n.midi, 0.6 * accent, 0.1, 2.4, 0.012);
    if (section(n.beat) == 3)
      arr.Strike(dry, Glockenspiel, n.beat, n.midi + 12, 0.07 * accent, -0.4, 2.0, 0.01);
  }
  for (const Chord& c : chords) {
    const int s = section(c.beat);
    // Warm pad, voiced low and close.
    for (int m : Voice(c, 64, 3))
      PadNote(dry, MidiToHz(m), arr.Seconds(c.beat), arr.Seconds(c.beats) - 0.1, 0.06, arr.rng());
    // The music box's own waltz: a low note, then two soft dyads.
    const int low = Above(c.root, 48);
    arr.Strike(dry, MusicBox, c.beat, low, 0.34, -0.35, 2.0, 0.01);
    const std::vector<int> dyad = Voice(c, 67, 3);
    for (int b = 1; b < 3; ++b)
      for (size_t k = 1; k < dyad.size(); ++k)
        arr.Strike(dry, MusicBox, c.beat + b, dyad[k], 0.15, -0.2 + 0.25 * k, 1.4, 0.01);
    // A soft plucked bass under the middle sections.
    if (s == 1 || s == 2 || s == 3) {
      const double t = arr.Seconds(c.beat) + arr.rng().Range(0.0, 0.01);
      MixInto(dry, PluckedBass(arr.rng(), MidiToHz(Above(c.root, 36)), 0.3, arr.Seconds(2.5)), t,
              1.0, 0.0);
    }
    // High sparkle on each bar of the last section.
    if (s == 3) arr.Strike(dry, Celesta, c.beat + 1.5, Voice(c, 86, 3).back(), 0.1, 0.6, 1.8, 0.01);
  }
  Stereo mix = Finish(dry, 0.34, 2.6);
  FoldLoop(mix, static_cast<size_t>(std::lround(loop_s * kRate)));
  SetLevel(mix, kTuneRmsDb, kTuneCeilingDb);
  return {"trk_game02.ogg", mix, 0x46573032, arr.Seconds(8 * bpb)};
}

Tune Jingle() {
  Arranger arr(120.0, 0x1191e);
  Stereo dry(static_cast<size_t>(4.0 * kRate));
  // A rising arpeggio, each note a little brighter, panned across.
  const int rise[6] = {62, 66, 69, 74, 78, 81};  // D5 F#5 A5 D6 F#6 A6
  for (int k = 0; k < 6; ++k) {
    const double t = 0.085 * k;
    const double pan = -0.6 + 0.24 * k;
    MixInto(dry, Celesta(MidiToHz(rise[k]), 0.55 + 0.04 * k, 1.6), t, 1.0, pan);
    MixInto(dry, Glockenspiel(MidiToHz(rise[k] + 12), 0.12 + 0.02 * k, 1.4), t, 1.0, pan);
  }
  // The landing chord, bright and wide, with sleigh bells.
  const double land = 0.6;
  const int chord[5] = {62, 66, 69, 74, 78};
  for (int k = 0; k < 5; ++k)
    MixInto(dry, Celesta(MidiToHz(chord[k]), 0.5, 3.0), land + 0.006 * k, 1.0, -0.5 + 0.25 * k);
  MixInto(dry, Glockenspiel(MidiToHz(86), 0.3, 3.0), land, 1.0, 0.3);             // D7
  MixInto(dry, FmBell(MidiToHz(81), 0.25, 3.0, 3.5, 1.5, 1.1), land, 1.0, -0.2);  // A6
  MixInto(dry, PluckedBass(arr.rng(), MidiToHz(38), 0.6, 1.6), land, 1.0, 0.0);
  for (int k = 0; k < 3; ++k)
    MixInto(dry, SleighShake(arr.rng(), 0.22 - 0.05 * k), land + 0.15 * k, 1.0, 0.5);
  for (int m : {62, 66, 69, 74}) PadNote(dry, MidiToHz(m), land - 0.3, 1.2, 0.05, arr.rng());
  Stereo mix = Finish(dry, 0.3, 2.0);
  const size_t length = static_cast<size_t>(3.8 * kRate);
  mix.l.resize(length);
  mix.r.resize(length);
  FadeTail(mix.l, 1.2);
  FadeTail(mix.r, 1.2);
  // A short sound is levelled on its loud part, the first two seconds.
  Stereo head(2 * kRate);
  std::copy(mix.l.begin(), mix.l.begin() + 2 * kRate, head.l.begin());
  std::copy(mix.r.begin(), mix.r.begin() + 2 * kRate, head.r.begin());
  const double rms = std::sqrt(0.5 * (std::pow(Rms(head.l, 0, head.Frames()), 2) +
                                      std::pow(Rms(head.r, 0, head.Frames()), 2)));
  double g = std::pow(10.0, (kTuneRmsDb + 2.0) / 20.0) / rms;
  g = std::min(g, std::pow(10.0, kTuneCeilingDb / 20.0) / Peak(mix));
  Scale(mix, g);
  return {"trk_jingle.ogg", mix, 0x46573033, 1.0};
}

}  // namespace

std::vector<Tune> RenderTunes() { return {TitleTune(), PlayTune(), Jingle()}; }

}  // namespace audiogen
