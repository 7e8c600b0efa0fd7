// tiles.h - every tile code of the board and of level files in one table:
// its letter in the level sources, its name, how the rules treat it, which
// props it holds up or hangs from, and its cell in the tile strip. The cell
// tests, the level compiler and its checks, the level search, the test
// boards and the tile picture generator all read it.
#pragma once

#include <array>
#include <cstdint>

// Tile codes of TileGrid and of level files that the code names.
constexpr std::int32_t TileEmpty = 0;
constexpr std::int32_t TileWall = 1;  // the border's code; 1..90 are static tiles
constexpr std::int32_t TileStaticLast = 90;
constexpr std::int32_t TileIce = 51;  // breaks two seconds after the player stands on it
constexpr std::int32_t TileSnowmanFirst = 91;
constexpr std::int32_t TileSnowmanLast = 96;
constexpr std::int32_t TileInvisibleWall = 97;
constexpr std::int32_t TileTreeFirst = 98;
constexpr std::int32_t TileTreeLast = 99;
constexpr std::int32_t TileBlock = 100;  // a block the player placed; the last solid code
constexpr std::int32_t TileExit = 101;
// 102..107 show the exit door opening, TileExitOpen the open door.
constexpr std::int32_t TileExitOpen = 107;
constexpr std::int32_t TileStartRight = 111;  // level file only: the player, facing right
constexpr std::int32_t TileSack = 112;
constexpr std::int32_t TileStartLeft = 113;  // level file only: the player, facing left

// How a prop is held in its cell.
enum class PropHold { kNone, kStands, kHangs };

// How a level-source letter becomes codes: alone, as a set of joining
// terrain (the first code plus a mask of same-set neighbours, 1 above,
// 2 right, 4 below, 8 left), or as a run of ledges (left end, middle, right
// end).
enum class TileJoin { kSingle, kTerrain, kLedge };

// One row of the table: the codes first..last, which share everything
// below. `letter` is the level-source letter (0: no letter writes these
// codes); it writes `first`, or for joining tiles the whole row.
struct TileKind {
  int first, last;
  char letter;
  const char* name;
  bool solid;        // cannot be walked into
  bool carries;      // a player arriving above the cell stays on it
  bool breaks;       // gives way under the player (ice)
  bool holds_props;  // a prop may stand on it or hang from it
  bool scenery;      // static scenery, allowed under the block counter
  PropHold prop;     // how the tile itself is held, when it is a prop
  TileJoin join;
};

