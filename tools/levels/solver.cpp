// solver.cpp - the action runner and the searches over packed positions.
#include "solver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <iterator>

#include "search.h"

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

Runner::Runner(const LevelAttempt& at_rest) : model_(at_rest) {}

void Runner::Schedule(long frame, KeyId key, KeyEvent event, const char* note) {
  if (pending_count_ < static_cast<int>(std::size(pending_)))
    pending_[pending_count_++] = {frame, key, event};
  if (recording_) script_.push_back(KeyStep{frame, key, event, note});
}

void Runner::ClearKeys() {
  keys_ = KeyTimeline();
  pending_count_ = 0;
  script_.clear();
}

// Hands the keyboard every event due after `now` updates.
void Runner::ApplyDue(long now) {
  if (pending_count_ == 0) return;
  int kept = 0;
  for (int i = 0; i < pending_count_; ++i) {
    const Pending& p = pending_[i];
    if (p.frame <= now) {
      keys_.Apply(KeyStep{p.frame, p.key, p.event, {}});
    } else {
      pending_[kept++] = p;
    }
  }
  pending_count_ = kept;
}

void Runner::RunUpdate() {
  ApplyDue(model_.updates());
  model_.Update(keys_);
}

// Rest counts only once every scheduled event has reached the keyboard, so
// the next action starts from keys that are all up. While the player steps
// it reads no keys, so the updates up to its arrival run in one go; the
// keyboard still gets each of their events in turn.
bool Runner::RunUntilRest(long limit) {
  for (long n = 0; n < limit;) {
    ApplyDue(model_.updates());
    if (model_.outcome() != Outcome::kPlaying) return true;
    if (pending_count_ == 0 && model_.AtRest()) return true;
    const int skip = jumps_ ? model_.UpdatesToArrival() : 0;
    if (skip > 1) {
      const long at = model_.updates();
      // Once no event is left, further updates fold nothing new in.
      for (int k = 0; k < skip; ++k) {
        if (k > 0) ApplyDue(at + k);
        keys_.BeginUpdate();
        if (pending_count_ == 0) break;
      }
      model_.RunToArrival();
      n += skip;
    } else {
      model_.Update(keys_);
      ++n;
    }
  }
  return false;
}

// The coming updates with no key event due and no ice breaking.
long Runner::QuietFor() const {
  long quiet = model_.QuietUpdates();
  for (int i = 0; i < pending_count_; ++i)
    quiet = std::min(quiet, pending_[i].frame - model_.updates());
  return quiet;
}

// Skips updates that change nothing: the player stands reading the same
// keys as in the update before, which did nothing either.
void Runner::SkipQuiet(long updates) {
  keys_.BeginUpdate();
  model_.SkipQuiet(updates);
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
      for (long n = 0; n < kWalkStartLimit && started < 0;) {
        RunUpdate();
        ++n;
        if (model_.player_state() != PlayerStanding || model_.outcome() != Outcome::kPlaying) {
          started = model_.updates();
        } else if (jumps_ && model_.AtRest()) {
          // A turn holds the walk back: the updates until the walker lets it
          // start do what this one did.
          long held = 0;
          while (n + held < kWalkStartLimit && !model_.walker().MayWalk(static_cast<std::uint32_t>(
                                                   UpdateClockMs(model_.updates() + 1 + held))))
            ++held;
          const long skip = std::min(held, QuietFor());
          if (skip > 0) {
            SkipQuiet(skip);
            n += skip;
          }
        }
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
        // Standing with no key: the updates up to the next break do what
        // this one did.
        if (jumps_ && model_.AtRest() && keys_.AllUp() && model_.breakers().size() >= cracking) {
          const long skip = QuietFor();
          if (skip > 0 && skip < (1 << 20)) SkipQuiet(skip);
        }
      }
      break;
    }
  }
  return RunUntilRest(kSettleLimit);
}

namespace {

enum class Goal { kActions, kBlocks };

// Queue entries: the estimate of the whole way, then a tie-break, then the
// position's number; a number with the top bit set is a solution found.
constexpr std::uint32_t kGoalBit = 0x80000000u;

std::uint64_t Entry(int f, int tie, std::uint32_t id) {
  return static_cast<std::uint64_t>(f) << 48 | static_cast<std::uint64_t>(tie) << 32 | id;
}

// Checks a solution found by replaying its key script update by update on
// the game's rules: it must reach the exit with the blocks and sacks the
// search counted.
void Confirm(const LevelLayout& level, Solution& s) {
  const KeyScript script = ScriptFor(level, s.actions);
  const Replay r = ReplayScript(level, script);
  if (!r.won || r.blocks != s.blocks || r.sacks != s.sacks) {
    s.solved = false;
    s.error = "the solution found does not replay to the exit with its blocks and sacks";
    return;
  }
  s.updates = r.updates;
}

Solution Search(const LevelLayout& level, const SolveOptions& options, Goal goal) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  Solution result;
  auto finish = [&]() {
    result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    return result;
  };

