// png_codec.h - PNG to and from 32-bit ARGB pixels (libpng's simplified API).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Pictures wider or taller than this are refused before any pixel memory is taken.
constexpr std::uint32_t kMaxPngSide = 8192;

struct DecodedPng {
  int width = 0, height = 0;
  bool has_alpha = false;  // an alpha channel or a tRNS chunk in the file
  std::vector<std::uint32_t> argb;
};

// False (and `out` empty) for anything that is not a whole, sane PNG.
bool DecodePng(const std::uint8_t* data, std::size_t size, DecodedPng& out);
bool EncodePngFile(const std::string& path, int width, int height,
                   const std::vector<std::uint32_t>& argb);
