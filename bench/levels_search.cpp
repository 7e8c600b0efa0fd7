// levels_search.cpp - the level checks beside a compact breadth-first
// search over the same levels, in the same run: positions stored per
// second for each, the bytes each search held per position, and the whole
// level build's time (every check of every shipped level).
//
// The yardstick is not the game's rules: a cell-level model (walk a cell
// and drop, turn, place a block beside or below, climb; ice never breaks)
// with a 48-byte position and an open-addressing table, the least a search
// over these boards can cost per position. Its answers are used nowhere.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/board.h"
#include "level_source.h"
#include "solver.h"

namespace {

const char* const kLevels[] = {"001-easy", "001-standard", "003-easy", "003-standard",
                               "008-easy", "008-standard", "015-easy", "015-standard",
                               "023-easy", "023-standard"};

LevelLayout Load(const std::string& name) {
  std::ifstream in(std::string(FROSTWICK_SOURCE_DIR) + "/levels/" + name + ".txt");
  std::stringstream text;
  text << in.rdbuf();
  levels::LevelSource level;
  std::string error;
  if (!levels::ParseLevelSource(text.str(), level, error)) std::abort();
  return level.grid;
}

// The yardstick's position: 48 bytes, a bit per cell ((column - 1) * 16 +
// row - 1) for a placed block, the player and the sacks taken.
struct Position {
  std::uint8_t blocks[42];
  std::uint8_t column, row, head, blocks_left, sacks_taken, pad;
};
static_assert(sizeof(Position) == 48);

int Bit(int c, int r) { return (c - 1) * 16 + (r - 1); }

struct Yardstick {
  TileCodes tiles = {};
  std::vector<std::pair<int, int>> sacks;

