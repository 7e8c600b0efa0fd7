// text_utils.cpp - text and number helpers and the program's one random
// number generator.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include "platform/platform.h"
#include "platform/platform_state.h"

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

std::mt19937& Generator() {
  static std::mt19937 gen(5489u);
  return gen;
}

}  // namespace

// Digits beyond 32 bits wrap around (arithmetic modulo 2^32), as a 32-bit
// accumulator would; this is well defined, never undefined overflow.
int TextToIntRaw(const std::string& text) {
  std::size_t i = 0, n = text.size();
  while (i < n && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  unsigned base = 10;
  if (i < n && text[i] == '%') {
    base = 2;
    ++i;
  } else if (i < n && text[i] == '$') {
    base = 16;
    ++i;
  }
  std::uint32_t value = 0;
  for (; i < n; ++i) {
    int d = DigitValue(text[i]);
    if (d < 0 || static_cast<unsigned>(d) >= base) break;
    value = value * base + static_cast<std::uint32_t>(d);
  }
  if (negative) value = 0u - value;
  return static_cast<int>(static_cast<std::int32_t>(value));
}

std::string LeftText(const std::string& text, int n) {
  if (n <= 0) return "";
  if (static_cast<std::size_t>(n) >= text.size()) return text;
  return text.substr(0, static_cast<std::size_t>(n));
}

// 1-based slice; positions outside the text read as spaces.
std::string MidText(const std::string& text, int start, int count) {
  std::string out;
  if (count <= 0) return out;
  out.reserve(static_cast<std::size_t>(count));
  long long len = static_cast<long long>(text.size());
  for (long long p = start; p < static_cast<long long>(start) + count; ++p) {
    out.push_back(p >= 1 && p <= len ? text[static_cast<std::size_t>(p - 1)] : ' ');
  }
  return out;
}

std::string ReplaceText(const std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  std::string out;
  std::size_t pos = 0;
  for (;;) {
    std::size_t hit = text.find(from, pos);
    if (hit == std::string::npos) break;
    out.append(text, pos, hit - pos);
    out += to;
    pos = hit + from.size();
  }
  out.append(text, pos, std::string::npos);
  return out;
}

float SinDeg(float degrees) {
  return static_cast<float>(std::sin(static_cast<double>(degrees) * std::numbers::pi / 180.0));
}

void SeedRandom(std::int64_t seed) {
  std::uint64_t u = static_cast<std::uint64_t>(seed);
  Generator().seed(static_cast<std::uint32_t>(u ^ (u >> 32)));
}

void ResetRandom() { Generator().seed(5489u); }

// Uniform without bias: draws that fall in the incomplete last block of the
// range are thrown away. Written out by hand so every machine gives the same
// numbers for a seed.
int RandomInt(int a, int b) {
  std::int64_t lo = a < b ? a : b, hi = a < b ? b : a;
  std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;  // 1 .. 2^32
  std::uint64_t draw = Generator()();
  if (span == (std::uint64_t(1) << 32))
    return static_cast<int>(lo + static_cast<std::int64_t>(draw));
  std::uint64_t limit = ((std::uint64_t(1) << 32) / span) * span;
  while (draw >= limit) draw = Generator()();
  return static_cast<int>(lo + static_cast<std::int64_t>(draw % span));
}

// From the lower bound up to, but never reaching, the higher one.
float RandomFloat(float a, float b) {
  float lo = a < b ? a : b, hi = a < b ? b : a;
  double unit = static_cast<double>(Generator()() >> 8) / 16777216.0;  // 24 bits in [0, 1)
  float v = static_cast<float>(lo + unit * (static_cast<double>(hi) - lo));
  if (v >= hi && hi > lo) v = std::nextafter(hi, lo);
  return v;
}
