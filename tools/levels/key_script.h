// key_script.h - a level solution as timed key events, and the per-update
// key state those events give (held keys and counted Space presses).
#pragma once

#include <string>
#include <vector>

namespace levels {

enum KeyId { kLeft = 0, kUp, kRight, kDown, kSpace, kKeyCount };

// How a key changes at a frame: press = down and up again before the next
// update (a tap: reads as held for one update and counts one press),
// hold = goes down and stays down, release = comes up.
enum class KeyEvent { kPress, kHold, kRelease };

struct KeyStep {
  long frame = 0;  // the event happens after this many updates of the level
  KeyId key = kLeft;
  KeyEvent event = KeyEvent::kPress;
  std::string note;  // the action it belongs to (written as a comment)
};

using KeyScript = std::vector<KeyStep>;

const char* KeyName(KeyId key);
// The platform key code of the key (37 Left, 38 Up, 39 Right, 40 Down, 32 Space).
int KeyCode(KeyId key);

std::string FormatKeyScript(const KeyScript& script, const std::string& header);
// Reads lines "frame key press|hold|release"; '#' starts a comment. False
// with a message on the first bad line.
bool ParseKeyScript(const std::string& text, KeyScript& out, std::string& error);

// The keyboard as an update sees it. Events after update n act from update
// n + 1 on: a key reads as held while it is down and also in the one update
// after a tap, and Space presses are counted until the game asks.
class KeyTimeline {
 public:
  void Apply(const KeyStep& step);
  // Called once before each update: folds the events so far into what that
  // update reads.
  void BeginUpdate();
  bool Held(KeyId key) const { return held_[key]; }
  // Presses of the key since it was last asked (the count resets).
  int TakePresses(KeyId key);
  // No key down, none tapped, and no Space press waiting: an update reads
  // nothing from the keyboard.
  bool AllUp() const;

 private:
  bool down_[kKeyCount] = {};
  bool tapped_[kKeyCount] = {};
  bool held_[kKeyCount] = {};
  int presses_[kKeyCount] = {};
};

}  // namespace levels
