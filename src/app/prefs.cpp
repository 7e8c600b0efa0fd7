// prefs.cpp - the five player settings and their 14-byte file.
//
// Layout, little-endian, no header: float music volume, float effect volume,
// int32 snow amount, byte screen mode, byte language index.
#include "app/prefs.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/language.h"
#include "platform/platform.h"

float MusicVolume = 0.5f;
float SfxVolume = 0.5f;
int SnowAmount = 120;
int ScreenMode = 0;
int LanguageIndex = 1;

namespace {

constexpr float kDefaultVolume = 0.5f;
constexpr int kDefaultSnow = 120;
constexpr int kMaxSnow = 300;

// The options menu steps volumes by a float 0.1, which drifts a little past
// both ends (about -0.1 and 1.1). Anything inside this band is a value the
// menu can make and is kept exactly as stored.
constexpr float kVolumeLow = -0.15f;
constexpr float kVolumeHigh = 1.15f;

void SetDefaults() {
  MusicVolume = kDefaultVolume;
  SfxVolume = kDefaultVolume;
  SnowAmount = kDefaultSnow;
  ScreenMode = 0;
  LanguageIndex = 1;
}

// A damaged or hand-edited file must not break the menus or the mixer: a
// volume that is not a number falls back to the default, one far outside the
// menu's band is pulled to the nearest end of 0..1.
float SaneVolume(float v) {
  if (std::isnan(v)) return kDefaultVolume;
  if (v < kVolumeLow) return 0.0f;
  if (v > kVolumeHigh) return 1.0f;
  return v;
}

int SaneSnow(int n) {
  if (n < 0) return 0;
  if (n > kMaxSnow) return kMaxSnow;
  return n;
}

// The player's own folder, used when the game's data folder cannot take the
// file (an installed copy, or a full disk). "" when the system gives none.
std::string UserPrefsFile() {
  std::string dir = UserPrefsDir();
  if (dir.empty()) return "";
  if (dir.back() != '/' && dir.back() != '\\') dir += '/';
  return dir + "prefs.dat";
}

// The language is a position in the list of language files found; one past
// the list, or 0, would leave every text empty (and be saved back so), so
// it becomes the first language.
int SaneLanguage(int n) { return n >= 1 && n <= LanguageCount ? n : 1; }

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
  float music = ReadFloat(f);
  float sfx = ReadFloat(f);
  int snow = ReadInt(f);
  int mode = ReadByte(f);
  int language = ReadByte(f);
  bool short_file = FileError(f);
  CloseFile(f);
  if (short_file) {
    ReportFailure("preferences " + HostPath(path) + " not read: shorter than 14 bytes");
    return false;
  }
  MusicVolume = SaneVolume(music);
  SfxVolume = SaneVolume(sfx);
  SnowAmount = SaneSnow(snow);
  // Any mode but 0 opens the full screen; store it as 1 so the options row
  // can switch it back.
  ScreenMode = mode == 0 ? 0 : 1;
  LanguageIndex = SaneLanguage(language);
  if (LanguageIndex != language) {
    ReportFailure("preferences " + HostPath(path) + ": language " + std::to_string(language) +
                  " is not one of the " + std::to_string(LanguageCount) +
                  " found; the first is used");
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
  WriteFloat(f, MusicVolume);
  WriteFloat(f, SfxVolume);
  WriteInt(f, SnowAmount);
  WriteByte(f, ScreenMode);
  WriteByte(f, LanguageIndex);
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
