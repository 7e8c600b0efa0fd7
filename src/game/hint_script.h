// hint_script.h - which tutorial hint the play loop shows.
//
// A hint record's arrow sits in the record's cell and points, by its angle,
// at the neighbouring cell the hint is about: its target (angle 0 points
// right, 90 down, 180 left, 270 up; the diagonals point at the corner
// cells). A record is done once the player has stood in either of the two
// cells or the target's code has changed since the level started (a block
// placed, a sack taken, ice broken). The hint shown is the first record of
// the script that is not done yet, so the hints follow the player whatever
// order the steps are taken in, and a step made early is never asked for
// again. When every record is done, the last one stays.
#pragma once

// HintByte1 of a record whose text stands alone, without an arrow: a hint
// about keys, with no cell of the board to point at. Its cell still places
// the text and, with the cell its angle names, says where it is done.
constexpr int HintTextOnly = 1;

// Starts the script of the level just loaded: nothing done, the first
// record shown.
void StartHintScript();

// Marks what the player has done this frame and chooses the hint to show,
// which it leaves in CurrentHint.
void UpdateHintScript();

// The cell the arrow of record i points at.
int HintTargetColumn(int i);
int HintTargetRow(int i);
