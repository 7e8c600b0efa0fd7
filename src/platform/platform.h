// platform.h - the game's only window on the machine: drawing, input, time,
// sound, files, text helpers and random numbers.
//
// Everything is a free function that forwards to the backend chosen at
// start-up (SDL for the game, headless for tests, tools and benchmarks,
// whose controls are in platform/headless/headless.h).
// No SDL, SDL_mixer, libpng or vorbisfile type ever appears here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Handles. A failed load gives an empty handle (nullptr / 0); every call that
// takes a handle accepts an empty one and does nothing harmful with it.
// ---------------------------------------------------------------------------
struct ImageData;  // texture + RGBA pixels + cells + handle point
struct SoundData;  // decoded PCM + loop flag
struct FileData;   // an open stream
struct TimerData;  // a periodic 60 Hz (or other) timer

using Image = ImageData*;
using Sound = SoundData*;
using File = FileData*;
using Timer = TimerData*;
// A channel handle stays bound to the sound it started: once that sound has
// ended it reads as silent and ignores stop and volume calls, even when the
// mixer reuses the voice. 0 is "no channel".
using Channel = std::int64_t;

// Key codes the game reads.
enum : int {
  KEY_ENTER = 13,
  KEY_ESCAPE = 27,
  KEY_SPACE = 32,
  KEY_LEFT = 37,
  KEY_UP = 38,
  KEY_RIGHT = 39,
  KEY_DOWN = 40,
  KEY_R = 82,
};

// Blend modes for SetBlend.
enum : int { BLEND_SOLID = 2, BLEND_ALPHA = 3 };

// Image flags: colour-key masking and smooth filtering; the default has both.
constexpr int IMAGE_MASKED = 1;
constexpr int IMAGE_FILTERED = 2;
constexpr int IMAGE_DEFAULT_FLAGS = -1;

// ---------------------------------------------------------------------------
// Backend selection and lifetime
// ---------------------------------------------------------------------------
// Picks the SDL backend, the game's own (and the one in use until another is
// picked). Called before anything else; tests, tools and benchmarks pick the
// headless backend instead (platform/headless/headless.h).
void UseSdlBackend();

// Initialises video (no window yet), PNG decoding, audio, timers. Safe to
// call twice. With no audio device every sound call becomes a no-op.
void InitPlatform();
// Releases everything the platform holds (used by tests between runs).
void ShutdownPlatform();

// ---------------------------------------------------------------------------
// Screen and frame pacing
// ---------------------------------------------------------------------------
void SetWindowTitle(const std::string& title);
// depth 0: window centred on the desktop; any other value: full screen.
// Called again to switch modes; every loaded image stays drawable.
void OpenScreen(int width, int height, int depth, int hertz, int flags);
void CloseScreen();
int ScreenWidth();   // 1024
int ScreenHeight();  // 768
// Shows the back buffer without clearing it, paced to the hertz.
void PresentFrame(int sync = -1);
// Fills the back buffer with black.
void ClearScreen();
void HidePointer();
void ShowPointer();

// ---------------------------------------------------------------------------
// Drawing state (persists between draws)
// ---------------------------------------------------------------------------
void SetColor(int r, int g, int b);
void SetAlpha(float a);   // clamped to 0..1
void SetBlend(int mode);  // BLEND_SOLID or BLEND_ALPHA
void SetScale(float x, float y);
void SetRotation(float degrees);
void SetTransform(float degrees, float xscale, float yscale);
// Later loaded images without alpha get this exact colour made transparent.
void SetColourKey(int r, int g, int b);

// Read back the current drawing state (tests and state-restoring code).
struct DrawState {
  int r, g, b;
  float alpha;
  int blend;
  float scale_x, scale_y;
  float rotation;
};
DrawState GetDrawState();

// ---------------------------------------------------------------------------
// Images
// ---------------------------------------------------------------------------
// file: a path (backslashes allowed), a registered embedded name, or a
// memory block from LoadFileBytes (use LoadImageFromMemory for that).
Image LoadImage(const std::string& file, int flags = IMAGE_DEFAULT_FLAGS);
Image LoadImageStrip(const std::string& file, int cell_w, int cell_h, int first_cell,
                     int cell_count, int flags = IMAGE_DEFAULT_FLAGS);
