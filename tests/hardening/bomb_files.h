// bomb_files.h - small sound files that decode to far more than they weigh,
// built from a short generated OGG stream, for the decoding tests and the
// loader benchmark.
#pragma once

#include <cstdint>
#include <vector>

namespace bombs {

// `copies` copies of one whole OGG stream one after the other, each with a
// serial number of its own: a chained stream `copies` times as long.
std::vector<std::uint8_t> ChainCopies(const std::vector<std::uint8_t>& stream, int copies);
// Rewrites the granule position of the stream's last page, which is the
// length the stream claims, and its checksum. Nothing else changes.
void SetLastGranule(std::vector<std::uint8_t>& stream, std::int64_t granule);

}  // namespace bombs
