// level_session.cpp - the play loop driven by a key script.
#include "level_session.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/resources.h"
#include "app/sound_playback.h"
#include "game/board.h"
#include "game/level_file.h"
#include "game/play_loop.h"
#include "game/play_state.h"
#include "objects/game_object.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

std::string LevelName(const ShippedLevel& level) {
  char name[32];
  std::snprintf(name, sizeof name, "%03d-%s", level.number, level.set);
  return name;
}

std::string ReadSourceFile(const std::string& relative) {
  // Binary mode keeps every byte as stored, which the comparison of .lev files with compiled bytes
  // needs. A file that can't be opened reads as an empty string.
  std::ifstream in(std::string(FROSTWICK_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void LevelSession::SetUp() {
  harness::HeadlessTest::SetUp();
  InitPlatform();
  ASSERT_TRUE(ChangeDir("res"));
  harness::PreparePlayScreen();
}

void LevelSession::TearDown() { harness::HeadlessTest::TearDown(); }

namespace {

void Send(const levels::KeyStep& step) {
  const int code = levels::KeyCode(step.key);
  switch (step.event) {
    case levels::KeyEvent::kPress:
      headless::PressKey(code);
      headless::ReleaseKey(code);
      break;
    case levels::KeyEvent::kHold:
      headless::PressKey(code);
      break;
    case levels::KeyEvent::kRelease:
      headless::ReleaseKey(code);
      break;
  }
}

// With no player in ObjectList, has_player stays false and the position, head and state stay 0.
GameView Look(long updates) {
  GameView v;
  v.updates = updates;
  v.play_state = PlayState;
  v.blocks_left = BlocksLeft;
  for (auto& object : ObjectList) {
    if (object->id != PlayerId) continue;
    v.has_player = true;
    v.column = PixelToColumn(object->x);
    v.row = PixelToRow(object->y);
    v.head = object->head;
    v.player_state = object->state;
    break;
  }
  for (int c = 0; c < 23; ++c)
    for (int r = 0; r < 17; ++r) v.tiles[c][r] = TileGrid[c][r];
  return v;
}

}  // namespace

// The frame callback drives the run: it counts an update, shows watch the board, then sends the
// keys that are due. An event with frame 5 therefore goes in after the view of update 5.
long LevelSession::Play(int number, int difficulty, const levels::KeyScript& script,
                        const std::function<bool(const GameView&)>& watch, long max_updates) {
  Difficulty = difficulty;
  LevelIndex = 0;
  for (int i = 1; i <= DemoLevelCount; ++i)
    if (LevelOrder[i] == number) LevelIndex = i;
  if (LevelIndex == 0) {
    // A fixture level that is not in the demo's sequence plays in the
    // first position.
    LevelOrder[1] = number;
    // The fixture's number stays in LevelOrder[1] after the run; nothing here puts the old one
    // back.
    LevelIndex = 1;
  }
  // A run ended from the frame callback leaves its objects and keys behind.
  ClearObjects();
  ClearInput();
  // Events of frame 0 go in before the loop starts, ahead of the first update.
  std::size_t next = 0;
  while (next < script.size() && script[next].frame == 0) Send(script[next++]);
  long updates = 0;
  headless::SetFrameCallback([&](long) {
    ++updates;
    bool go_on = watch(Look(updates));
    if (!go_on || updates >= max_updates) headless::EndRun(0);
    while (next < script.size() && script[next].frame <= updates) Send(script[next++]);
  });
  // The run ends when PlayLoop returns or when RunEnded is thrown; both lead to the same return of
  // the count.
  try {
    PlayLoop();
  } catch (const headless::RunEnded&) {
  }
  // The callback holds references to this call's locals, so it must be removed before they go out
  // of scope.
  headless::SetFrameCallback(nullptr);
  return updates;
}
