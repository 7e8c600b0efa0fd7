// solver.cpp - the action runner and the breadth-first search.
#include "solver.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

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

struct Key128 {
  std::uint64_t a, b;
  bool operator==(const Key128& o) const { return a == o.a && b == o.b; }
};
struct Key128Hash {
  std::size_t operator()(const Key128& k) const { return static_cast<std::size_t>(k.a ^ (k.b * 31)); }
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
    case Action::kLeft: return "left";
    case Action::kRight: return "right";
    case Action::kPlace: return "place";
    case Action::kPlaceBelow: return "place-below";
    case Action::kClimb: return "climb";
    case Action::kWait: return "wait";
  }
  return "?";
}

Runner::Runner(const LevelGrid& level) : model_(level) {}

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
      bool turn = (action == Action::kLeft) != (head == 1);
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
        if (model_.player_state() != 0 || model_.outcome() != Outcome::kPlaying)
          started = model_.updates();
      }
      if (started < 0 || model_.player_state() != 1) return false;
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

Solution Solve(const LevelGrid& level, const SolveOptions& options) {
  Solution result;
  struct Node {
    Runner runner;
    long parent;
    Action action;
  };
  std::vector<long> parents;
  std::vector<Action> via;
  std::unordered_set<Key128, Key128Hash> seen;
  std::vector<std::uint8_t> key_bytes;

  Runner start(level);
  if (!start.Settle()) return result;
  if (start.model().outcome() == Outcome::kWon) {
    result.solved = true;
    return result;
  }
  std::vector<std::pair<Runner, long>> layer;
  key_bytes.clear();
  start.model().AppendKey(key_bytes);
  seen.insert(HashKey(key_bytes));
  layer.emplace_back(start, -1);

  std::vector<Action> actions = {Action::kLeft, Action::kRight, Action::kWait};
  if (options.allow_blocks) {
    actions.push_back(Action::kPlace);
    actions.push_back(Action::kPlaceBelow);
    actions.push_back(Action::kClimb);
  }
  long found = -1;
  const Runner* winner = nullptr;
  std::vector<std::pair<Runner, long>> next;
  while (!layer.empty() && found < 0) {
    next.clear();
    for (auto& [runner, id] : layer) {
      for (Action a : actions) {
        Runner child = runner;
        if (!child.Do(a)) continue;
        const BoardModel& m = child.model();
        if (m.outcome() == Outcome::kDead) continue;
        if (!options.allow_sacks && m.sacks_taken() > runner.model().sacks_taken()) continue;
        key_bytes.clear();
        m.AppendKey(key_bytes);
        if (!seen.insert(HashKey(key_bytes)).second) continue;
        parents.push_back(id);
        via.push_back(a);
        long child_id = static_cast<long>(parents.size()) - 1;
        if (m.outcome() == Outcome::kWon) {
          found = child_id;
          next.clear();
          next.emplace_back(child, child_id);
          winner = &next.back().first;
          break;
        }
        if (static_cast<long>(seen.size()) > options.max_states) {
          result.states = static_cast<long>(seen.size());
          return result;
        }
        next.emplace_back(std::move(child), child_id);
      }
      if (found >= 0) break;
    }
    if (found >= 0) break;
    layer.swap(next);
  }
  result.states = static_cast<long>(seen.size());
  if (found < 0) {
    result.exhausted = true;
    return result;
  }
  for (long id = found; id >= 0; id = parents[id]) result.actions.push_back(via[id]);
  std::reverse(result.actions.begin(), result.actions.end());
  result.solved = true;
  result.blocks = winner->model().blocks_placed();
  result.sacks = winner->model().sacks_taken();
  result.updates = winner->model().updates();
  return result;
}

KeyScript ScriptFor(const LevelGrid& level, const std::vector<Action>& actions) {
  Runner runner(level);
  runner.set_recording(true);
  if (!runner.Settle()) return {};
  for (Action a : actions)
    if (!runner.Do(a)) return {};
  if (runner.model().outcome() != Outcome::kWon) return {};
  return runner.script();
}

}  // namespace levels
