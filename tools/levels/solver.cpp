// solver.cpp - the action runner and the search for a shortest solution.
#include "solver.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <queue>
#include <tuple>
#include <unordered_map>

namespace levels {

namespace {

// Updates to wait for a walk to start after its key goes down: a turn
// holds walking back for 100 ms, six or seven updates.
constexpr long kWalkStartLimit = 12;
// A walk key stays down a few updates after the walk began, well before
// the 24-update step arrives, so a key read an update late still walks.
constexpr long kWalkHoldExtra = 4;
constexpr long kSettleLimit = 3000;
// Turn and modifier keys stay down for three updates, so an action still
// reads right when the game comes to rest an update later than expected
// (a turn holds walking back for 100 ms, so this never starts a walk).
constexpr long kTapLength = 3;

// Visited positions are kept as two independent 64-bit hashes of their
// key: a false match would need both to collide at once.
struct Key128 {
  std::uint64_t a, b;
  bool operator==(const Key128& o) const { return a == o.a && b == o.b; }
};
struct Key128Hash {
  std::size_t operator()(const Key128& k) const {
    return static_cast<std::size_t>(k.a ^ (k.b * 31));
  }
};

Key128 HashKey(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t a = 1469598103934665603ull, b = 0x9e3779b97f4a7c15ull;
  for (std::uint8_t v : bytes) {
    a = (a ^ v) * 1099511628211ull;
    b = (b + v + 1) * 0xff51afd7ed558ccdull;
    b ^= b >> 29;
  }
  return {a, b};
}

}  // namespace

const char* ActionName(Action action) {
  switch (action) {
    case Action::kLeft:
      return "left";
    case Action::kRight:
      return "right";
    case Action::kPlace:
      return "place";
    case Action::kPlaceBelow:
      return "place-below";
    case Action::kClimb:
      return "climb";
    case Action::kWait:
      return "wait";
  }
  return "?";
}

Runner::Runner(const LevelLayout& level) : model_(level) {}

Runner::Runner(const LevelAttempt& base, const std::uint8_t* packed) : model_(base) {
  model_.Unpack(base, packed);
}

void Runner::Schedule(long frame, KeyId key, KeyEvent event, const char* note) {
  KeyStep step{frame, key, event, note};
  pending_.push_back(step);
  if (recording_) script_.push_back(step);
}

// Hands the keyboard every event due after the updates run so far.
void Runner::ApplyDue() {
  long now = model_.updates();
  for (std::size_t i = 0; i < pending_.size();) {
    if (pending_[i].frame <= now) {
      keys_.Apply(pending_[i]);
      pending_.erase(pending_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

void Runner::RunUpdate() {
  ApplyDue();
  model_.Update(keys_);
}

// Rest counts only once every scheduled event has reached the keyboard, so
// the next action starts from keys that are all up.
bool Runner::RunUntilRest(long limit) {
  for (long n = 0; n < limit; ++n) {
    ApplyDue();
    if (model_.outcome() != Outcome::kPlaying) return true;
    if (pending_.empty() && model_.AtRest()) return true;
    RunUpdate();
  }
  return false;
}

bool Runner::Settle() {
  if (!model_.has_player()) return false;
  return RunUntilRest(kSettleLimit);
}

bool Runner::Do(Action action) {
  if (!model_.AtRest()) return false;
  const long at = model_.updates();
  const int blocks = model_.blocks_left();
  const int head = model_.head();
  const char* note = ActionName(action);
  switch (action) {
    case Action::kLeft:
    case Action::kRight: {
      KeyId key = action == Action::kLeft ? kLeft : kRight;
      bool turn = (action == Action::kLeft) != (head == HeadLeft);
      if (turn) {
        Schedule(at, key, KeyEvent::kHold, note);
        Schedule(at + kTapLength, key, KeyEvent::kRelease, note);
        RunUpdate();
        if (model_.head() == head) return false;
        break;
      }
      Schedule(at, key, KeyEvent::kHold, note);
      long started = -1;
      for (long n = 0; n < kWalkStartLimit && started < 0; ++n) {
        RunUpdate();
        if (model_.player_state() != PlayerStanding || model_.outcome() != Outcome::kPlaying)
          started = model_.updates();
      }
      if (started < 0 || model_.player_state() != PlayerStepping) return false;
      Schedule(started + kWalkHoldExtra, key, KeyEvent::kRelease, note);
      break;
    }
    case Action::kPlace:
      Schedule(at, kSpace, KeyEvent::kPress, note);
      RunUpdate();
      if (model_.blocks_left() == blocks) return false;
      break;
    case Action::kPlaceBelow:
    case Action::kClimb: {
      KeyId with = action == Action::kClimb ? kUp : kDown;
      Schedule(at, with, KeyEvent::kHold, note);
      Schedule(at, kSpace, KeyEvent::kPress, note);
      Schedule(at + kTapLength, with, KeyEvent::kRelease, note);
      RunUpdate();
      if (model_.blocks_left() == blocks) return false;
      break;
    }
    case Action::kWait: {
      std::size_t cracking = model_.breakers().size();
      if (cracking == 0) return false;
      while (model_.breakers().size() >= cracking && model_.outcome() == Outcome::kPlaying &&
             model_.AtRest()) {
        RunUpdate();
      }
      break;
    }
  }
  return RunUntilRest(kSettleLimit);
}

// A lower bound on the actions still needed from each cell: the fewest
// walks and climbs to an exit if the player could stand anywhere and every
// cell that may ever open (ice, a sack, decorations, blocks yet to come)
// were open. Falling is free; the bottom row is never entered. Every real
// action moves the player at most one such step, so the bound never
// overstates and drops by at most one per action.
class DistanceBound {
 public:
  explicit DistanceBound(const LevelLayout& level) {
    auto open = [&level](int c, int r) {
      if (c < 1 || c > kColumns || r < 1 || r >= kRows) return false;
      int v = level.tiles[c][r];
      return !TileIsSolid(v) || v == TileIce;
    };
    for (auto& row : d_)
      for (int& v : row) v = kFar;
    for (int r = 1; r < kRows; ++r)
      for (int c = 1; c <= kColumns; ++c)
        if (level.tiles[c][r] == TileExit) d_[c][r] = 0;
    // Relax until nothing changes: a move from (c, r) to a neighbour n
    // costs 1 sideways or up and 0 down, so d(c, r) <= cost + d(n).
    for (bool changed = true; changed;) {
      changed = false;
      for (int r = 1; r < kRows; ++r)
        for (int c = 1; c <= kColumns; ++c) {
          if (!open(c, r)) continue;
          int best = d_[c][r];
          if (open(c - 1, r)) best = std::min(best, 1 + d_[c - 1][r]);
          if (open(c + 1, r)) best = std::min(best, 1 + d_[c + 1][r]);
          if (open(c, r - 1)) best = std::min(best, 1 + d_[c][r - 1]);
          if (open(c, r + 1)) best = std::min(best, d_[c][r + 1]);
          if (best < d_[c][r]) {
            d_[c][r] = best;
            changed = true;
          }
        }
    }
  }
  int At(const LevelAttempt& m) const {
    int c = m.column(), r = m.row();
    if (c < 1 || c > kColumns || r < 1 || r >= kRows) return kFar;
    return d_[c][r];
  }
  static constexpr int kFar = 1 << 20;

 private:
  int d_[kColumns + 2][kRows + 1];
};

Solution Solve(const LevelLayout& level, const SolveOptions& options) {
  Solution result;
  const DistanceBound bound(level);

  // A* over positions: the estimate never overstates and falls by at most
  // one per action, so the first time the exit comes out of the queue the
  // path to it is a shortest one.
  struct Node {
    long parent;
    Action action;
    int g;
  };
  std::vector<Node> nodes;
  // Waiting positions, packed; emptied once expanded.
  std::vector<std::vector<std::uint8_t>> packed;
  std::vector<std::uint8_t> buffer;
  std::unordered_map<Key128, int, Key128Hash> best_g;
  using Entry = std::tuple<int, int, long>;  // estimate total, -g, node
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  std::vector<std::uint8_t> key_bytes;

  Runner start(level);
  if (!start.Settle()) return result;
  if (start.model().outcome() == Outcome::kWon) {
    result.solved = true;
    return result;
  }
  key_bytes.clear();
  start.model().AppendKey(key_bytes);
  best_g[HashKey(key_bytes)] = 0;
  nodes.push_back({-1, Action::kWait, 0});
  open.emplace(bound.At(start.model()), 0, 0);
  const LevelAttempt base = start.model();
  start.model().Pack(base, buffer);
  packed.push_back(buffer);

  std::vector<Action> actions = {Action::kLeft, Action::kRight, Action::kWait};
  if (options.allow_blocks) {
    actions.push_back(Action::kPlace);
    actions.push_back(Action::kPlaceBelow);
    actions.push_back(Action::kClimb);
  }
  long found = -1;
  while (!open.empty()) {
    auto [f, neg_g, id] = open.top();
    open.pop();
    (void)f;
    if (packed[id].empty()) continue;
    Runner current(base, packed[id].data());
    std::vector<std::uint8_t>().swap(packed[id]);
    if (current.model().outcome() == Outcome::kWon) {
      found = id;
      result.blocks = current.model().blocks_placed();
      result.sacks = current.model().sacks_taken();
      result.updates = current.model().updates();
      break;
    }
    const int g = -neg_g + 1;
    for (Action a : actions) {
      Runner child = current;
      if (!child.Do(a)) continue;
      const LevelAttempt& m = child.model();
      if (m.outcome() == Outcome::kDead) continue;
      if (!options.allow_sacks && m.sacks_taken() > current.model().sacks_taken()) continue;
      key_bytes.clear();
      m.AppendKey(key_bytes);
      auto [it, fresh] = best_g.try_emplace(HashKey(key_bytes), g);
      if (!fresh) {
        if (it->second <= g) continue;
        it->second = g;
      }
      if (static_cast<long>(best_g.size()) > options.max_states) {
        result.states = static_cast<long>(best_g.size());
        return result;
      }
      long child_id = static_cast<long>(nodes.size());
      nodes.push_back({id, a, g});
      int h = m.outcome() == Outcome::kWon ? 0 : bound.At(m);
      if (h >= DistanceBound::kFar) continue;  // no way to any exit from here
      open.emplace(g + h, -g, child_id);
      m.Pack(base, buffer);
      packed.push_back(buffer);
    }
  }
  result.states = static_cast<long>(best_g.size());
  if (found < 0) {
    result.exhausted = true;
    return result;
  }
  for (long id = found; id > 0; id = nodes[id].parent) result.actions.push_back(nodes[id].action);
  std::reverse(result.actions.begin(), result.actions.end());
  result.solved = true;
  return result;
}

KeyScript ScriptFor(const LevelLayout& level, const std::vector<Action>& actions) {
  Runner runner(level);
  runner.set_recording(true);
  if (!runner.Settle()) return {};
  for (Action a : actions)
    if (!runner.Do(a)) return {};
  if (runner.model().outcome() != Outcome::kWon) return {};
  return runner.script();
}

}  // namespace levels
