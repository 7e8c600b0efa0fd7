// solver.h - an A* search over the player's actions for a shortest
// way to the exit, using the board game's rules, update by update.
#pragma once

#include <string>
#include <vector>

#include "level_attempt.h"
#include "key_script.h"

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
  // A runner at rest from a packed attempt (the keyboard all up).
  Runner(const LevelAttempt& base, const std::uint8_t* packed);
  // Runs updates until the player can act (or the attempt has ended).
  // False when it never comes to rest.
  bool Settle();
  // Plays one action from rest and settles again. False when the action
  // changes nothing (a walk into a wall, a block with no room) or is not
  // possible; the runner is then in an unspecified state.
  bool Do(Action action);
  const LevelAttempt& model() const { return model_; }
  // Key events so far, when recording is on.
  void set_recording(bool on) { recording_ = on; }
  const KeyScript& script() const { return script_; }

 private:
  void Schedule(long frame, KeyId key, KeyEvent event, const char* note);
  void ApplyDue();
  void RunUpdate();
  bool RunUntilRest(long limit);

  LevelAttempt model_;
  KeyTimeline keys_;
  std::vector<KeyStep> pending_;
  bool recording_ = false;
  KeyScript script_;
};

struct SolveOptions {
  bool allow_blocks = true;  // Place, PlaceBelow and Climb
  bool allow_sacks = true;   // false: a move that collects a sack is refused
  // A position costs some 150 bytes: the cap keeps a runaway search
  // under about 1.5 GB.
  long max_states = 10000000;
};

struct Solution {
  bool solved = false;
  bool exhausted = false;  // the whole reachable space was searched
  long states = 0;
  std::vector<Action> actions;
  int blocks = 0;    // blocks placed along the solution
  int sacks = 0;     // sacks collected along the solution
  long updates = 0;  // updates from the level start to the exit
};

Solution Solve(const LevelLayout& level, const SolveOptions& options = {});

// Replays actions from the level start and returns their key script
// (empty when an action fails).
KeyScript ScriptFor(const LevelLayout& level, const std::vector<Action>& actions);

}  // namespace levels
