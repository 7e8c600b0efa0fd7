// fuzz_entries.cpp - feeds one input to one reader of outside data and then
// checks what the reader left behind.
//
// The readers take paths, so each entry writes its input into a private
// scratch folder and loads it from there, exactly as the game would. After
// the load every entry checks a few things that must hold for any input; a
// broken check is returned as a fault, which the fuzz targets turn into a
// crash and the replay test into a failure.
#include "fuzz_entries.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/language.h"
#include "app/prefs.h"
#include "game/board.h"
#include "game/level_file.h"
#include "objects/game_object.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "text/bitmap_font.h"

namespace {

// Empty until FuzzSetUp has run, which makes it the "already set up" flag as well. It ends in '/',
// so the helpers below append relative names directly.
std::string g_scratch;

// Runs as an exit handler, where an escaping exception would terminate the process; the error code
// form of remove_all reports a failed removal without throwing.
void RemoveScratch() {
  if (g_scratch.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(g_scratch, ec);
}

// Truncating drops what an earlier, longer input left in the file. An empty input still creates
// the file, but its data pointer, which may be null, is not used. The stream closes on return, so
// the bytes are written out before a reader opens the file.
void WriteScratch(const std::string& relative, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(g_scratch + relative, std::ios::binary | std::ios::trunc);
  if (size > 0) out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A file that cannot be opened reads as no bytes, which FuzzPrefs then reports as a save of the
// wrong size.
std::vector<std::uint8_t> ReadScratch(const std::string& relative) {
  std::ifstream in(g_scratch + relative, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& body) {
  // In a PNG chunk the length counts the body alone while the checksum covers type and body, so
  // those two are joined first and the checksum is taken over the joined bytes.
  PutBigEndian(out, static_cast<std::uint32_t>(body.size()));
  std::vector<std::uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBigEndian(out,
               static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A small opaque RGBA picture, written as a real PNG so that level loads can
// replace their background with something.
std::vector<std::uint8_t> TinyPng(int w, int h) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<std::uint8_t> header;
  PutBigEndian(header, static_cast<std::uint32_t>(w));
  PutBigEndian(header, static_cast<std::uint32_t>(h));
  header.insert(header.end(), {8, 6, 0, 0, 0});
  PutChunk(out, "IHDR", header);
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < h; ++y) {
    // Each PNG row starts with a filter byte, 0 for unfiltered. A 4 x 3 picture thus gives 3 * (1
    // + 4 * 4) = 51 raw bytes.
    raw.push_back(0);
    for (int x = 0; x < w; ++x) raw.insert(raw.end(), {40, 80, 160, 255});
  }
  // The bound is the worst case, used to size the buffer. compress() replaces packed_size with the
  // length really written, and the resize below cuts the unused tail so that it does not end up in
  // the IDAT chunk.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packed_size);
  compress(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(packed_size);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

bool HasLineBreak(const std::string& s) {
  // The explicit length 3 keeps the zero byte in the set; without it the string would end before
  // that byte. A text holding a zero byte therefore counts as broken too.
  return s.find_first_of(std::string("\n\r\0", 3)) != std::string::npos;
}

std::uint32_t FloatBits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Every preference, field by field: a float by its bits, so that a value
// changed in its last place or a NaN counts as changed.
using PrefsSnapshot = std::array<std::int64_t, kPrefsFieldCount>;

// Brings a value decoded from the file into the same form as TakePrefs gives the live settings, so
// that the two snapshots can be compared with ==.
std::int64_t FieldBits(const PrefsField& f, double value) {
  return f.encoding == PrefsEncoding::kFloat32 ? FloatBits(static_cast<float>(value))
                                               : static_cast<std::int64_t>(value);
}

PrefsSnapshot TakePrefs() {
  PrefsSnapshot s{};
  for (int i = 0; i < kPrefsFieldCount; ++i) {
    const PrefsField& f = kPrefsFields[i];
    // The field table points at the live globals; a non-null float_value marks a float setting,
    // otherwise int_value is read.
    s[i] = f.float_value ? FloatBits(*f.float_value) : *f.int_value;
  }
  return s;
}

// Reads pixels on a grid over one frame (edges included), so a pixel store
// shorter than the picture shows up under the address sanitizer.
std::vector<std::uint32_t> SamplePixels(Image img, int frame) {
  std::vector<std::uint32_t> samples;
  int w = ImageWidth(img), h = ImageHeight(img);
  // The frame has to be locked before ReadPixel. An empty result means a picture without pixels or
  // a frame that could not be locked.
  if (w <= 0 || h <= 0 || !LockImage(img, frame)) return samples;
  // About 48 steps each way keep big pictures cheap: a width of 100 gives step 2 and columns 0 to
  // 98, and the extra read after the inner loop adds column 99. Up to 48 pixels, every column is
  // read.
  int step_x = w > 48 ? w / 48 : 1, step_y = h > 48 ? h / 48 : 1;
  for (int y = 0; y < h; y += step_y) {
    for (int x = 0; x < w; x += step_x) samples.push_back(ReadPixel(x, y));
    samples.push_back(ReadPixel(w - 1, y));
  }
  // The row step can miss the bottom row, so the very last pixel of the frame is read on its own.
  samples.push_back(ReadPixel(w - 1, h - 1));
  UnlockImage(img);
  return samples;
}

void DrawEveryWay(Image img, int frame) {
  DrawImage(img, 10.0f, 10.0f, frame);
  SetTransform(33.0f, 1.7f, 0.4f);
  DrawImage(img, 500.0f, 300.0f, frame);
  // The transform outlasts the draw, so it is put back before the next frame or input is drawn.
  SetTransform(0.0f, 1.0f, 1.0f);
}

// Checks a picture, or a strip of pictures, against what its loader
// promised and against the same bytes loaded the other way.
void CheckImagePair(Image from_memory, Image from_file, int want_w, int want_h, int max_frames,
                    FuzzOutcome& out) {
  if ((from_memory == nullptr) != (from_file == nullptr)) {
    out.fault = "the same bytes load from memory but not from a file, or the other way round";
    return;
  }
  // Both loads refusing the bytes is a proper rejection: loaded stays false and no fault is set.
  // The images belong to the caller, which frees them after any of the early returns here.
  if (from_memory == nullptr) return;
  out.loaded = true;
  int w = ImageWidth(from_memory), h = ImageHeight(from_memory), frames = ImageFrames(from_memory);
  if (w != ImageWidth(from_file) || h != ImageHeight(from_file) ||
      frames != ImageFrames(from_file)) {
    out.fault = "memory and file loads of the same bytes differ in size";
    return;
  }
  if (w <= 0 || h <= 0 || frames < 1 || frames > max_frames) {
    out.fault = "a loaded picture has no pixels or an impossible number of frames";
    return;
  }
  // A wanted size of 0 means any size will do, as FuzzPng asks.
  if ((want_w > 0 && w != want_w) || (want_h > 0 && h != want_h)) {
    out.fault = "a strip came back with cells of another size than asked for";
    return;
  }
  for (int f = 0; f < frames; ++f) {
    if (SamplePixels(from_memory, f) != SamplePixels(from_file, f)) {
      out.fault = "memory and file loads of the same bytes differ in their pixels";
      return;
    }
    DrawEveryWay(from_memory, f);
  }
}

FuzzOutcome FuzzSound(const std::uint8_t* data, std::size_t size, const char* file) {
  FuzzSetUp();
  FuzzOutcome out;
  std::string relative = std::string("sfx/") + file;
  WriteScratch(relative, data, size);
  // The first byte picks looping or not, so both paths get inputs.
  int flags = size > 0 && (data[0] & 1) ? 1 : 0;
  // The loader gets the path with a backslash, in the game's spelling, for the file just written
  // with a forward slash.
  Sound s = LoadSound("sfx\\" + std::string(file), flags);
  if (s == nullptr) return out;
  out.loaded = true;
  if (SoundLengthMs(s) < 0) out.fault = "a loaded sound has a negative length";
  Channel c = PlaySound(s);
  SetChannelVolume(c, 0.25f);
  // The answers are not checked; asking before and after the 40 ms step only runs the playback
  // code on the decoded sound.
  IsChannelPlaying(c);
  headless::AdvanceMs(40);
  IsChannelPlaying(c);
  // Stopped before the sound is freed, so that the channel is not left playing samples that are
  // gone.
  StopChannel(c);
  FreeSound(s);
  return out;
}

}  // namespace

void FuzzSetUp() {
  // Only the first call does the work; the entries call this for every input.
  if (!g_scratch.empty()) return;
  std::string tmpl = (std::filesystem::temp_directory_path() / "frostwick-fuzz-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable copy ending in a zero byte.
  // Without a scratch folder no entry can work, hence the abort.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) std::abort();
  g_scratch = std::string(buf.data()) + "/";
  for (const char* sub : {"res/bin", "res/loc", "bin", "loc", "fonts", "gfx", "sfx"}) {
    std::filesystem::create_directories(g_scratch + sub);
  }
  // Three languages, so that the preferences' language byte has a list to
  // fall in or outside of.
  for (const char* name : {"res/loc/one.txt", "res/loc/two.txt", "res/loc/three.txt"}) {
    WriteScratch(name, reinterpret_cast<const std::uint8_t*>("0\n"), 2);
  }
  std::vector<std::uint8_t> back = TinyPng(4, 3);
  WriteScratch("gfx/area01_back.png", back.data(), back.size());
  // The readers open relative paths, so the working folder must be the scratch folder before any
  // of them runs.
  std::filesystem::current_path(g_scratch);
  std::atexit(RemoveScratch);
  UseHeadlessBackend();
  InitPlatform();
  OpenScreen(1024, 768, 0, 60, 0);
}

const std::string& FuzzScratchDir() { return g_scratch; }

FuzzOutcome FuzzPrefs(const std::uint8_t* data, std::size_t size) {
  FuzzSetUp();
  FuzzOutcome out;
  WriteScratch("res/bin/prefs.dat", data, size);
  // Globals outlive an input, so they are reset first. The language list comes before the load
  // because the language setting is judged against LanguageCount.
  ResetPrefsGlobals();
  BuildLanguageList();
  LoadPrefs();
  PrefsSnapshot first = TakePrefs();
  if (size >= static_cast<std::size_t>(kPrefsFileSize)) {
    // Each field as the file holds it, by the record's layout; a language
    // outside the list found comes back as the first one.
    PrefsSnapshot in_file{};
    for (int i = 0; i < kPrefsFieldCount; ++i) {
      const PrefsField& f = kPrefsFields[i];
      double v = DecodePrefsField(f, data);
      // With the three files from FuzzSetUp, 1 to 3 are kept while 0 and 4 become the fallback.
      // Written as a negated range, the test would also replace a NaN.
      if (f.up_to_language_count && !(v >= 1 && v <= LanguageCount)) v = f.fallback;
      in_file[i] = FieldBits(f, v);
    }
    // A difference here is not a fault; the input merely counts as not loaded. A file shorter than
    // the record skips this comparison but still goes through the save and reload below.
    out.loaded = first == in_file;
  }
  // Whatever was read must survive a save and a second read unchanged.
  std::error_code ec;
  // Removes the file saved for an earlier input; otherwise a save that wrote nothing would pass on
  // the old bytes.
  std::filesystem::remove(g_scratch + "bin/prefs.dat", ec);
  SavePrefs();
  std::vector<std::uint8_t> saved = ReadScratch("bin/prefs.dat");
  if (saved.size() != static_cast<std::size_t>(kPrefsFileSize)) {
    out.fault = "saved preferences are " + std::to_string(saved.size()) + " bytes, not " +
                std::to_string(kPrefsFileSize);
    return out;
  }
  // The save lands in bin/, the load is fed from res/bin/, so the bytes are carried over by hand.
  // The reset that follows makes sure the second snapshot comes from the file and not from values
  // still in memory.
  WriteScratch("res/bin/prefs.dat", saved.data(), saved.size());
  ResetPrefsGlobals();
  LoadPrefs();
  if (!(TakePrefs() == first)) out.fault = "settings changed on the way through a save and a load";
  return out;
}

FuzzOutcome FuzzLanguage(const std::uint8_t* data, std::size_t size) {
  FuzzSetUp();
  FuzzOutcome out;
  // LoadLanguage keeps entries above the file's count, so without this reset the texts of an
  // earlier input would show up in the checks.
  ResetLanguageGlobals();
  WriteScratch("loc/fuzz.txt", data, size);
  LoadLanguage("fuzz");
  if (!TextTable[0].empty()) out.fault = "text slot 0 was written";
  for (int i = 1; i < 2048; ++i) {
    // The scan goes on after a fault, so when several checks fail the last message is the one
    // returned.
    if (HasLineBreak(TextTable[i])) out.fault = "text " + std::to_string(i) + " holds a line break";
    if (!TextTable[i].empty()) out.loaded = true;
  }
  // Pairs of label slot and text entry, spelled out as numbers instead of taken from
  // kMenuLabelEntries, so a changed entry in that list shows up here as a fault.
  static const std::array<std::pair<int, int>, 13> kMenu = {{{0, 1},
                                                             {1, 2},
                                                             {2, 60},
                                                             {3, 3},
                                                             {4, 4},
                                                             {5, 5},
                                                             {6, 6},
                                                             {7, 40},
                                                             {8, 42},
                                                             {9, 44},
                                                             {10, 46},
                                                             {11, 48},
                                                             {12, 50}}};
  for (auto [slot, entry] : kMenu) {
    if (MenuLabels[slot] != TextTable[entry]) out.fault = "a menu label is not a copy of its text";
  }
  for (int slot = 1; slot <= 5; ++slot) {
    // Hints sit at the odd entries 41, 43, 45, 47 and 49 for slots 1 to 5.
    if (OptionHints[slot] != TextTable[39 + 2 * slot])
      out.fault = "an option hint is not a copy of its text";
  }
  for (int slot = 1; slot <= 3; ++slot) {
    if (PlayMenuLabels[slot] != TextTable[51 + slot])
      out.fault = "a pause label is not a copy of its text";
  }
  return out;
}

FuzzOutcome FuzzLevel(const std::uint8_t* data, std::size_t size) {
  FuzzSetUp();
  FuzzOutcome out;
  ClearObjects();
  ResetBoardGlobals();
  ResetLevelGlobals();
  // Difficulty is a global, so it is pinned to one value to let a kept input replay under the same
  // setting.
  Difficulty = DifficultyEasy;
  WriteScratch(HostPath(LevelFileName(1)), data, size);
  LoadLevel(1);
  int border_set = 0, border_cells = 0;
  bool play_area_touched = !ObjectList.empty();
  for (int c = 0; c <= 22; ++c) {
    for (int r = 0; r <= 16; ++r) {
      // The border is the left and right columns in rows 1 to 16 and the top row in columns 1 to
      // 21: 2 * 16 + 21 = 53 cells. The two top corners belong to neither part, and there is no
      // bottom border.
      bool border = (r >= 1 && (c == 0 || c == 22)) || (r == 0 && c >= 1 && c <= 21);
      if (border) {
        ++border_cells;
        border_set += TileGrid[c][r] == TileWall;
      } else if (c >= 1 && c <= 21 && r >= 1) {
        if (TileGrid[c][r] == TileStartRight || TileGrid[c][r] == TileStartLeft)
          out.fault = "a start code was left on the board";
        if (TileGrid[c][r] != TileEmpty || MarkGrid[c][r] != 0) play_area_touched = true;
      }
    }
  }
  // The border tells how the load went: all 53 cells walled means accepted, none means rejected,
  // and anything between is a fault. A rejected level must also leave no objects, tiles or marks,
  // which can be tested because the board was reset before the load.
  out.loaded = border_set == border_cells;
  if (border_set != 0 && !out.loaded) out.fault = "the board border was only partly built";
  if (border_set == 0 && play_area_touched) out.fault = "a rejected level still changed the board";
  for (int i = 0; i < 129; ++i) {
    if (HasLineBreak(HintText[i]))
      out.fault = "hint text " + std::to_string(i) + " holds a line break";
  }
  if (!HintText[0].empty() || HintColumn[0] != 0 || HintAngle[0] != 0)
    out.fault = "hint slot 0 was written";
  ClearObjects();
  return out;
}

FuzzOutcome FuzzPng(const std::uint8_t* data, std::size_t size) {
  FuzzSetUp();
  FuzzOutcome out;
  std::vector<std::uint8_t> bytes(data, data + size);
  Image from_memory = LoadImageFromMemory(bytes);
  WriteScratch("gfx/fuzz.png", data, size);
  Image from_file = LoadImage("gfx\\fuzz.png");
  // Any size is accepted, but a plain picture must have exactly one frame.
  CheckImagePair(from_memory, from_file, 0, 0, 1, out);
  FreeImage(from_memory);
  FreeImage(from_file);
  return out;
}

FuzzOutcome FuzzPngStrip(const std::uint8_t* data, std::size_t size) {
  FuzzSetUp();
  FuzzOutcome out;
  if (size < 4) return out;
  // The remainders keep every choice in range: cells of 1 to 64 pixels, first cell 0 to 7, count 1
  // to 16. The bytes 31, 47, 2, 3 ask for four cells of 32 x 48 starting at cell 2.
  int cell_w = 1 + data[0] % 64, cell_h = 1 + data[1] % 64;
  int first = data[2] % 8, count = 1 + data[3] % 16;
  std::vector<std::uint8_t> bytes(data + 4, data + size);
  Image from_memory = LoadImageStripFromMemory(bytes, cell_w, cell_h, first, count);
  // Writes the bytes after the four choices, so the file holds just what the memory load was
  // given.
  WriteScratch("gfx/fuzz_strip.png", bytes.data(), bytes.size());
  Image from_file = LoadImageStrip("gfx\\fuzz_strip.png", cell_w, cell_h, first, count);
  // The count is an upper limit: a strip may come back with fewer frames, but not with none.
  CheckImagePair(from_memory, from_file, cell_w, cell_h, count, out);
  FreeImage(from_memory);
  FreeImage(from_file);
  return out;
}

FuzzOutcome FuzzOgg(const std::uint8_t* data, std::size_t size) {
  return FuzzSound(data, size, "fuzz.ogg");
}

FuzzOutcome FuzzWav(const std::uint8_t* data, std::size_t size) {
  return FuzzSound(data, size, "fuzz.wav");
}

FuzzOutcome FuzzFont(const std::uint8_t* data, std::size_t size) {
  FuzzSetUp();
  FuzzOutcome out;
  WriteScratch("fonts/fuzz.png", data, size);
  // Declared outside the try so that the checks after it can use the font; it belongs to this
  // function, which deletes it at the end.
  TBitmapFont* font = nullptr;
  try {
    font = TBitmapFont::Load("fonts\\fuzz.png");
  } catch (const headless::RunEnded&) {
    // An unloadable sheet ends the run with the font message: a rejection.
    return out;
  }
  if (font == nullptr) {
    out.fault = "the font loader gave no font and did not end the run";
    return out;
  }
  out.loaded = true;
  // Column numbers are inclusive, so a cell 32 wide ends at 31; a width of 0 or less leaves 0 as
  // the only column allowed.
  int last_column = font->CellWidth > 0 ? font->CellWidth - 1 : 0;
  for (int g = 0; g < 95; ++g) {
    // Each glyph has two neighbouring entries, left and right edge: glyph 3 uses Offset[6] and
    // Offset[7].
    int left = font->Offset[2 * g], right = font->Offset[2 * g + 1];
    if (left < 0 || right < left || right > last_column) {
      out.fault = "glyph " + std::to_string(g) + " measured outside its cell";
    }
  }
  if (font->GetWidth("") != 0) out.fault = "an empty text has a width";
  // Every byte value, including those without a glyph.
  std::string all;
  // Where char is signed, the values from 128 up become negative, so measuring and drawing must
  // cope with those as well.
  for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
  if (font->GetWidth(all) < 0) out.fault = "a text measured a negative width";
  font->Draw(all, 20, 20);
  font->SetCentered(1);
  font->SetScale(2.5f, 0.5f);
  font->SetAngle(45.0f);
  font->Draw(all, 512, 384);
  // Puts the transform back after the scaled and turned text, so that the next input starts from
  // the plain one.
  SetTransform(0.0f, 1.0f, 1.0f);
  delete font;
  return out;
}

const std::vector<FuzzTarget>& FuzzTargets() {
  // Every FUZZ_TARGET line of targets.def becomes one element here, in that file's order; #name
  // turns the name into a string and the dictionary argument is dropped. The list is static, so
  // the returned reference stays valid.
  static const std::vector<FuzzTarget> targets = {
#define FUZZ_TARGET(name, entry, dictionary) {#name, entry},
#include "targets.def"
#undef FUZZ_TARGET
  };
  return targets;
}

FuzzEntry FindFuzzEntry(const std::string& name) {
  for (const FuzzTarget& t : FuzzTargets()) {
    if (name == t.name) return t.entry;
  }
  return nullptr;
}
