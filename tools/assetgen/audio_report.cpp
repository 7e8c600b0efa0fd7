// audio_report.cpp - sound statistics and the waveform/spectrogram picture
// that assetgen writes on request (FROSTWICK_AUDIO_PREVIEW=<folder>).
#include "audio_report.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>

#include "font_sheet.h"

namespace audiogen {

// An empty sound returns all zeros early, since front(), back() and the mean need at least one
// sample.
SoundStats Measure(const std::vector<float>& x) {
  SoundStats s;
  if (x.empty()) return s;
  const double peak = Peak(x), rms = Rms(x, 0, x.size());
  // The floor of 1e-9 keeps the logarithm finite: pure silence reads -180 dB.
  s.peak_db = 20.0 * std::log10(std::max(peak, 1e-9));
  s.rms_db = 20.0 * std::log10(std::max(rms, 1e-9));
  double sum = 0.0;
  for (float v : x) sum += v;
  s.dc = sum / x.size();
  s.seam_jump = std::fabs(x.front() - x.back());
  std::vector<float> steps;
  steps.reserve(x.size());
  for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
  if (!steps.empty()) {
    s.max_jump = *std::max_element(steps.begin(), steps.end());
    // The index stays inside the list for any non-empty size: 1000 steps give 999 and 100 give 99.
    // nth_element settles only that position, which is cheaper than a full sort.
    const size_t k = steps.size() * 999 / 1000;
    std::nth_element(steps.begin(), steps.begin() + k, steps.end());
    s.jump_p999 = steps[k];
  }
  return s;
}

void PrintReport(const std::string& name, const Stereo& st, double section_s) {
  for (int ch = 0; ch < 2; ++ch) {
    const std::vector<float>& x = ch ? st.r : st.l;
    const SoundStats s = Measure(x);
    std::printf(
        "  %s [%c] %.2f s  peak %.2f dBFS  rms %.2f dBFS  dc %.6f  seam %.5f  step max %.5f p99.9 "
        "%.5f\n",
        name.c_str(), ch ? 'R' : 'L', static_cast<double>(x.size()) / kRate, s.peak_db, s.rms_db,
        s.dc, s.seam_jump, s.max_jump, s.jump_p999);
  }
  if (section_s > 0.0) {
    std::printf("  %s section rms (dBFS):", name.c_str());
    // Sections are measured on the left channel only. The last one may be short, as Rms cuts its
    // range at the end of the sound.
    const size_t step = static_cast<size_t>(section_s * kRate);
    for (size_t i = 0; i < st.Frames(); i += step)
      std::printf(" %.1f", 20.0 * std::log10(std::max(1e-9, Rms(st.l, i, i + step))));
    std::printf("\n");
  }
}

namespace {
// An in-place radix-2 transform without scaling. The length must be a power of two, because the
// halving and doubling below depend on it.
void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // Reorders the input by reversed index bits, with j counting up from the top bit: for n = 8, i =
  // 1, 2, 3 pairs with j = 4, 2, 6. The test i < j swaps each pair once; a second swap would undo
  // the first.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Each round joins neighbouring transforms of half the length, while w steps round the unit
  // circle.
  for (size_t len = 2; len <= n; len <<= 1) {
    const double ang = -2.0 * kPi / len;
    const std::complex<double> wl(std::cos(ang), std::sin(ang));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0);
      for (size_t j = 0; j < len / 2; ++j) {
        const std::complex<double> u = a[i + j], v = a[i + j + len / 2] * w;
        a[i + j] = u + v;
        a[i + j + len / 2] = u - v;
        w *= wl;
      }
    }
  }
}
}  // namespace

bool WritePicture(const std::string& path, const std::vector<float>& x) {
  const int fft = 1024, wave_h = 120, gram_h = 256;
  const int width = 1200;
  // Samples per pixel column: 48000 samples give 40. With the minimum of 1, a sound under 1200
  // samples fills only the left part of the picture.
  const double hop = std::max(1.0, static_cast<double>(x.size()) / width);
  const int height = wave_h + gram_h;
  std::vector<std::uint8_t> img(static_cast<size_t>(width) * height * 4, 0);
  auto put = [&](int px, int py, int r, int g, int b) {
    std::uint8_t* p = &img[(static_cast<size_t>(py) * width + px) * 4];
    p[0] = static_cast<std::uint8_t>(r);
    p[1] = static_cast<std::uint8_t>(g);
    p[2] = static_cast<std::uint8_t>(b);
    p[3] = 255;
  };
  for (int px = 0; px < width; ++px) {
    for (int py = 0; py < height; ++py) put(px, py, 10, 14, 28);
    // The range runs one sample into the next column so that neighbouring bars join. Past the end
    // of the sound it is empty, and the bar shrinks to the centre line.
    const size_t a = static_cast<size_t>(px * hop),
                 b = std::min(x.size(), static_cast<size_t>((px + 1) * hop) + 1);
    float lo = 0.0f, hi = 0.0f;
    for (size_t i = a; i < b; ++i) {
      lo = std::min(lo, x[i]);
      hi = std::max(hi, x[i]);
    }
    // Rows count downwards, so the highest sample gives the top edge: 1.0 lands on row 1 and -1.0
    // on row 119. The loop below clips anything louder.
    const int y0 = wave_h / 2 - static_cast<int>(hi * (wave_h / 2 - 1)),
              y1 = wave_h / 2 - static_cast<int>(lo * (wave_h / 2 - 1));
    for (int py = std::max(0, y0); py <= std::min(wave_h - 1, y1); ++py) put(px, py, 120, 200, 255);
    put(px, wave_h / 2, 60, 80, 110);
    // Spectrogram column around this point.
    std::vector<std::complex<double>> buf(fft);
    const long centre = static_cast<long>((px + 0.5) * hop);
    for (int i = 0; i < fft; ++i) {
      const long k = centre - fft / 2 + i;
      // A Hann window fades the block's ends, which would otherwise smear energy over all rows.
      // Positions outside the sound count as zero.
      const double w = 0.5 - 0.5 * std::cos(2.0 * kPi * i / (fft - 1));
      buf[i] = (k >= 0 && k < static_cast<long>(x.size())) ? x[k] * w : 0.0;
    }
    Fft(buf);
    for (int row = 0; row < gram_h; ++row) {
      // Rows cover 0..16 kHz, low frequencies at the bottom.
      const double f = 16000.0 * row / gram_h;
      const int bin = std::min(fft / 2 - 1, static_cast<int>(f / kRate * fft));
      // A full-scale sine under this window peaks near fft / 4, so it reads about 0 dB.
      const double db = 20.0 * std::log10(std::abs(buf[bin]) / (fft / 4) + 1e-9);
      // Maps -90..-10 dB to 0..1, so -50 dB gives 0.5. Red and green rise with the level, while
      // blue is strongest in the middle.
      const double v = std::clamp((db + 90.0) / 80.0, 0.0, 1.0);
      const int blue = std::min(255, static_cast<int>(90 + 330 * v * (1 - v)));
      put(px, height - 1 - row, static_cast<int>(255 * std::pow(v, 1.5)),
          static_cast<int>(255 * v * v * 0.9), blue);
    }
  }
  return fontgen::WriteRgbaPng(path, width, height, img);
}

}  // namespace audiogen