// clang-format off
constexpr TileKind kTileKinds[] = {
    // first             last               letter name                 solid  carries breaks holds  scenery prop               join
    {TileEmpty,         TileEmpty,         '.', "empty",              false, false, false, false, false, PropHold::kNone,   TileJoin::kSingle},
    {TileWall,          16,                '#', "snowy ground",       true,  true,  false, true,  true,  PropHold::kNone,   TileJoin::kTerrain},
    {17,                32,                'S', "stone wall",         true,  true,  false, true,  true,  PropHold::kNone,   TileJoin::kTerrain},
    {33,                48,                'R', "frozen rock",        true,  true,  false, true,  true,  PropHold::kNone,   TileJoin::kTerrain},
    {49,                49,                'x', "wooden crate",       true,  true,  false, true,  true,  PropHold::kNone,   TileJoin::kSingle},
    {50,                50,                'o', "snowy boulder",      true,  true,  false, true,  true,  PropHold::kNone,   TileJoin::kSingle},
    {TileIce,           TileIce,           '~', "ice",                true,  true,  true,  false, false, PropHold::kNone,   TileJoin::kSingle},
    {52,                54,                0,   "cracking ice",       true,  true,  false, true,  true,  PropHold::kNone,   TileJoin::kSingle},  // the breaking ice's pictures, never written
    {55,                70,                'W', "wooden beams",       true,  true,  false, true,  true,  PropHold::kNone,   TileJoin::kTerrain},
    {71,                86,                'C', "dark cave ice-rock", true,  true,  false, true,  true,  PropHold::kNone,   TileJoin::kTerrain},
    {87,                87,                'h', "chimney block",      true,  true,  false, true,  true,  PropHold::kNone,   TileJoin::kSingle},
    {88,                88,                'I', "stone pillar",       true,  true,  false, true,  true,  PropHold::kNone,   TileJoin::kSingle},
    {89,                89,                'y', "hay bale",           true,  true,  false, true,  true,  PropHold::kNone,   TileJoin::kSingle},
    {TileStaticLast,    TileStaticLast,    'c', "iron-bound chest",   true,  true,  false, true,  true,  PropHold::kNone,   TileJoin::kSingle},
    {TileSnowmanFirst,  TileSnowmanFirst,  '8', "snowman",            true,  true,  false, false, false, PropHold::kStands, TileJoin::kSingle},  // six pictures; the letter writes the first
    {92,                TileSnowmanLast,   0,   "snowman",            true,  true,  false, false, false, PropHold::kStands, TileJoin::kSingle},
    {TileInvisibleWall, TileInvisibleWall, '%', "invisible wall",     true,  true,  false, false, false, PropHold::kNone,   TileJoin::kSingle},
    {TileTreeFirst,     TileTreeFirst,     'T', "tree",               true,  true,  false, false, false, PropHold::kStands, TileJoin::kSingle},
    {TileTreeLast,      TileTreeLast,      't', "tree",               true,  true,  false, false, false, PropHold::kStands, TileJoin::kSingle},
    {TileBlock,         TileBlock,         0,   "placed block",       true,  true,  false, false, false, PropHold::kNone,   TileJoin::kSingle},
    {TileExit,          TileExit,          'E', "exit door",          false, false, false, false, false, PropHold::kNone,   TileJoin::kSingle},
    {102,               TileExitOpen,      0,   "opening exit door",  false, true,  false, false, false, PropHold::kNone,   TileJoin::kSingle},  // opening, then open
    {108,               110,               '=', "wooden ledge",       false, true,  false, true,  false, PropHold::kNone,   TileJoin::kLedge},
    {TileStartRight,    TileStartRight,    '>', "hero start",         false, true,  false, false, false, PropHold::kNone,   TileJoin::kSingle},
    {TileSack,          TileSack,          '$', "sack",               false, false, false, false, false, PropHold::kNone,   TileJoin::kSingle},
    {TileStartLeft,     TileStartLeft,     '<', "hero start",         false, false, false, false, false, PropHold::kNone,   TileJoin::kSingle},
    {114,               114,               'l', "lamp post",          false, false, false, false, false, PropHold::kStands, TileJoin::kSingle},
    {115,               115,               'f', "fence",              false, false, false, false, false, PropHold::kStands, TileJoin::kSingle},
    {116,               116,               's', "sapling",            false, false, false, false, false, PropHold::kStands, TileJoin::kSingle},
    {117,               117,               'p', "signpost",           false, false, false, false, false, PropHold::kStands, TileJoin::kSingle},
    {118,               118,               'i', "icicles",            false, false, false, false, false, PropHold::kHangs,  TileJoin::kSingle},
    {119,               119,               'n', "lantern",            false, false, false, false, false, PropHold::kHangs,  TileJoin::kSingle},
    {120,               120,               'b', "bush",               false, false, false, false, false, PropHold::kStands, TileJoin::kSingle},
};
// clang-format on

// The highest code of the table: the tile strip holds codes 1..TileCodeLast.
constexpr int TileCodeLast = kTileKinds[std::size(kTileKinds) - 1].last;

// The tile strip: one cell of 48 x 48 per code 1..TileCodeLast (code 0 has
// no picture), TileStripColumns to a row.
constexpr int TileStripCells = TileCodeLast;
constexpr int TileStripColumns = 10;
constexpr int TileStripRows = (TileStripCells + TileStripColumns - 1) / TileStripColumns;
constexpr int TileStripCell(int code) { return code - 1; }

namespace tile_table {
// The row of every code 0..TileCodeLast, or -1 where no row holds it.
constexpr std::array<int, TileCodeLast + 1> RowOfCode() {
  std::array<int, TileCodeLast + 1> rows{};
  for (int& r : rows) r = -1;
  for (int i = 0; i < static_cast<int>(std::size(kTileKinds)); ++i)
    for (int code = kTileKinds[i].first; code <= kTileKinds[i].last; ++code) rows[code] = i;
  return rows;
}
constexpr std::array<int, TileCodeLast + 1> kRowOfCode = RowOfCode();

constexpr bool Covered() {
  int next = 0;
  for (const TileKind& k : kTileKinds) {
    if (k.first != next || k.last < k.first) return false;
    next = k.last + 1;
  }
  return true;
}
static_assert(Covered(), "the rows must run through every code, in order, without a gap");
}  // namespace tile_table

// The table's row of a code; a code outside 0..TileCodeLast has none
// (nullptr).
constexpr const TileKind* TileKindOf(std::int32_t code) {
  if (code < 0 || code > TileCodeLast) return nullptr;
  return &kTileKinds[tile_table::kRowOfCode[code]];
}
