// prefs.cpp - the five player settings and their 14-byte file, read and
// written field by field as kPrefsFields lays them out.
#include "app/prefs.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/language.h"
#include "platform/platform.h"

// Start-up values; LoadPrefs sets them from the file or its defaults.
float MusicVolume = 0.5f;
float SfxVolume = 0.5f;
int SnowAmount = 120;
int ScreenMode = 0;
int LanguageIndex = 1;

double DecodePrefsField(const PrefsField& f, const std::uint8_t* bytes) {
  const std::uint8_t* p = bytes + f.offset;
  std::uint32_t u = 0;
  for (int i = PrefsFieldSize(f.encoding) - 1; i >= 0; --i) u = u << 8 | p[i];
  switch (f.encoding) {
    case PrefsEncoding::kFloat32: {
      float v;
      std::memcpy(&v, &u, sizeof v);
      return v;
    }
    case PrefsEncoding::kInt32:
      return static_cast<std::int32_t>(u);
    case PrefsEncoding::kUint8:
      break;
  }
  return u;
}

void EncodePrefsField(const PrefsField& f, double value, std::uint8_t* bytes) {
  std::uint32_t u = 0;
  switch (f.encoding) {
    case PrefsEncoding::kFloat32: {
      const float v = static_cast<float>(value);
      std::memcpy(&u, &v, sizeof u);
      break;
    }
    case PrefsEncoding::kInt32:
    case PrefsEncoding::kUint8:
      // A byte field keeps the low 8 bits of its Int.
      u = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
      break;
  }
  for (int i = 0; i < PrefsFieldSize(f.encoding); ++i)
    bytes[f.offset + i] = std::uint8_t(u >> 8 * i);
}

namespace {

void SetDefaults() {
  for (const PrefsField& f : kPrefsFields) {
    if (f.float_value) *f.float_value = static_cast<float>(f.fallback);
    if (f.int_value) *f.int_value = static_cast<int>(f.fallback);
  }
}

double Current(const PrefsField& f) {
  return f.float_value ? static_cast<double>(*f.float_value) : *f.int_value;
}

void Store(const PrefsField& f, double v) {
  if (f.float_value) *f.float_value = static_cast<float>(v);
  if (f.int_value) *f.int_value = static_cast<int>(v);
}

// A damaged or hand-edited file must not break the menus, the mixer or the
// texts: a value outside its field's range is brought in.
double Sane(const PrefsField& f, double v) {
  if (std::isnan(v)) return f.fallback;
  const double high = f.up_to_language_count ? LanguageCount : f.high;
  if (v < f.low) return f.below;
  if (v > high) return f.above;
  return v;
}

// The player's own folder, used when the game's data folder cannot take the
// file (an installed copy, or a full disk). "" when the system gives none.
std::string UserPrefsFile() {
  std::string dir = UserPrefsDir();
  if (dir.empty()) return "";
  if (dir.back() != '/' && dir.back() != '\\') dir += '/';
  return dir + "prefs.dat";
}

// Reads one prefs file; false (and nothing changed) when it is missing, not
// a regular file, or shorter than the 14 bytes. A missing file is the
// ordinary first start; any other failure is named.
bool ReadPrefsFile(const std::string& path) {
  std::string why;
  File f = OpenForRead(path, &why);
  if (!f) {
    if (why != kNoSuchFile) ReportFailure("preferences " + HostPath(path) + " not read: " + why);
    return false;
  }
  std::uint8_t bytes[kPrefsFileSize];
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(ReadByte(f));
  bool short_file = FileError(f);
  CloseFile(f);
  if (short_file) {
    ReportFailure("preferences " + HostPath(path) + " not read: shorter than " +
                  std::to_string(kPrefsFileSize) + " bytes");
    return false;
  }
  for (const PrefsField& field : kPrefsFields) {
    const double stored = DecodePrefsField(field, bytes);
    Store(field, Sane(field, stored));
    // The language is a position in the list of language files found; one
    // past the list, or 0, would leave every text empty (and be saved back
    // so), so it becomes the first language, and the player is told.
    if (field.up_to_language_count && Current(field) != stored) {
      ReportFailure("preferences " + HostPath(path) + ": language " +
                    std::to_string(static_cast<int>(stored)) + " is not one of the " +
                    std::to_string(LanguageCount) + " found; the first is used");
    }
  }
  return true;
}

// Writes the five values to path through a temporary file that replaces the
// old one only once every byte is on the disk, so a crash or a full disk
// never leaves a short or mixed file behind. False, with the reason, when
// nothing was written.
bool WritePrefsFile(const std::string& path, std::string& why) {
  File f = OpenForReplace(path, &why);
  if (!f) return false;
  std::uint8_t bytes[kPrefsFileSize] = {};
  for (const PrefsField& field : kPrefsFields) EncodePrefsField(field, Current(field), bytes);
  for (std::uint8_t b : bytes) WriteByte(f, b);
  if (FileError(f)) {
    CloseFile(f);  // discards the temporary file
    why = "a write failed";
    return false;
  }
  return CommitFile(f, &why);
}

}  // namespace

