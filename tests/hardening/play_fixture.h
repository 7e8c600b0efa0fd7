// play_fixture.h - a headless play screen for the hardening tests: level
// files written from tile codes placed cell by cell, and the play loop run
// frame by frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "support/harness.h"

// Tile codes by (column, row), both 1-based as on the board; every other
// cell is empty.
using CellCodes = std::map<std::pair<int, int>, std::int32_t>;

class PlayFixture : public harness::HeadlessTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes bin\<number>.lev of the standard set.
  static void WriteLevel(int number, const CellCodes& cells);
  // Runs PlayLoop with `on_frame` at every presented frame (1-based).
  // Returns its result, or -1 when the run was ended or passed max_frames.
  static int RunPlayLoop(const std::function<void(long frame)>& on_frame, long max_frames);
};
