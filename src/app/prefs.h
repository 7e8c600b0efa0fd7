// prefs.h - the five player settings and their 14-byte file.
#pragma once

#include <cstdint>

extern float MusicVolume;  // 0.5
extern float SfxVolume;    // 0.5
extern int SnowAmount;     // 120
extern int ScreenMode;     // 0 window, 1 full screen
extern int LanguageIndex;  // 1-based position in LanguageList

void LoadPrefs();  // reads "res\bin\prefs.dat" (start folder)
void SavePrefs();  // writes "bin\prefs.dat" (inside res)
void ResetPrefsGlobals();

// How one field is stored. Every field is little-endian; an integer of four
// bytes is signed, a single byte unsigned (written as the low 8 bits).
enum class PrefsEncoding { kFloat32, kInt32, kUint8 };

constexpr int PrefsFieldSize(PrefsEncoding e) { return e == PrefsEncoding::kUint8 ? 1 : 4; }

// One field of the preferences file, which holds these fields at these
// offsets and nothing else: no header, version or checksum. A value read
// inside low..high is kept exactly as stored (the volumes' band reaches past
// 0..1 because the menu's float steps drift there); one outside becomes the
// nearer of `below` and `above`, a volume that is not a number the default.
// The language's high end is the number of language files found, and one
// outside that list becomes the default.
struct PrefsField {
  const char* name;  // the global it stores
  float* float_value;
  int* int_value;
  int offset;
  PrefsEncoding encoding;
  double fallback;  // the default, for a missing or unreadable file
  double low, high;
  double below, above;
  bool up_to_language_count;
};

// Each row: name, float or int global, offset, encoding, default, the range
// kept (low, high), what lies below and above it, and whether the high end
// is the number of languages.
inline constexpr PrefsField kPrefsFields[] = {
    {"MusicVolume", &MusicVolume, nullptr, 0, PrefsEncoding::kFloat32, 0.5, -0.15f, 1.15f, 0, 1,
     false},
    {"SfxVolume", &SfxVolume, nullptr, 4, PrefsEncoding::kFloat32, 0.5, -0.15f, 1.15f, 0, 1, false},
    {"SnowAmount", nullptr, &SnowAmount, 8, PrefsEncoding::kInt32, 120, 0, 300, 0, 300, false},
    // Any mode but 0 opens the full screen; it is kept as 1 so the options
    // row can switch it back.
    {"ScreenMode", nullptr, &ScreenMode, 12, PrefsEncoding::kUint8, 0, 0, 1, 0, 1, false},
    {"LanguageIndex", nullptr, &LanguageIndex, 13, PrefsEncoding::kUint8, 1, 1, 0, 1, 1, true},
};
inline constexpr int kPrefsFieldCount = sizeof kPrefsFields / sizeof kPrefsFields[0];
inline constexpr int kPrefsFileSize = kPrefsFields[kPrefsFieldCount - 1].offset +
                                      PrefsFieldSize(kPrefsFields[kPrefsFieldCount - 1].encoding);
static_assert(kPrefsFileSize == 14, "the preferences file keeps its 14 bytes");

// The value field `f` holds in a file's bytes (at least kPrefsFileSize),
// as stored, before any range is applied.
double DecodePrefsField(const PrefsField& f, const std::uint8_t* bytes);
// Puts `value` into the bytes of field `f`.
void EncodePrefsField(const PrefsField& f, double value, std::uint8_t* bytes);