Image LoadImageFromMemory(const std::vector<std::uint8_t>& bytes, int flags = IMAGE_DEFAULT_FLAGS);
Image LoadImageStripFromMemory(const std::vector<std::uint8_t>& bytes, int cell_w, int cell_h,
                               int first_cell, int cell_count, int flags = IMAGE_DEFAULT_FLAGS);
void FreeImage(Image img);
void CentreImageHandle(Image img);
void SetImageHandle(Image img, float x, float y);
int ImageWidth(Image img);   // one cell; 0 for an empty handle
int ImageHeight(Image img);  // one cell; 0 for an empty handle
int ImageFrames(Image img);  // number of cells; 0 for an empty handle
// Draws frame `frame` so that the handle lands on (x, y); scale and rotation
// turn about the handle.
void DrawImage(Image img, float x, float y, int frame = 0);
void DrawImageRegion(Image img, float x, float y, float w, float h, float sx, float sy, float sw,
                     float sh, float hx, float hy, int frame = 0);
void DrawRect(float x, float y, float w, float h);
// Pixel access: 32-bit ARGB, alpha in the top byte.
bool LockImage(Image img, int frame = 0);
std::uint32_t ReadPixel(int x, int y);
void UnlockImage(Image img);

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------
int KeyPressed(int key);  // presses since last asked; resets the count
int KeyHeld(int key);     // 1 while down (or pressed since the last frame)
void ClearInput();

// ---------------------------------------------------------------------------
// Time
// ---------------------------------------------------------------------------
std::int64_t NowMs();
void SleepMs(int ms);
Timer CreateTimer(int hertz);
void WaitTimer(Timer t);  // blocks until the next tick
void FreeTimer(Timer t);

// ---------------------------------------------------------------------------
// Sound
// ---------------------------------------------------------------------------
// flags 1: loops; 0: plays once. OGG (vorbis) and WAV.
Sound LoadSound(const std::string& file, int flags = 0);
void FreeSound(Sound s);
Channel PlaySound(Sound s);  // starts at once on a fresh channel
Channel AllocChannel();      // a silent channel that can be stopped and asked
void StopChannel(Channel c);
bool IsChannelPlaying(Channel c);
void SetChannelVolume(Channel c, float volume);  // values below 0 act as 0
// Length of a decoded sound in milliseconds (0 for an empty handle).
int SoundLengthMs(Sound s);

// ---------------------------------------------------------------------------
// Files. Paths use backslashes as in the design; they are mapped to '/'.
// ---------------------------------------------------------------------------
// The reason given for a file that is not there at all.
constexpr const char* kNoSuchFile = "no such file";
// nullptr for a file that is missing or cannot be read, and for anything
// that is not a regular file (a FIFO, a device, a folder): those are never
// opened in a way that could wait. `why` gets the reason when it is given.
File OpenForRead(const std::string& path, std::string* why = nullptr);
// Creates or empties the file; nullptr on failure.
File OpenForWrite(const std::string& path);
void CloseFile(File f);
// Reading past the end sets the stream's error ("Error reading from stream")
// and gives 0 / "" from then on.
int ReadByte(File f);
std::int32_t ReadInt(File f);
float ReadFloat(File f);
std::string ReadLine(File f);
// The same line cut after max_chars characters; the rest of it is read and
// dropped, so the next line starts where it should.
std::string ReadLine(File f, std::size_t max_chars);
bool FileError(File f);  // true once a read ran past the end or a write failed
bool FileEof(File f);
void WriteByte(File f, int v);
void WriteInt(File f, std::int32_t v);
void WriteFloat(File f, float v);
// Atomic replacement: writes go to a temporary file in the same folder and
// CommitFile renames it over the target. CloseFile without commit discards.
// The new file is synced to the disk before the rename and the folder after
// it, so a crash or a power cut leaves either the old file or the new one.
// `why` gets the reason for a failure when it is given.
File OpenForReplace(const std::string& path, std::string* why = nullptr);
bool CommitFile(File f, std::string* why = nullptr);  // closes the stream; true once renamed
// A file the player has made read-only, which OpenForReplace refuses.
bool IsFileLocked(const std::string& path);
// Removes the temporary files of replacements of `path` and of write tests
// in its folder that earlier runs left behind (killed while saving); those
// another run is writing at that moment stay.
void RemoveLeftoverTemporaryFiles(const std::string& path);
// When the file was last written (nanoseconds, only differences count);
// -1 when there is no such regular file.
std::int64_t FileModifiedTime(const std::string& path);

