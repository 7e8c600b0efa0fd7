// play_fixture.cpp - the headless play screen shared by the hardening tests.
#include "hardening/play_fixture.h"

#include <cstdio>

#include "app/startup.h"
#include "game/level_file.h"
#include "game/play_loop.h"

// Sets up a play screen on standard difficulty at level index 1, writes level files byte by byte
// and runs the play loop under a frame callback. WriteLevel has to come before RunPlayLoop, and
// TearDown resets the globals for the next test.
void PlayFixture::SetUp() {
  harness::HeadlessTest::SetUp();
  InitPlatform();
  ASSERT_TRUE(ChangeDir("res"));
  harness::PreparePlayScreen();
  Difficulty = DifficultyStandard;
  LevelIndex = 1;
}

void PlayFixture::TearDown() {
  ResetAllGlobals();
  harness::HeadlessTest::TearDown();
}

void PlayFixture::WriteLevel(int number, const CellCodes& cells) {
  std::vector<std::uint8_t> bytes;
  auto put_int = [&bytes](std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  };
  // 16 rows of 21 cells at four bytes, low byte first, make 1344 bytes before the background byte.
  for (int row = 1; row <= 16; ++row) {
    for (int column = 1; column <= 21; ++column) {
      const auto it = cells.find({column, row});
      put_int(it == cells.end() ? 0 : it->second);
    }
  }
  bytes.push_back(0);  // background 0
  put_int(0);          // no hints
  char name[32];
  std::snprintf(name, sizeof name, "bin/%03d.lev", number);
  harness::WriteFile(name, bytes);
}

int PlayFixture::RunPlayLoop(const std::function<void(long frame)>& on_frame, long max_frames) {
  long frame = 0;
  headless::SetFrameCallback([&](long) {
    // Counted here so that each run starts at 1, whatever was presented before.
    ++frame;
    if (frame > max_frames) headless::EndRun(-1);
    on_frame(frame);
  });
  int result = -1;
  try {
    result = PlayLoop();
  } catch (const headless::RunEnded&) {
    result = -1;
  }
  // The callback refers to this function's locals, so it has to go before they do.
  headless::SetFrameCallback(nullptr);
  return result;
}
