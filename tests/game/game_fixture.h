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

// One hint record of a fixture level.
struct FixtureHint {
  int column = 0, row = 0, angle = 0;
  std::string text;
};

// A level drawn as up to 16 rows of 21 characters, row 1 first, in the
// letters of the level sources (levels/README.md):
//   . empty   # snowy ground (1)   S stone wall (17)   R frozen rock (33)
//   W wooden beams (55)   C cave ice-rock (71)   x crate (49)   o boulder (50)
//   ~ ice (51)   h I y c chimney, pillar, hay bale, chest (87..90)
//   8 snowman (91)   % invisible wall (97)   T t tree (98, 99)   E exit (101)
//   = ledge (109)   > start facing right (111)   $ sack (112)
//   < start facing left (113)
//   l f s p i n b lamp post, fence, sapling, signpost, icicles, lantern, bush
//     (114..120, passable, do not carry)
// Terrain letters give the set's first piece and `=` a middle ledge piece;
// the fixture does not join neighbours. Two letters the level sources do not
// have, for codes only the fixture writes:
//   M snowman that starts at its second picture (94)
//   L exit-animation tile, passable and carrying (102)
// Missing rows and columns are empty; any other letter throws
// std::invalid_argument.
std::vector<std::int32_t> BoardCodes(const std::vector<std::string>& rows);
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

 private:
  bool gfx_real_ = false;
};

// The first Player in ObjectList, or nullptr.
tGameObject* FindPlayerObject();
int CountObjects(int id);
