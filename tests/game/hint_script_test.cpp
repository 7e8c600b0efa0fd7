// hint_script_test.cpp - when a tutorial hint is done: the player resting in
// the arrow's cell or in the cell it points at, or that cell changing; never
// the player only passing through either cell, walking off an edge or
// falling; and a slanted arrow points at the corner cell.
#include "game/hint_script.h"

#include <gtest/gtest.h>

#include "game/board.h"
#include "game/game_fixture.h"
#include "game/level_data.h"
#include "game/play_state.h"
#include "level_source.h"
#include "objects/walker.h"

namespace {

using steps::Scenario;

// The player on a ledge at column 1 walks right off its edge and falls down
// column 2 through rows 10 to 12 onto the floor of row 14, where it rests
// in row 13. Column 3 and on are open air down to the same floor.
const std::vector<std::string> kDrop = {".",
                                        ".",
                                        ".",
                                        ".",
                                        ".",
                                        ".",
                                        ".",
                                        ".",
                                        ".",
                                        ">....",
                                        "#....",
                                        "#....",
                                        "#....",
                                        "#####################",
                                        "#####################",
                                        "#####################"};

bool Resting() {
  const tGameObject* p = FindPlayerObject();
  return p != nullptr && p->state == PlayerStanding && SceneAlpha >= 1.0f;
}

}  // namespace

// The target of each angle, from an arrow at column 10, row 8: the straight
// angles name the cell beside, the slanted ones the corner cell, whatever
// turn the angle is written in.
TEST(HintArrow, PointsAtTheCellItsAngleNames) {
  struct Case {
    int angle, column, row;
  } cases[] = {{0, 11, 8},   {45, 11, 9},  {90, 10, 9},  {135, 9, 9},  {180, 9, 8},  {225, 9, 7},
               {270, 10, 7}, {315, 11, 7}, {360, 11, 8}, {-45, 11, 7}, {-90, 10, 7}, {405, 11, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    HintColumn[1] = 10;
    HintRow[1] = 8;
    HintAngle[1] = c.angle;
    EXPECT_EQ(HintTargetColumn(1), c.column);
    EXPECT_EQ(HintTargetRow(1), c.row);
  }
  HintColumn[1] = HintRow[1] = HintAngle[1] = 0;
}

class HintScript : public GameTest {};

// One hint before a second: whether the first is done once the player has
// walked off the ledge, fallen down column 2 and come to rest in row 13.
TEST_F(HintScript, IsDoneOnlyWhereThePlayerComesToRest) {
  WritePicture("gfx/tut_arrow.png", 20, 20, 0xFF00FF00u);
  struct Case {
    const char* what;
    FixtureHint hint;
    bool done;
  } cases[] = {
      {"arrow in the cell walked off from the ledge", {2, 10, 0, "5"}, false},
      {"arrow in the fall, pointing further down it", {2, 11, 90, "5"}, false},
      {"arrow beside the fall, pointing into it", {3, 12, 180, "5"}, false},
      {"arrow in the fall, pointing at the landing", {2, 12, 90, "5"}, true},
      {"arrow in the landing cell", {2, 13, 0, "5"}, true},
      {"slanted arrow at the landing's corner", {1, 12, 45, "5"}, true},
      {"slanted arrow from the other side", {3, 12, 135, "5"}, true},
      {"slanted arrow from the fall, beside the landing", {2, 12, 45, "5"}, false},
      {"slanted arrow over the ledge, into the fall", {1, 11, 45, "5"}, false},
      {"slanted arrow pointing up at the fall", {3, 13, 225, "5"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearObjects();
    ClearInput();
    WriteLevel(1, kDrop, 0, {c.hint, {12, 8, 90, "6"}});
    Scenario s;
    s.WaitUntil("the player is ready", Resting)
        .Expect("the first hint is up", [] { EXPECT_EQ(CurrentHint, 1); })
        .Tap(KEY_RIGHT)
        .WaitUntil("the player leaves the ledge",
                   [] { return FindPlayerObject()->state == PlayerStepping; })
        .WaitUntil("the player rests after the fall", Resting, 200)
        .Wait(10)
        .Expect("where the player rests", [] {
          EXPECT_EQ(PixelToColumn(FindPlayerObject()->x), 2);
          EXPECT_EQ(PixelToRow(FindPlayerObject()->y), 13);
        });
    RunScenario(s);
    EXPECT_EQ(CurrentHint, c.done ? 2 : 1);
  }
}

// A record marked text-only shows its text and no arrow; the same record
// unmarked shows its arrow in the middle of its cell.
TEST_F(HintScript, TextOnlyRecordShowsNoArrow) {
  WritePicture("gfx/tut_arrow.png", 20, 20, 0xFF00FF00u);
  for (const bool text_only : {false, true}) {
    SCOPED_TRACE(text_only ? "text only" : "with its arrow");
    ClearObjects();
    ClearInput();
    std::string text = "background 0\ngrid\n";
    for (int r = 1; r <= 16; ++r)
      text += r == 13  ? ".>...................\n"
              : r > 13 ? "#####################\n"
                       : ".....................\n";
    text += text_only ? "hint 6 10 90 5 1 0\n" : "hint 6 10 90 5\n";
    levels::LevelSource source;
    std::string error;
    ASSERT_TRUE(levels::ParseLevelSource(text, source, error)) << error;
    WriteBytes("bin/001.lev", levels::EncodeLev(source));
    std::uint32_t middle = 0;
    Scenario s;
    s.WaitUntil("the board is shown", Resting).Expect("the hint's cell", [&] {
      EXPECT_EQ(CurrentHint, 1);
      middle = headless::FramePixel(CellToX(6) + 24, CellToY(10) + 24) & 0xFFFFFFu;
    });
    RunScenario(s);
    if (text_only) {
      EXPECT_NE(middle, 0x00FF00u);
    } else {
      EXPECT_EQ(middle, 0x00FF00u);
    }
  }
}
