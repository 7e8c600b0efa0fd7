// prefs.cpp - the five player settings and their 14-byte file.
//
// Layout, little-endian, no header: float music volume, float effect volume,
// int32 snow amount, byte screen mode, byte language index.
#include "app/prefs.h"

#include <cmath>
#include <string>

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

// The player's own folder, used when the game's data folder is read-only
// (an installed copy). "" when the system gives none.
std::string UserPrefsFile() {
  std::string dir = UserPrefsDir();
  if (dir.empty()) return "";
  if (dir.back() != '/' && dir.back() != '\\') dir += '/';
  return dir + "prefs.dat";
}

// Reads one prefs file; false (and nothing changed) when it is missing or
// shorter than the 14 bytes.
bool ReadPrefsFile(const std::string& path) {
  File f = OpenForRead(path);
  if (!f) return false;
  float music = ReadFloat(f);
  float sfx = ReadFloat(f);
  int snow = ReadInt(f);
  int mode = ReadByte(f);
  int language = ReadByte(f);
  bool short_file = FileError(f);
  CloseFile(f);
  if (short_file) return false;
  MusicVolume = SaneVolume(music);
  SfxVolume = SaneVolume(sfx);
  SnowAmount = SaneSnow(snow);
  // Any mode but 0 opens the full screen; store it as 1 so the options row
  // can switch it back.
  ScreenMode = mode == 0 ? 0 : 1;
  LanguageIndex = language;
  return true;
}

// Writes the five values to path through a temporary file that replaces the
// old one only once every byte is written, so a crash or a full disk never
// leaves a short or mixed file behind.
void WritePrefsFile(const std::string& path) {
  File f = OpenForReplace(path);
  if (!f) return;
  WriteFloat(f, MusicVolume);
  WriteFloat(f, SfxVolume);
  WriteInt(f, SnowAmount);
  WriteByte(f, ScreenMode);
  WriteByte(f, LanguageIndex);
  if (FileError(f)) {
    CloseFile(f);  // discards the temporary file
    return;
  }
  CommitFile(f);
}

}  // namespace

// Runs in the start folder, before start-up changes into "res".
void LoadPrefs() {
  SetDefaults();
  if (!IsFolderWritable("res\\bin")) {
    std::string user = UserPrefsFile();
    if (!user.empty() && ReadPrefsFile(user)) return;
  }
  if (!ReadPrefsFile("res\\bin\\prefs.dat")) SetDefaults();
}

// Runs inside "res". A writable "bin" keeps the file beside the levels;
// otherwise it goes to the player's own folder.
void SavePrefs() {
  if (IsFolderWritable("bin")) {
    WritePrefsFile("bin\\prefs.dat");
    return;
  }
  std::string user = UserPrefsFile();
  if (!user.empty()) WritePrefsFile(user);
}

void ResetPrefsGlobals() { SetDefaults(); }
