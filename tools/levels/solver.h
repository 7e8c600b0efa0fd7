// solver.h - the player's actions played on the game's rules, and the
// searches over them: the shortest way to the exit, the fewest blocks, and
// whether the sacks are needed. Every answer is found or proved, or it is
// reported as undecided; none is guessed.
#pragma once

#include <string>
#include <vector>

#include "key_script.h"
#include "level_attempt.h"

namespace levels {

// What the player does from standing still. Left and Right walk one cell,
// or only turn when the player faces the other way; Place puts a block
// beside (the way the player faces), PlaceBelow diagonally below,
// Climb under the player; Wait stands still until cracking ice breaks.
enum class Action { kLeft, kRight, kPlace, kPlaceBelow, kClimb, kWait };

const char* ActionName(Action action);

// A level attempt together with the keyboard it reads and the key events already
// scheduled, so actions can be chained and recorded as a key script.
class Runner {
 public:
  explicit Runner(const LevelLayout& level);
  // A runner on an attempt at rest (the keyboard all up).
  explicit Runner(const LevelAttempt& at_rest);
  // Runs updates until the player can act (or the attempt has ended).
  // False when it never comes to rest.
  bool Settle();
  // Plays one action from rest and settles again. False when the action
  // changes nothing (a walk into a wall, a block with no room) or is not
  // possible; the runner is then in an unspecified state.
  bool Do(Action action);
  const LevelAttempt& model() const { return model_; }
  // The attempt to set from outside (the search's packed positions); the
  // keyboard and scheduled events are put back to all up by ClearKeys.
  LevelAttempt& attempt() { return model_; }
  void ClearKeys();
  // Key events so far, when recording is on.
  void set_recording(bool on) { recording_ = on; }
  const KeyScript& script() const { return script_; }
  // Off: every update is run one by one, also while the player steps.
  void set_jumps(bool on) { jumps_ = on; }

 private:
  struct Pending {
    long frame;
    KeyId key;
    KeyEvent event;
  };
  void Schedule(long frame, KeyId key, KeyEvent event, const char* note);
  void ApplyDue(long now);
  void RunUpdate();
  bool RunUntilRest(long limit);
  long QuietFor() const;
  void SkipQuiet(long updates);

  LevelAttempt model_;
  KeyTimeline keys_;
  // An action schedules at most three events.
  Pending pending_[4];
  int pending_count_ = 0;
  bool recording_ = false;
  bool jumps_ = true;
  KeyScript script_;
};

struct SolveOptions {
  bool allow_blocks = true;  // Place, PlaceBelow and Climb
  bool allow_sacks = true;   // false: a move that collects a sack is refused
  // Positions a search may store before it gives up undecided.
  long max_states = 20000000;
  // Off: no position is given up on by the bounds, and the queue is ordered
  // by actions or blocks so far alone (a plain exhaustive search, slow; it
  // shows the bounds lose nothing).
  bool use_bounds = true;
};

struct Solution {
  bool solved = false;
  bool exhausted = false;  // the whole reachable space was searched: none exists
  bool capped = false;     // the search stopped at max_states: undecided
  std::string error;       // the search could not go on (undecided), and why
  long states = 0;         // positions stored
  double seconds = 0;      // the search's time
  std::size_t bytes = 0;   // memory the search held for its positions
  std::vector<Action> actions;
  int blocks = 0;    // blocks placed along the solution
  int sacks = 0;     // sacks collected along the solution
  long updates = 0;  // updates from the level start to the exit

  bool decided() const { return solved || exhausted; }
};

// The shortest solution in actions.
Solution Solve(const LevelLayout& level, const SolveOptions& options = {});
// A solution with the fewest blocks placed (and among those a short one).
Solution FewestBlocks(const LevelLayout& level, const SolveOptions& options = {});

// Replays actions from the level start and returns their key script
// (empty when an action fails).
KeyScript ScriptFor(const LevelLayout& level, const std::vector<Action>& actions);

// What a key script does when its events go to the game's rules update by
// update from the level start.
struct Replay {
  bool won = false;
  int blocks = 0;
  int sacks = 0;
  long updates = 0;
};
Replay ReplayScript(const LevelLayout& level, const KeyScript& script);

// The checks of one level, each decided or named undecided.
struct LevelChecks {
  Solution shortest;  // fewest actions
  Solution fewest;    // fewest blocks
  Solution sackless;  // fewest blocks without taking a sack (when there are sacks)
  bool has_sacks = false;
  bool has_ice = false;
  // Every search finished and every solution found replays to the exit
  // with its blocks and sacks; otherwise `problems` says what is missing.
  bool decided = false;
  std::vector<std::string> problems;
  bool walk_only() const { return fewest.solved && fewest.blocks == 0; }
  bool sack_needed() const { return has_sacks && !sackless.solved; }
};
LevelChecks CheckLevel(const LevelLayout& level, long max_states = SolveOptions{}.max_states);

}  // namespace levels
