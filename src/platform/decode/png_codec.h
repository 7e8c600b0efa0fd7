// png_codec.h - PNG to and from 32-bit ARGB pixels (libpng's simplified API).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Pictures wider or taller than this are refused from their header, before
// any pixel memory is taken: four times the side of the largest picture the
// game draws (1024 x 768), and 64 MB of pixels at most.
constexpr std::uint32_t kMaxPngSide = 4096;

struct DecodedPng {
  int width = 0, height = 0;
  bool has_alpha = false;  // an alpha channel or a tRNS chunk in the file
  std::vector<std::uint32_t> argb;
};

// False (and `out` empty) for anything that is not a whole, sane PNG, with
// the reason in `why` when it is given.
bool DecodePng(const std::uint8_t* data, std::size_t size, DecodedPng& out,
               std::string* why = nullptr);
bool EncodePngFile(const std::string& path, int width, int height,
                   const std::vector<std::uint32_t>& argb);
