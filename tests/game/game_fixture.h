// game_fixture.h - a clean headless game for the gameplay and object tests:
// its own temporary resource folder, fixture level files drawn as text,
// small generated pictures and sounds, and the play loop run frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "objects/game_object.h"
#include "platform/platform.h"
#include "support/harness.h"
#include "support/steps.h"

// One hint record of a fixture level.
struct FixtureHint {
  int column = 0, row = 0, angle = 0;
  std::string text;
};

// A level drawn as up to 16 rows of 21 characters, row 1 first, in the
// letters of the level sources (the `letter` column of kTileKinds in
// game/tiles.h, listed for authors in levels/README.md). Terrain letters
// give the set's first piece and `=` a middle ledge piece; the fixture does
// not join neighbours. Two letters the level sources do not have, for codes
// only the fixture writes:
//   M snowman that starts at its second picture (94)
//   L exit-animation tile, passable and carrying (102)
// Missing rows and columns are empty; any other letter throws
// std::invalid_argument.
std::vector<std::int32_t> BoardCodes(const std::vector<std::string>& rows);
// A board whose rows 13 to 16 are given, the rows above empty.
std::vector<std::string> Floor(const std::string& row13, const std::string& row14,
                               const std::string& row15 = "", const std::string& row16 = "");
// The bytes of a .lev file.
std::vector<std::uint8_t> LevelBytes(const std::vector<std::int32_t>& codes, int background,
                                     std::int32_t hint_flag,
                                     const std::vector<FixtureHint>& hints = {});

// A started platform and an open headless screen, working inside the test's
// own copy of "res" (as the game does after start-up), with empty resource
// globals: pictures and sounds are only there when a test loads them.
class GameTest : public harness::HeadlessTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes bin\<number>.lev (standard set) in the temporary resource folder.
  void WriteLevel(int number, const std::vector<std::string>& rows, int background = 0,
                  const std::vector<FixtureHint>& hints = {});
  void WriteBytes(const std::string& relative_path, const std::vector<std::uint8_t>& bytes);
  // A plain picture of w x h pixels in one colour (ARGB), e.g. a background.
  void WritePicture(const std::string& relative_path, int w, int h, std::uint32_t argb);
  void WritePicture(const std::string& relative_path, int w, int h,
                    const std::vector<std::uint32_t>& argb);
  // Loads the effects the board objects play (short generated WAV files),
  // so tests can tell which one started.
  void LoadEffects();

  // Runs PlayLoop with `on_frame` called at every presented frame (1-based
  // within this run). Returns PlayLoop's result, or -1 when the callback
  // ended the run with headless::EndRun or max_frames passed.
  int RunPlayLoop(const std::function<void(long frame)>& on_frame, long max_frames = 6000);
  // Plays `scenario` through PlayLoop and fails the test when the run ended
  // before its last step. Returns as RunPlayLoop does.
  int RunScenario(steps::Scenario& scenario, long max_frames = 6000);

  // Makes Font51 a font whose text can be read back from the frame: every
  // glyph is a solid 12 x 12 block, white but for its blue channel, which
  // is 2 g + 1 for glyph g (character 32 + g) and 0 in its two left columns.
  void LoadReadableFont();

 private:
  bool gfx_real_ = false;
};

// The first Player in ObjectList, or nullptr.
tGameObject* FindPlayerObject();
int CountObjects(int id);

// The text drawn with the readable font along row y of the last presented
// frame, in pixels whose red and green are (red, green) (the glyph's white
// times the drawing colour): each run of at least three equal pixels is one
// glyph. Empty when no such text is on that row.
std::string ReadableTextOnRow(int y, int red, int green);
