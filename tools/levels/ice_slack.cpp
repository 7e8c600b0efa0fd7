// ice_slack.cpp - the time a solution leaves on ice, measured update by
// update on the level attempt.
#include "ice_slack.h"

#include <array>

#include "level_attempt.h"

namespace levels {

namespace {

// A solution is a few thousand updates; this is a generous end.
constexpr long kMaxUpdates = 60L * 60 * 10;

// The first update at which a crack started at `timer` has run its course.
long BreakUpdate(std::int64_t timer, long from) {
  long u = from;
  while (!IceBreaksAfter(static_cast<std::uint32_t>(UpdateClockMs(u) - timer))) ++u;
  return u;
}

}  // namespace

IceSlack MeasureIceSlack(const LevelLayout& level, const KeyScript& script) {
  IceSlack result;
  LevelAttempt attempt(level);
  KeyTimeline keys;
  // For each cell: the last update that ended with the player resting on
  // top of it (0: never).
  std::array<std::array<long, GridRows>, GridColumns> last_rest = {};
  auto measure = [&](int c, int r, long broke) {
    const long rested = last_rest[c][r];
    // Never stood on, or still stood on when it broke: nothing to measure.
    if (rested == 0 || rested >= broke) return;
    const long slack = broke - (rested + 1);
    if (result.cells == 0 || slack < result.least) {
      result.least = slack;
      result.column = c;
      result.row = r;
    }
    ++result.cells;
  };
  std::size_t next = 0;
  for (long u = 1; u <= kMaxUpdates && attempt.outcome() == Outcome::kPlaying; ++u) {
    // Events after update n act from update n + 1 on.
    while (next < script.size() && script[next].frame < u) keys.Apply(script[next++]);
    TileCodes before = {};
    for (int c = 1; c <= BoardColumns; ++c)
      for (int r = 1; r <= BoardRows; ++r) before[c][r] = attempt.tile(c, r);
    attempt.Update(keys);
    // The player still resting on top when the cell breaks goes down with it.
    if (attempt.player_state() == PlayerStanding && attempt.row() < BoardRows &&
        before[attempt.column()][attempt.row() + 1] == TileIce)
      last_rest[attempt.column()][attempt.row() + 1] = u;
    for (int c = 1; c <= BoardColumns; ++c)
      for (int r = 1; r <= BoardRows; ++r)
        if (before[c][r] == TileIce && attempt.tile(c, r) != TileIce) measure(c, r, u);
  }
  result.won = attempt.outcome() == Outcome::kWon;
  // Ice still cracking when the exit is reached breaks later all the same;
  // a hesitation on it would have met that break.
  for (const Breaker& b : attempt.breakers())
    measure(b.column, b.row, BreakUpdate(b.timer, attempt.updates() + 1));
  return result;
}

long IceSlackFloor(const std::string& number, const std::string& set) {
  // Every level, easy or standard, early or late, plays to the same floor:
  // the later standard levels are harder by their routes and their block
  // counts, not by a quicker step on the ice.
  (void)number;
  (void)set;
  return 30;
}

}  // namespace levels
