// png_codec.cpp - PNG decoding and encoding through libpng's simplified API,
// which reports errors as return values (no setjmp anywhere).
#include "platform/png_codec.h"

#include <png.h>

#include <cstring>

bool DecodePng(const std::uint8_t* data, std::size_t size, DecodedPng& out) {
  out = DecodedPng{};
  if (!data || size < 8) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    png_image_free(&image);
    return false;
  }
  if (image.width == 0 || image.height == 0 || image.width > kMaxPngSide ||
      image.height > kMaxPngSide) {
    png_image_free(&image);
    return false;
  }
  // An alpha channel or a tRNS chunk both show up as the alpha flag here.
  bool has_alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  // 16-bit pictures without gamma information are taken as ordinary sRGB,
  // as paint programs write them, not as linear light (which would brighten them).
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(image.width) * image.height * 4);
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.has_alpha = has_alpha;
  out.argb.resize(rgba.size() / 4);
  for (std::size_t i = 0; i < out.argb.size(); ++i) {
    const std::uint8_t* p = &rgba[i * 4];
    out.argb[i] = (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) |
                  (std::uint32_t(p[1]) << 8) | std::uint32_t(p[2]);
  }
  png_image_free(&image);
  return true;
}

bool EncodePngFile(const std::string& path, int width, int height,
                   const std::vector<std::uint32_t>& argb) {
  if (width <= 0 || height <= 0 || argb.size() < static_cast<std::size_t>(width) * height) {
    return false;
  }
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < rgba.size() / 4; ++i) {
    std::uint32_t c = argb[i];
    rgba[i * 4 + 0] = std::uint8_t(c >> 16);
    rgba[i * 4 + 1] = std::uint8_t(c >> 8);
    rgba[i * 4 + 2] = std::uint8_t(c);
    rgba[i * 4 + 3] = std::uint8_t(c >> 24);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}
