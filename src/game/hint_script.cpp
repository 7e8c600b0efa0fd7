// hint_script.cpp - the tutorial's hint records, done step by step in any
// order.
#include "game/hint_script.h"

#include <cmath>
#include <cstdint>

#include "game/board.h"
#include "game/level_data.h"
#include "game/play_state.h"
#include "objects/game_object.h"
#include "objects/walker.h"

namespace {

// Both arrays are indexed by record number, like the hint tables, so slot 0 is spare.
bool Done[HintRecordCount + 1] = {};
std::int32_t TargetCodeAtStart[HintRecordCount + 1] = {};

// Records 1..n form the script; a record whose column is 0 ends it.
int ScriptLength() {
  // The bound is tested before HintColumn[n + 1] is read, so a table with no ending record stops
  // at HintRecordCount without reading past the array.
  int n = 0;
  while (n < HintRecordCount && HintColumn[n + 1] != 0) ++n;
  return n;
}

// One step along the arrow: the angle rounded to the nearest eighth turn.
void ArrowStep(int angle, int& dx, int& dy) {
  const double a = static_cast<double>(angle) * 3.14159265358979323846 / 180.0;
  // At 90 degrees this rounds to dx 0, dy 1, one row down; at 45 both values are about 0.707 and
  // round to 1, the corner cell.
  dx = static_cast<int>(std::lround(std::cos(a)));
  dy = static_cast<int>(std::lround(std::sin(a)));
}

bool InBoard(int column, int row) {
  return column >= 1 && column <= BoardColumns && row >= 1 && row <= BoardRows;
}

}  // namespace

int HintTargetColumn(int i) {
  int dx = 0, dy = 0;
  ArrowStep(HintAngle[i], dx, dy);
  return HintColumn[i] + dx;
}

int HintTargetRow(int i) {
  int dx = 0, dy = 0;
  ArrowStep(HintAngle[i], dx, dy);
  return HintRow[i] + dy;
}

void StartHintScript() {
  CurrentHint = 1;
  for (int i = 0; i <= HintRecordCount; ++i) {
    Done[i] = false;
    TargetCodeAtStart[i] = 0;
  }
  const int n = ScriptLength();
  for (int i = 1; i <= n; ++i) {
    const int c = HintTargetColumn(i), r = HintTargetRow(i);
    // A target off the board stores 0 as a filler; UpdateHintScript repeats the InBoard test, so
    // that 0 is never compared with a tile code.
    TargetCodeAtStart[i] = InBoard(c, r) ? CellCode(c, r) : 0;
  }
}

void UpdateHintScript() {
  const int n = ScriptLength();
  if (n == 0) return;
  // These stay 0 when no player is standing, for instance in mid-move; a script record's own
  // column is not 0, so its own cell cannot match then.
  int column = 0, row = 0;
  for (const auto& object : ObjectList) {
    if (object->id == PlayerId && object->state == PlayerStanding) {
      column = PixelToColumn(object->x);
      row = PixelToRow(object->y);
    }
  }
  for (int i = 1; i <= n; ++i) {
    // Done only goes from false to true within a level, so walking away or a target regaining its
    // old code does not bring a hint back.
    if (Done[i]) continue;
    const int tc = HintTargetColumn(i), tr = HintTargetRow(i);
    const bool stood =
        (column == HintColumn[i] && row == HintRow[i]) || (column == tc && row == tr);
    const bool changed = InBoard(tc, tr) && CellCode(tc, tr) != TargetCodeAtStart[i];
    Done[i] = stood || changed;
  }
  // The last record is the fallback when all are done; the loop replaces it with the lowest
  // unfinished one.
  CurrentHint = n;
  for (int i = 1; i <= n; ++i) {
    if (!Done[i]) {
      CurrentHint = i;
      break;
    }
  }
}
