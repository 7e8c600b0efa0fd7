// prefs_file.cpp - a preferences file's bytes from the record's field list.
#include "support/prefs_file.h"

#include "app/prefs.h"

namespace harness {

std::vector<std::uint8_t> PrefsBytes(float music, float sfx, std::int32_t snow, std::uint8_t mode,
                                     std::uint8_t language) {
  // A field added to the record stops the build here until it has a parameter and a value of its
  // own.
  static_assert(kPrefsFieldCount == 5, "PrefsBytes takes one value for every field");
  // These must stand in the order of kPrefsFields, since value i is encoded as field i. A double
  // holds a float or a 32-bit integer exactly.
  const double values[kPrefsFieldCount] = {music, sfx, static_cast<double>(snow),
                                           static_cast<double>(mode),
                                           static_cast<double>(language)};
  std::vector<std::uint8_t> bytes(kPrefsFileSize);
  for (int i = 0; i < kPrefsFieldCount; ++i)
    EncodePrefsField(kPrefsFields[i], values[i], bytes.data());
  return bytes;
}

}  // namespace harness
