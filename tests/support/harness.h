// harness.h - the headless test harness: a fixture that runs the real game
// code in a temporary folder, run helpers with a per-frame callback, scripted
// key presses, golden-picture comparison and fixture files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/golden.h"

namespace harness {

// Each test gets a fresh temporary start folder holding "res" (the folders of
// the source tree's res linked in, "bin" copied because the game writes
// there), is chdir'ed into it, runs on the headless backend with every global
// back at its start-up value, and has it all taken down afterwards.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The start folder (the one holding "res").
  const std::filesystem::path& StartDir() const { return start_dir_; }
  // Turns a linked folder under the start folder (e.g. "res/gfx") into a real
  // copy, so a test can put its own files there without touching the source tree.
  void MakeFolderReal(const std::string& relative);

 private:
  std::filesystem::path start_dir_;
  std::filesystem::path previous_dir_;
};

// Schedules key events by frame: an event at frame N is queued in the
// callback of frame N, so the frame after it sees it; frame 0 is before the
// run starts. "Press Right at frame 10, release at 40": Press(KEY_RIGHT, 10)
// .Release(KEY_RIGHT, 40).
class KeyScript {
 public:
  KeyScript& Press(int key, long frame);
  KeyScript& Release(int key, long frame);
  // Pressed and released between two frames: one press, held for one frame.
  KeyScript& Tap(int key, long frame);
  void Apply(long frame) const;

 private:
  struct Event {
    int key;
    bool down;
  };
  std::multimap<long, Event> events_;
};

struct RunOptions {
  std::function<void(long frame)> on_frame;  // after the script's events of that frame
  const KeyScript* script = nullptr;
  long max_frames = 60L * 60 * 15;  // a run that goes on longer is ended and reported
};

struct RunOutcome {
  bool returned = false;     // the function came back by itself
  int result = 0;            // its return value (RunScreen)
  bool ended = false;        // ExitProgram / headless::EndRun stopped it
  int exit_code = 0;         // the code given to it
  bool frame_limit = false;  // stopped because it passed max_frames
  long frames = 0;           // frames presented during the run
};

// Runs a screen (a function returning its exit code) until it returns or the
// run is ended.
RunOutcome RunScreen(const std::function<int()>& screen, const RunOptions& options = {});
// Same for anything that returns nothing (RunProgram, StartUp, a loop).
RunOutcome RunToEnd(const std::function<void()>& body, const RunOptions& options = {});

// Golden pictures: FrameMatchesGolden and its tolerance (support/golden.h).

// Sets or removes an environment variable of the test process, on POSIX
// systems and on Windows alike.
void SetEnv(const std::string& name, const std::string& value);
void UnsetEnv(const std::string& name);

// Fixture files.
void WriteFile(const std::string& path, const std::string& text);
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

// A PNG built byte by byte, so any colour type, bit depth, interlacing or
// tRNS chunk can be made. `samples` holds one value per sample, row by row
// (palette indices for colour type 3), each below 2^bit_depth.
struct PngFixture {
  int width = 1, height = 1;
  int colour_type = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
  int bit_depth = 8;
  bool interlaced = false;
  std::vector<std::uint32_t> samples;
  std::vector<std::uint8_t> palette;  // r, g, b per entry
  std::vector<std::uint8_t> trns;     // raw tRNS chunk data; empty: none
};
std::vector<std::uint8_t> EncodePng(const PngFixture& picture);
// An 8-bit RGBA picture from ARGB pixels.
std::vector<std::uint8_t> EncodeArgbPng(int width, int height,
                                        const std::vector<std::uint32_t>& argb);

// A PCM WAV file of `ms` milliseconds of a quiet tone.
std::vector<std::uint8_t> MakeWav(int ms, int rate = 22050, int channels = 1, int bits = 16);

// Sets up what start-up leaves for the play loop, without the logos and the
// loading: the 1024 x 768 window, alpha blending, the half-screen sizes, the
// music and effect channels and a fixed random seed.
void PreparePlayScreen();
// An OGG Vorbis stream of `ms` milliseconds of a quiet tone. Two of them
// appended make a chained stream (give them different serials).
std::vector<std::uint8_t> MakeOgg(int ms, int rate = 44100, int channels = 2, int serial = 1);

}  // namespace harness