bool ChangeDir(const std::string& path);
std::string CurrentDir();
// Names of all entries without "." and "..", sorted by name.
std::vector<std::string> ListDirectory(const std::string& folder);
bool FileExists(const std::string& path);
bool DirExists(const std::string& path);
// Whole file in memory; false when it cannot be read. Embedded names work.
bool LoadFileBytes(const std::string& path, std::vector<std::uint8_t>& out);
// The same, refusing a file of more than max_bytes (read no further than
// that), with the reason for a failure in `why`.
bool LoadFileBytes(const std::string& path, std::vector<std::uint8_t>& out, std::size_t max_bytes,
                   std::string& why);
// Maps the design's backslash paths to the host form.
std::string HostPath(const std::string& path);

// Embedded files: names registered at start-up map to byte blocks inside the
// program. Image loading accepts these names.
void RegisterEmbedded(const std::string& name, const std::uint8_t* data, std::size_t size);
bool FindEmbedded(const std::string& name, const std::uint8_t** data, std::size_t* size);

// ---------------------------------------------------------------------------
// Text and numbers
// ---------------------------------------------------------------------------
// Leading white space, optional sign, "%" binary and "$" hex prefixes, else
// decimal digits up to the first other character; 0 when there are none.
int TextToIntRaw(const std::string& text);
std::string LeftText(const std::string& text, int n);
std::string MidText(const std::string& text, int start, int count);  // 1-based, padded with spaces
std::string ReplaceText(const std::string& text, const std::string& from, const std::string& to);
float SinDeg(float degrees);

// ---------------------------------------------------------------------------
// Random numbers: one generator for the whole program.
// ---------------------------------------------------------------------------
void SeedRandom(std::int64_t seed);
int RandomInt(int a, int b);          // inclusive, either order
float RandomFloat(float a, float b);  // [low, high)

// ---------------------------------------------------------------------------
// Messages and exit
// ---------------------------------------------------------------------------
void ShowMessage(const std::string& text);
// Names a failure the game goes on after (a picture, sound, text or level
// file that could not be loaded, settings that could not be saved) on
// standard error, and on Windows in a log file beside the preferences too.
// A line already named in this run is not named again, and after a hundred
// lines the rest are left out, so a failure repeated at every restart of a
// level does not fill the log.
void ReportFailure(const std::string& text);
// The folder of the log file, where the system keeps one (Windows).
void KeepFailureLogIn(const std::string& folder);
// Forgets the lines named so far and the log's folder (at the platform's
// shutdown).
void ForgetReportedFailures();
// Ends the process (SDL backend) or the harness run (headless backend).
[[noreturn]] void ExitProgram(int code = 0);

// ---------------------------------------------------------------------------
// Desktop integration
// ---------------------------------------------------------------------------
// Called (from inside PresentFrame / input polling) when the player closes
// the window or the system asks the program to quit. The game installs its
// orderly shutdown here; with no handler a quit request is ignored.
void SetQuitHandler(void (*handler)());
// Called when Alt+Enter or F11 is pressed; the game toggles ScreenMode and
// reopens the screen exactly as the options row does.
void SetFullscreenToggleHandler(void (*handler)());
// Number of times the window lost focus since last asked (resets the count).
int TakeFocusLost();
// The letterbox rectangle of a 1024 x 768 picture in a drawable of dw x dh.
void LetterboxRect(int dw, int dh, int& x, int& y, int& w, int& h);
// Folder of the running executable (with trailing '/'), or "".
std::string ExecutableDir();
// The player's own writable preferences folder (SDL_GetPrefPath), or "".
std::string UserPrefsDir();
// True when a file could be created in the folder.
bool IsFolderWritable(const std::string& folder);
