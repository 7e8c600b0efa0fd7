// prefs_file.h - the bytes of a preferences file, laid out by the record's
// own field list, for tests that store or expect a file.
#pragma once

#include <cstdint>
#include <vector>

namespace harness {

// A preferences file holding these values, one per field in file order.
std::vector<std::uint8_t> PrefsBytes(float music, float sfx, std::int32_t snow, std::uint8_t mode,
                                     std::uint8_t language);

}  // namespace harness
