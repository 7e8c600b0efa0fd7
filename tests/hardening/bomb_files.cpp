// bomb_files.cpp - chaining and length-rewriting of OGG streams at the page
// level.
#include "hardening/bomb_files.h"

#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace bombs {

namespace {

// The page checksum: CRC-32 with polynomial 0x04C11DB7, initial value 0, no
// reflection and no final inversion, over the page with its checksum field
// zeroed.
std::uint32_t PageCrc(const std::uint8_t* page, std::size_t size) {
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // Bytes 22 to 25 are read as zero without changing the page, so an old checksum never affects
    // a new one.
    const std::uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
    crc ^= static_cast<std::uint32_t>(byte) << 24;
    for (int b = 0; b < 8; ++b) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

// Adds the 27-byte header, the segment table whose length is byte 26, and the sum of that table:
// segments of 255 and 10 give 27 + 2 + 265 = 294. `pos` must not exceed the size, or the unsigned
// subtraction wraps.
std::size_t PageSize(const std::vector<std::uint8_t>& s, std::size_t pos) {
  if (s.size() - pos < 27 || std::memcmp(&s[pos], "OggS", 4) != 0) {
    throw std::invalid_argument("not an OGG page");
  }
  const std::size_t segments = s[pos + 26];
  std::size_t body = 0;
  for (std::size_t i = 0; i < segments; ++i) body += s[pos + 27 + i];
  return 27 + segments + body;
}

// Lowest byte first: 0x5EED0001 is stored as 01 00 ED 5E.
void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void Seal(std::uint8_t* page, std::size_t size) { Put32(page + 22, PageCrc(page, size)); }

}  // namespace

std::vector<std::uint8_t> ChainCopies(const std::vector<std::uint8_t>& stream, int copies) {
  std::vector<std::uint8_t> out;
  out.reserve(stream.size() * static_cast<std::size_t>(copies));
  for (int c = 0; c < copies; ++c) {
    const std::size_t start = out.size();
    out.insert(out.end(), stream.begin(), stream.end());
    for (std::size_t pos = start; pos < out.size();) {
      const std::size_t size = PageSize(out, pos);
      Put32(&out[pos + 14], 0x5EED0000u + static_cast<std::uint32_t>(c));
      // Sealing follows the serial number because the checksum covers it.
      Seal(&out[pos], size);
      pos += size;
    }
  }
  return out;
}

void SetLastGranule(std::vector<std::uint8_t>& stream, std::int64_t granule) {
  std::size_t last = 0;
  // Pages of 58 and 100 bytes leave `last` at 58, where the final page starts.
  for (std::size_t pos = 0; pos < stream.size(); pos += PageSize(stream, pos)) last = pos;
  // A negative granule keeps its two's complement bits: -1 writes eight 0xFF bytes.
  const auto g = static_cast<std::uint64_t>(granule);
  for (int i = 0; i < 8; ++i) stream[last + 6 + i] = static_cast<std::uint8_t>(g >> (8 * i));
  Seal(&stream[last], stream.size() - last);
}

}  // namespace bombs