// Runs in the start folder, before start-up changes into "res". When both
// the data folder and the player's own folder hold a file, the one saved
// last holds the newer settings (a save goes to the player's folder only
// while the data folder cannot take it); if it cannot be read, the other.
void LoadPrefs() {
  SetDefaults();
  const std::string data = "res\\bin\\prefs.dat";
  const std::string user = UserPrefsFile();
  const bool data_folder = IsFolderWritable("res\\bin");
  // The log of named failures, where the system keeps one, goes where the
  // preferences are saved.
  std::string user_dir = UserPrefsDir();
  if (!user_dir.empty() && (user_dir.back() == '/' || user_dir.back() == '\\')) user_dir.pop_back();
  KeepFailureLogIn(data_folder || user.empty() ? CurrentDir() + "/res/bin" : user_dir);
  std::vector<std::string> order = {data};
  if (!user.empty()) {
    if (FileModifiedTime(user) > FileModifiedTime(data)) {
      order.insert(order.begin(), user);
    } else {
      order.push_back(user);
    }
  }
  for (const std::string& path : order) {
    if (ReadPrefsFile(path)) return;
  }
}

// Runs inside "res". A writable "bin" keeps the file beside the levels;
// otherwise (an installed copy), or when the write there fails (a full
// disk), it goes to the player's own folder. A file the player made
// read-only is kept as it is, and nothing goes elsewhere in its place.
// Temporary files that killed runs left in either folder are removed first.
void SavePrefs() {
  const std::string data = "bin\\prefs.dat";
  const std::string user = UserPrefsFile();
  RemoveLeftoverTemporaryFiles(data);
  if (!user.empty()) RemoveLeftoverTemporaryFiles(user);
  std::string failure;
  if (IsFolderWritable("bin")) {
    if (IsFileLocked(data)) {
      ReportFailure("preferences not saved: " + HostPath(data) + " is read-only");
      return;
    }
    if (WritePrefsFile(data, failure)) return;
    failure = HostPath(data) + ": " + failure;
  }
  std::string why = "the system gives no folder of the player's own";
  if (!user.empty() && WritePrefsFile(user, why)) {
    if (!failure.empty()) {
      ReportFailure("preferences saved in " + HostPath(user) + " instead (" + failure + ")");
    }
    return;
  }
  if (failure.empty()) failure = "bin cannot take files";
  ReportFailure("preferences not saved (" + failure + "; " +
                (user.empty() ? why : HostPath(user) + ": " + why) + ")");
}

void ResetPrefsGlobals() { SetDefaults(); }

#ifdef __EMSCRIPTEN__
// The page around the game in a browser merges the saves of two tabs field
// by field (web/pre.js); it reads the file's layout and default bytes here
// so that it never keeps a copy of its own.
extern "C" {
// Field i's offset * 256 + its size in bytes, or -1 past the last field.
__attribute__((used)) int frostwick_prefs_field(int i) {
  if (i < 0 || i >= kPrefsFieldCount) return -1;
  return kPrefsFields[i].offset * 256 + PrefsFieldSize(kPrefsFields[i].encoding);
}
// Byte i of the file the defaults make, or -1 past its end.
__attribute__((used)) int frostwick_prefs_default_byte(int i) {
  if (i < 0 || i >= kPrefsFileSize) return -1;
  std::uint8_t bytes[kPrefsFileSize] = {};
  for (const PrefsField& field : kPrefsFields) EncodePrefsField(field, field.fallback, bytes);
  return bytes[i];
}
}
#endif