  explicit Yardstick(const LevelLayout& level) {
    std::memcpy(tiles, level.tiles, sizeof tiles);
    for (int r = 1; r <= BoardRows; ++r) {
      tiles[0][r] = tiles[BoardColumns + 1][r] = TileWall;
      for (int c = 1; c <= BoardColumns; ++c) {
        tiles[c][0] = TileWall;
        if (tiles[c][r] == TileSack) sacks.push_back({c, r});
      }
    }
  }
  int SackIndex(int c, int r) const {
    for (std::size_t i = 0; i < sacks.size(); ++i)
      if (sacks[i].first == c && sacks[i].second == r) return static_cast<int>(i);
    return -1;
  }
  std::int32_t Code(const Position& p, int c, int r) const {
    if (c < 0 || c > BoardColumns + 1 || r < 0 || r > BoardRows) return TileWall;
    if (c >= 1 && c <= BoardColumns && r >= 1 && (p.blocks[Bit(c, r) / 8] >> (Bit(c, r) % 8)) & 1)
      return TileBlock;
    const int s = tiles[c][r] == TileSack ? SackIndex(c, r) : -1;
    if (s >= 0 && (p.sacks_taken >> s) & 1) return TileEmpty;
    return tiles[c][r];
  }
  void Put(Position& p, int c, int r) const {
    p.blocks[Bit(c, r) / 8] |= static_cast<std::uint8_t>(1 << (Bit(c, r) % 8));
    --p.blocks_left;
  }
  // Enters cell (c, r) and drops: false when the position is lost.
  // Sets `won` when the exit is reached.
  bool Enter(Position& p, int c, int r, bool& won) const {
    for (;;) {
      if (r == BoardRows) return false;
      const std::int32_t here = Code(p, c, r);
      if (here == TileSack) {
        p.sacks_taken |= static_cast<std::uint8_t>(1 << SackIndex(c, r));
        p.blocks_left += BlocksPerSack;
      }
      if (here == TileExit) {
        won = true;
        return true;
      }
      if (TileCarries(Code(p, c, r + 1))) break;
      ++r;
    }
    p.column = static_cast<std::uint8_t>(c);
    p.row = static_cast<std::uint8_t>(r);
    return true;
  }
};

std::uint64_t HashOf(const Position& p) {
  std::uint64_t w[6];
  std::memcpy(w, &p, sizeof w);
  std::uint64_t h = 0x243f6a8885a308d3ull;
  for (std::uint64_t v : w) {
    h ^= v;
    h *= 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
  }
  return h;
}

// Breadth-first over the yardstick's moves from the level start, until the
// whole space is stored or `cap` positions are. Returns positions stored.
std::size_t YardstickSearch(const LevelLayout& level, std::size_t cap, std::size_t& bytes) {
  const Yardstick y(level);
  Position start{};
  bool won = false;
  for (int c = 1; c <= BoardColumns; ++c)
    for (int r = 1; r <= BoardRows; ++r)
      if (level.tiles[c][r] == TileStartRight || level.tiles[c][r] == TileStartLeft) {
        start.head = level.tiles[c][r] == TileStartRight;
        start.blocks_left = BlocksPerAttempt;
        if (!y.Enter(start, c, r, won)) return 0;
      }
  std::vector<Position> states{start};
  std::vector<std::uint32_t> slots(1 << 16, 0);
  auto insert = [&](const Position& p) {
    if (states.size() * 2 > slots.size()) {
      std::vector<std::uint32_t> grown(slots.size() * 2, 0);
      for (std::uint32_t s : slots)
        if (s) {
          std::size_t i = HashOf(states[s - 1]) & (grown.size() - 1);
          while (grown[i]) i = (i + 1) & (grown.size() - 1);
          grown[i] = s;
        }
      slots.swap(grown);
    }
    std::size_t i = HashOf(p) & (slots.size() - 1);
    for (; slots[i]; i = (i + 1) & (slots.size() - 1))
      if (std::memcmp(&states[slots[i] - 1], &p, sizeof p) == 0) return;
    states.push_back(p);
    slots[i] = static_cast<std::uint32_t>(states.size());
  };
  insert(start);
  for (std::size_t next = 0; next < states.size() && states.size() < cap; ++next) {
    const Position at = states[next];
    const int c = at.column, r = at.row, side = at.head ? 1 : -1;
    for (int move = 0; move < 5; ++move) {
      Position p = at;
      bool ok = true;
      won = false;
      switch (move) {
        case 0:  // turn round
          p.head ^= 1;
          break;
        case 1:  // walk on
          ok = !TileIsSolid(y.Code(p, c + side, r)) && y.Enter(p, c + side, r, won);
          break;
        case 2:  // a block beside
          ok = p.blocks_left > 0 && y.Code(p, c + side, r) == TileEmpty;
          if (ok) y.Put(p, c + side, r);
          break;
        case 3:  // a block below ahead
          ok = p.blocks_left > 0 && y.Code(p, c + side, r + 1) == TileEmpty;
          if (ok) y.Put(p, c + side, r + 1);
          break;
        case 4:  // climb
          ok = p.blocks_left > 0 && y.Code(p, c, r - 1) == TileEmpty;
          if (ok) {
            y.Put(p, c, r);
            p.row = static_cast<std::uint8_t>(r - 1);
          }
          break;
      }
      if (ok && !won) insert(p);
    }
  }
  bytes = states.capacity() * sizeof(Position) + slots.capacity() * sizeof(std::uint32_t);
  return states.size();
}

// Every check of one level: the shortest solution, the fewest blocks and
// the search without sacks.
void BM_LevelChecks(benchmark::State& state) {
  const LevelLayout level = Load(kLevels[state.range(0)]);
  state.SetLabel(kLevels[state.range(0)]);
  long positions = 0;
  double seconds = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const levels::LevelChecks checks = levels::CheckLevel(level);
    if (!checks.decided) state.SkipWithError("a check is undecided");
    positions = checks.shortest.states + checks.fewest.states + checks.sackless.states;
    seconds = checks.shortest.seconds + checks.fewest.seconds + checks.sackless.seconds;
    bytes = std::max({checks.shortest.bytes, checks.fewest.bytes, checks.sackless.bytes});
    const long biggest =
        std::max({checks.shortest.states, checks.fewest.states, checks.sackless.states});
    state.counters["bytes_per_position"] = biggest ? static_cast<double>(bytes) / biggest : 0;
  }
  state.counters["positions"] = static_cast<double>(positions);
  state.counters["positions_per_s"] = seconds > 0 ? positions / seconds : 0;
}
BENCHMARK(BM_LevelChecks)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->Iterations(1);

// The yardstick over the same level, up to three million positions.
void BM_Yardstick(benchmark::State& state) {
  const LevelLayout level = Load(kLevels[state.range(0)]);
  state.SetLabel(kLevels[state.range(0)]);
  std::size_t positions = 0, bytes = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    positions = YardstickSearch(level, 3000000, bytes);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["positions"] = static_cast<double>(positions);
  state.counters["positions_per_s"] = seconds > 0 ? positions / seconds : 0;
  state.counters["bytes_per_position"] = positions ? static_cast<double>(bytes) / positions : 0;
}
BENCHMARK(BM_Yardstick)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole level build's searches: every check of every shipped level.
void BM_WholeBuild(benchmark::State& state) {
  std::vector<LevelLayout> all;
  for (const char* name : kLevels) all.push_back(Load(name));
  long positions = 0;
  for (auto _ : state) {
    positions = 0;
    for (const LevelLayout& level : all) {
      const levels::LevelChecks checks = levels::CheckLevel(level);
      if (!checks.decided) state.SkipWithError("a check is undecided");
      positions += checks.shortest.states + checks.fewest.states + checks.sackless.states;
    }
  }
  state.counters["positions"] = static_cast<double>(positions);
}
BENCHMARK(BM_WholeBuild)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
