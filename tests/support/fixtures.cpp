// fixtures.cpp - fixture files made in the test: hand-built PNGs of any kind
// and short WAV tones.
#include <zlib.h>

#include <cmath>
#include <numbers>

#include "app/resources.h"
#include "app/sound_playback.h"
#include "harness.h"
#include "platform/platform.h"

namespace harness {

namespace {

// Appends the value with its highest byte first, the order PNG wants. The WAV writer below needs
// the reverse and has its own helpers.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v >> 24));
  out.push_back(std::uint8_t(v >> 16));
  out.push_back(std::uint8_t(v >> 8));
  out.push_back(std::uint8_t(v));
}

// The length field counts the data alone, while the checksum covers the type and the data, so
// those two are joined in one buffer first. Only four characters of the type are read, without the
// closing zero.
void PutChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  PutU32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// A palette pixel is a single index, so type 3 counts one sample like grey. Type 6 takes the
// default.
int SamplesPerPixel(int colour_type) {
  switch (colour_type) {
    case 0:
    case 3:
      return 1;
    case 2:
      return 3;
    case 4:
      return 2;
    default:
      return 4;
  }
}

// One scanline of the given pixels, filter type 0 (none), samples packed
// most significant bits first.
void PutScanline(std::vector<std::uint8_t>& raw, const PngFixture& picture, int y, int x0, int dx) {
  int spp = SamplesPerPixel(picture.colour_type);
  raw.push_back(0);
  int bits = picture.bit_depth;
  unsigned acc = 0;
  int filled = 0;
  for (int x = x0; x < picture.width; x += dx) {
    for (int s = 0; s < spp; ++s) {
      // Samples lie row by row with no padding: in a picture 3 wide with 4 samples a pixel, pixel
      // x 2 of row 1 starts at (3 + 2) * 4 = 20.
      std::uint32_t v =
          picture.samples[(static_cast<std::size_t>(y) * picture.width + x) * spp + s];
      if (bits == 16) {
        raw.push_back(std::uint8_t(v >> 8));
        raw.push_back(std::uint8_t(v));
      } else if (bits == 8) {
        raw.push_back(std::uint8_t(v));
      } else {
        // Depths 1, 2 and 4 all divide 8, so a byte fills exactly and no sample straddles two. At
        // depth 2 the samples 1, 2, 3, 0 pack to 0x6C.
        acc = (acc << bits) | (v & ((1u << bits) - 1));
        filled += bits;
        if (filled == 8) {
          raw.push_back(std::uint8_t(acc));
          acc = 0;
          filled = 0;
        }
      }
    }
  }
  // A row must end on a whole byte, with its leftover bits at the high end: three 1-bit samples 1,
  // 0, 1 leave 5, which is shifted by 5 to 0xA0.
  if (filled > 0) raw.push_back(std::uint8_t(acc << (8 - filled)));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const PngFixture& picture) {
  std::vector<std::uint8_t> raw;
  if (!picture.interlaced) {
    for (int y = 0; y < picture.height; ++y) PutScanline(raw, picture, y, 0, 1);
  } else {
    // Adam7: seven passes over a sparse grid of the picture.
    const int start_x[7] = {0, 4, 0, 2, 0, 1, 0}, start_y[7] = {0, 0, 4, 0, 2, 0, 1};
    const int step_x[7] = {8, 8, 4, 4, 2, 2, 1}, step_y[7] = {8, 8, 8, 4, 4, 2, 2};
    for (int p = 0; p < 7; ++p) {
      // A pass without columns must add nothing, not even the filter bytes of its rows. In a
      // picture one pixel wide that drops the passes starting at x 4, 2 and 1. A pass without rows
      // needs no test, as the loop below does not run.
      if (start_x[p] >= picture.width) continue;
      for (int y = start_y[p]; y < picture.height; y += step_y[p]) {
        PutScanline(raw, picture, y, start_x[p], step_x[p]);
      }
    }
  }
  // compressBound gives the largest size the packed data can need; compress2 then puts the real
  // size in the same variable, and the buffer is cut to it.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packed_size);
  compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9);
  packed.resize(packed_size);

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  PutU32(ihdr, static_cast<std::uint32_t>(picture.width));
  PutU32(ihdr, static_cast<std::uint32_t>(picture.height));
  ihdr.push_back(std::uint8_t(picture.bit_depth));
  ihdr.push_back(std::uint8_t(picture.colour_type));
  ihdr.push_back(0);
  ihdr.push_back(0);
  ihdr.push_back(picture.interlaced ? 1 : 0);
  PutChunk(out, "IHDR", ihdr);
  // PNG fixes this order: the palette before the transparency, and both before the picture data.
  if (!picture.palette.empty()) PutChunk(out, "PLTE", picture.palette);
  if (!picture.trns.empty()) PutChunk(out, "tRNS", picture.trns);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

// Reorders each pixel to red, green, blue, alpha: 0xFF102040 becomes 0x10, 0x20, 0x40, 0xFF. Depth
// 8 and no interlacing come from the defaults of PngFixture.
std::vector<std::uint8_t> EncodeArgbPng(int width, int height,
                                        const std::vector<std::uint32_t>& argb) {
  PngFixture picture;
  picture.width = width;
  picture.height = height;
  picture.colour_type = 6;
  for (std::uint32_t p : argb) {
    picture.samples.push_back((p >> 16) & 255);
    picture.samples.push_back((p >> 8) & 255);
    picture.samples.push_back(p & 255);
    picture.samples.push_back(p >> 24);
  }
  return EncodePng(picture);
}

// Takes 8 or 16 bits a sample. Each channel gets the same 440 Hz sine at a quarter of full volume.
std::vector<std::uint8_t> MakeWav(int ms, int rate, int channels, int bits) {
  int bytes_per_sample = bits / 8;
  // The product is taken in 64 bits, since 44100 * 60000 for one minute is already too large for
  // an int. Part of a frame is dropped: 1 ms at 22050 gives 22 frames.
  std::uint32_t frames = static_cast<std::uint32_t>(static_cast<long long>(rate) * ms / 1000);
  std::uint32_t data_size = frames * channels * bytes_per_sample;
  std::vector<std::uint8_t> out;
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
  };
  auto u16 = [&out](std::uint32_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
  };
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // Everything after this field is counted: 4 bytes for WAVE, 24 for the format chunk with its
  // header and 8 for the data header make 36, then the samples.
  u32(36 + data_size);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);  // PCM
  u16(static_cast<std::uint32_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * channels * bytes_per_sample));
  u16(static_cast<std::uint32_t>(channels * bytes_per_sample));
  u16(static_cast<std::uint32_t>(bits));
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  u32(data_size);
  for (std::uint32_t f = 0; f < frames; ++f) {
    double v = 0.25 * std::sin(2 * std::numbers::pi * 440.0 * f / rate);
    for (int c = 0; c < channels; ++c) {
      if (bits == 16) {
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32767)));
      } else {
        // WAV stores 8-bit samples unsigned around 128, so this tone runs from 96 to 159, while
        // 16-bit samples are signed around 0.
        out.push_back(static_cast<std::uint8_t>(128 + v * 127));
      }
    }
  }
  return out;
}

void PreparePlayScreen() {
  OpenScreen(1024, 768, 0, 60, 0);
  SetBlend(BLEND_ALPHA);
  // These must stay half of the size opened above.
  HalfScreenWidth = 512;
  HalfScreenHeight = 384;
  MusicChannel = AllocChannel();
  for (int slot = 1; slot <= 3; ++slot) SfxChannels[slot] = AllocChannel();
  SeedRandom(20261218);
}

}  // namespace harness
