// png_codec.cpp - PNG decoding and encoding through libpng's simplified API,
// which reports errors as return values (no setjmp anywhere).
#include "platform/decode/png_codec.h"

#include <png.h>

#include <bit>
#include <cstring>
#include <vector>

namespace {

std::uint32_t Be32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

// The chunks a picture needs to be decoded to RGBA: the image itself, its
// palette, transparency and colour-space hints.
bool ChunkNeeded(const std::uint8_t* type) {
  static const char* const kKept[] = {"IHDR", "PLTE", "tRNS", "gAMA",
                                      "sRGB", "cHRM", "IDAT", "IEND"};
  for (const char* k : kKept) {
    if (std::memcmp(type, k, 4) == 0) return true;
  }
  return false;
}

// Copies the signature and the needed chunks, up to IEND, into `out`. A chunk
// that claims more bytes than the file holds makes the file corrupt; the
// decoder would otherwise allocate whatever the chunk claims before reading
// it. Text, profiles and private chunks are left out, so no compressed
// side chunk can blow up in memory either.
bool KeepNeededChunks(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
  out.assign(data, data + 8);
  std::size_t pos = 8;
  while (pos + 12 <= size) {
    const std::uint64_t length = Be32(data + pos);
    if (length > 0x7FFFFFFFu || length > size - pos - 12) return false;
    const std::size_t whole = 12 + static_cast<std::size_t>(length);
    const std::uint8_t* type = data + pos + 4;
    if (ChunkNeeded(type)) out.insert(out.end(), data + pos, data + pos + whole);
    pos += whole;
    if (std::memcmp(type, "IEND", 4) == 0) return true;
  }
  // No IEND: let the decoder judge what is there (it reports a cut-off file).
  return true;
}

}  // namespace

namespace {

bool Refuse(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

// libpng's own words for what it found wrong.
std::string Damaged(const png_image& image) {
  return std::string("damaged picture data (") + image.message + ")";
}

}  // namespace

bool DecodePng(const std::uint8_t* data, std::size_t size, DecodedPng& out, std::string* why) {
  out = DecodedPng{};
  std::vector<std::uint8_t> kept;
  if (!data || !KeepNeededChunks(data, size, kept)) return Refuse(why, "not a PNG picture");
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, kept.data(), kept.size())) {
    std::string damaged = Damaged(image);
    png_image_free(&image);
    return Refuse(why, damaged);
  }
  if (image.width == 0 || image.height == 0 || image.width > kMaxPngSide ||
      image.height > kMaxPngSide) {
    std::string size_text = std::to_string(image.width) + " x " + std::to_string(image.height);
    png_image_free(&image);
    return Refuse(why, "its header claims " + size_text + " pixels, more than " +
                           std::to_string(kMaxPngSide) + " x " + std::to_string(kMaxPngSide));
  }
  // An alpha channel or a tRNS chunk both show up as the alpha flag here.
  bool has_alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // Decoded straight into the 32-bit ARGB words the game keeps: their bytes
  // in memory run B, G, R, A on a little-endian machine and A, R, G, B on a
  // big-endian one, so no second copy of the picture is ever made.
  image.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  // 16-bit pictures without gamma information are taken as ordinary sRGB,
  // as paint programs write them, not as linear light (which would brighten them).
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  out.argb.resize(static_cast<std::size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, out.argb.data(), 0, nullptr)) {
    std::string damaged = Damaged(image);
    png_image_free(&image);
    out = DecodedPng{};
    return Refuse(why, damaged);
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.has_alpha = has_alpha;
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