  Runner start(level);
  if (!start.Settle()) {
    result.error = "the player never comes to rest";
    return finish();
  }
  if (start.model().outcome() != Outcome::kPlaying) {
    result.solved = start.model().outcome() == Outcome::kWon;
    result.exhausted = !result.solved;
    result.blocks = start.model().blocks_placed();
    result.sacks = start.model().sacks_taken();
    if (result.solved) Confirm(level, result);
    return finish();
  }
  const StateLayout layout(level, start.model());
  const Bounds bounds(level, options.allow_sacks);
  const int words = layout.words();
  StateTable table(words);
  std::vector<std::uint32_t> link;   // parent number << 3 | action
  std::vector<std::uint16_t> depth;  // actions from the start (shortest search only)
  struct Found {
    std::uint32_t parent;
    Action action;
    int blocks, sacks;
  };
  std::vector<Found> found;
  // A binary heap of entries, smallest first.
  std::vector<std::uint64_t> open;
  auto push = [&open](std::uint64_t e) {
    open.push_back(e);
    std::push_heap(open.begin(), open.end(), std::greater<>());
  };

  std::vector<std::uint64_t> key(words), child_key(words);
  // The new positions of one expansion, stored together.
  std::vector<std::uint64_t> batch(6 * static_cast<std::size_t>(words));
  Action batch_action[6];
  if (!layout.Encode(start.model(), key.data(), &result.error)) return finish();
  auto need = [&](const std::uint64_t* k) {
    return bounds.BlocksNeeded(layout.Column(k), layout.Row(k), layout.BlocksPlaced(k));
  };
  auto hopeless = [&](const std::uint64_t* k) {
    if (!options.use_bounds) return false;
    const int needed = need(k);
    if (bounds.Actions(layout.Column(k), layout.Row(k)) >= Bounds::kFar) return true;
    if (!options.allow_blocks) return needed > 0;
    const int sacks = options.allow_sacks ? layout.SacksLeft(k) : 0;
    return needed > layout.BlocksLeft(k) + BlocksPerSack * sacks;
  };
  auto estimate = [&](const std::uint64_t* k, int g) {
    if (!options.use_bounds) return goal == Goal::kActions ? g : layout.BlocksPlaced(k);
    const int c = layout.Column(k), r = layout.Row(k);
    return goal == Goal::kActions ? g + bounds.Actions(c, r) : layout.BlocksPlaced(k) + need(k);
  };
  auto tie = [&](int g) { return goal == Goal::kActions ? 0xffff - g : 1; };

  std::vector<Action> actions = {Action::kLeft, Action::kRight, Action::kWait};
  if (options.allow_blocks) {
    actions.push_back(Action::kPlace);
    actions.push_back(Action::kPlaceBelow);
    actions.push_back(Action::kClimb);
  }
  if (!hopeless(key.data())) {
    table.Insert(key.data());
    link.push_back(0);
    depth.push_back(0);
    push(Entry(estimate(key.data(), 0), tie(0), 0));
  }
  // One runner for every action: set to each position by its packed form,
  // and put back after each action through the cells that changed.
  Runner child(start.model());
  std::vector<std::uint64_t> decoded(words);
  layout.Decode(key.data(), child.attempt());
  std::copy(key.begin(), key.end(), decoded.begin());
  long goal_at = -1;
  while (!open.empty()) {
    std::pop_heap(open.begin(), open.end(), std::greater<>());
    const std::uint64_t e = open.back();
    open.pop_back();
    const std::uint32_t id = static_cast<std::uint32_t>(e);
    if (id & kGoalBit) {
      goal_at = id & ~kGoalBit;
      break;
    }
    const int g = depth[id];
    if (goal == Goal::kActions && static_cast<int>((e >> 32) & 0xffff) != tie(g)) continue;
    std::copy(table.Key(id), table.Key(id) + words, key.begin());
    int batched = 0;
    for (Action a : actions) {
      layout.Redecode(decoded.data(), key.data(), child.attempt());
      std::copy(key.begin(), key.end(), decoded.begin());
      child.ClearKeys();
      if (!child.Do(a)) continue;
      const LevelAttempt& m = child.model();
      if (m.outcome() == Outcome::kDead) continue;
      if (!options.allow_sacks && m.sacks_taken() > layout.SacksTaken(key.data())) continue;
      if (m.outcome() == Outcome::kWon) {
        const auto n = static_cast<std::uint32_t>(found.size());
        found.push_back({id, a, m.blocks_placed(), m.sacks_taken()});
        const int f = goal == Goal::kActions ? g + 1 : m.blocks_placed();
        push(Entry(f, 0, kGoalBit | n));
        continue;
      }
      if (!layout.EncodeFrom(key.data(), m, child_key.data(), &result.error)) {
        result.states = static_cast<long>(table.size());
        return finish();
      }
      if (hopeless(child_key.data())) continue;
      // Kept to be stored once every action is tried, its slot fetched
      // meanwhile.
      table.Prefetch(child_key.data());
      std::copy(child_key.begin(), child_key.end(), batch.begin() + batched * words);
      batch_action[batched++] = a;
    }
    for (int b = 0; b < batched; ++b) {
      const std::uint64_t* ck = &batch[static_cast<std::size_t>(b) * words];
      const auto [cid, fresh] = table.Insert(ck);
      const std::uint32_t via = id << 3 | static_cast<std::uint32_t>(batch_action[b]);
      if (fresh) {
        link.push_back(via);
        depth.push_back(static_cast<std::uint16_t>(std::min(g + 1, 0xffff)));
      } else if (goal == Goal::kActions && g + 1 < depth[cid]) {
        link[cid] = via;
        depth[cid] = static_cast<std::uint16_t>(g + 1);
      } else {
        continue;
      }
      push(Entry(estimate(ck, depth[cid]), tie(depth[cid]), cid));
      if (static_cast<long>(table.size()) >= options.max_states) {
        result.capped = true;
        result.states = static_cast<long>(table.size());
        result.bytes =
            table.Bytes() + link.capacity() * 4 + depth.capacity() * 2 + open.capacity() * 8;
        return finish();
      }
    }
  }
  result.states = static_cast<long>(table.size());
  result.bytes = table.Bytes() + link.capacity() * 4 + depth.capacity() * 2 + open.capacity() * 8;
  if (goal_at < 0) {
    result.exhausted = true;
    return finish();
  }
  const Found& f = found[static_cast<std::size_t>(goal_at)];
  result.actions.push_back(f.action);
  for (std::uint32_t id = f.parent; id != 0; id = link[id] >> 3)
    result.actions.push_back(static_cast<Action>(link[id] & 7));
  std::reverse(result.actions.begin(), result.actions.end());
  result.blocks = f.blocks;
  result.sacks = f.sacks;
  result.solved = true;
  Confirm(level, result);
  return finish();
}

}  // namespace

