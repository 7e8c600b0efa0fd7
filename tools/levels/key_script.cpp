// key_script.cpp - writing and reading key scripts, and the keyboard state
// that a sequence of key events gives each update.
#include "key_script.h"

#include <sstream>

namespace levels {

namespace {

// Indexed by KeyId, as is kCodes, while kEvents is indexed by KeyEvent; a reordered enum needs its
// table reordered too.
const char* const kNames[kKeyCount] = {"Left", "Up", "Right", "Down", "Space"};
const int kCodes[kKeyCount] = {37, 38, 39, 40, 32};
const char* const kEvents[3] = {"press", "hold", "release"};

}  // namespace

const char* KeyName(KeyId key) { return kNames[key]; }
int KeyCode(KeyId key) { return kCodes[key]; }

std::string FormatKeyScript(const KeyScript& script, const std::string& header) {
  std::ostringstream out;
  std::istringstream lines(header);
  std::string line;
  while (std::getline(lines, line)) out << "# " << line << "\n";
  std::string last_note;
  for (const KeyStep& s : script) {
    out << s.frame << " " << kNames[s.key] << " " << kEvents[static_cast<int>(s.event)];
    if (!s.note.empty() && s.note != last_note) out << "  # " << s.note;
    // Updated even when the note is empty, so a note is left out only when it repeats the step
    // directly before. Notes a, a, empty, a are written on the first and fourth lines.
    last_note = s.note;
    out << "\n";
  }
  return out.str();
}

// On failure, out keeps the steps read before the bad line; on success, error is left untouched.
bool ParseKeyScript(const std::string& text, KeyScript& out, std::string& error) {
  out.clear();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  long last_frame = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::string note;
    std::size_t hash = line.find('#');
    if (hash != std::string::npos) {
      note = line.substr(hash + 1);
      line.erase(hash);
    }
    std::istringstream words(line);
    std::string frame_text, key_text, event_text, extra;
    // Blank and comment-only lines are skipped but already counted, so the number in a message
    // matches the line in the text.
    if (!(words >> frame_text)) continue;
    words >> key_text >> event_text;
    KeyStep step;
    char* end = nullptr;
    step.frame = std::strtol(frame_text.c_str(), &end, 10);
    // The whole word must be a number, so "12x" fails at the x. Equal frames pass, letting several
    // keys change at once, and a fourth word is refused.
    bool ok =
        end && *end == '\0' && step.frame >= 0 && step.frame >= last_frame && !(words >> extra);
    int key = -1, event = -1;
    for (int k = 0; k < kKeyCount; ++k)
      if (key_text == kNames[k]) key = k;
    for (int e = 0; e < 3; ++e)
      if (event_text == kEvents[e]) event = e;
    if (!ok || key < 0 || event < 0) {
      error = "line " + std::to_string(number) + ": expected \"frame key press|hold|release\"" +
              " with frames in order";
      return false;
    }
    step.key = static_cast<KeyId>(key);
    step.event = static_cast<KeyEvent>(event);
    while (!note.empty() && note.front() == ' ') note.erase(note.begin());
    step.note = note;
    last_frame = step.frame;
    out.push_back(step);
  }
  return true;
}

void KeyTimeline::Apply(const KeyStep& step) {
  switch (step.event) {
    case KeyEvent::kPress:
      tapped_[step.key] = true;
      ++presses_[step.key];
      break;
    case KeyEvent::kHold:
      // Repeating a hold on a key that is already down adds no press.
      if (!down_[step.key]) ++presses_[step.key];
      down_[step.key] = true;
      // Marked as tapped too, so a hold released before the next update still reads as held for
      // that update.
      tapped_[step.key] = true;
      break;
    case KeyEvent::kRelease:
      down_[step.key] = false;
      break;
  }
}

// Taps are used up here, so a second call before the update would lose them; keys that are down
// carry over.
void KeyTimeline::BeginUpdate() {
  for (int k = 0; k < kKeyCount; ++k) {
    held_[k] = down_[k] || tapped_[k];
    tapped_[k] = false;
  }
}

bool KeyTimeline::AllUp() const {
  // held_ keeps the result false after a tap until a second BeginUpdate. A tapped Space also needs
  // TakePresses, since its count outlives the held state.
  for (int k = 0; k < kKeyCount; ++k)
    if (down_[k] || tapped_[k] || held_[k]) return false;
  return presses_[kSpace] == 0;
}

int KeyTimeline::TakePresses(KeyId key) {
  int n = presses_[key];
  presses_[key] = 0;
  return n;
}

}  // namespace levels