Solution Solve(const LevelLayout& level, const SolveOptions& options) {
  return Search(level, options, Goal::kActions);
}

Solution FewestBlocks(const LevelLayout& level, const SolveOptions& options) {
  return Search(level, options, Goal::kBlocks);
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

Replay ReplayScript(const LevelLayout& level, const KeyScript& script) {
  Replay replay;
  LevelAttempt attempt(level);
  KeyTimeline keys;
  if (!attempt.has_player()) return replay;
  const long last = script.empty() ? 0 : script.back().frame;
  std::size_t next = 0;
  while (attempt.outcome() == Outcome::kPlaying && attempt.updates() <= last + kSettleLimit) {
    while (next < script.size() && script[next].frame <= attempt.updates())
      keys.Apply(script[next++]);
    attempt.Update(keys);
  }
  replay.won = attempt.outcome() == Outcome::kWon;
  replay.blocks = attempt.blocks_placed();
  replay.sacks = attempt.sacks_taken();
  replay.updates = attempt.updates();
  return replay;
}

LevelChecks CheckLevel(const LevelLayout& level, long max_states) {
  LevelChecks checks;
  for (auto& column : level.tiles)
    for (int v : column) {
      checks.has_sacks |= v == TileSack;
      checks.has_ice |= v == TileIce;
    }
  SolveOptions options;
  options.max_states = max_states;
  checks.shortest = Solve(level, options);
  checks.fewest = FewestBlocks(level, options);
  if (checks.has_sacks) {
    SolveOptions no_sacks = options;
    no_sacks.allow_sacks = false;
    checks.sackless = FewestBlocks(level, no_sacks);
  }
  auto note = [&checks, max_states](const char* what, const Solution& s) {
    if (s.capped)
      checks.problems.push_back(std::string(what) + ": undecided, the search reached its cap of " +
                                std::to_string(max_states) + " positions (" +
                                std::to_string(s.states) + " stored)");
    else if (!s.error.empty())
      checks.problems.push_back(std::string(what) + ": undecided, " + s.error + " (" +
                                std::to_string(s.states) + " positions stored)");
  };
  note("shortest solution", checks.shortest);
  note("fewest blocks", checks.fewest);
  if (checks.has_sacks) note("without the sacks", checks.sackless);
  // The two searches answer over the same positions: a shortest solution
  // with fewer blocks than the fewest found would show a bound that lies.
  if (checks.shortest.solved && checks.fewest.solved &&
      checks.fewest.blocks > checks.shortest.blocks)
    checks.problems.push_back(
        "fewest blocks: the search found " + std::to_string(checks.fewest.blocks) +
        " where the shortest solution uses " + std::to_string(checks.shortest.blocks));
  if (checks.shortest.solved != checks.fewest.solved && checks.shortest.decided() &&
      checks.fewest.decided())
    checks.problems.push_back("the shortest and the fewest-blocks searches disagree on a solution");
  checks.decided = checks.problems.empty();
  return checks;
}

}  // namespace levels
