// soak_driver.cpp - the seeded player of the soak run.
//
// The driver keeps its own picture of which screen is up, built only from
// the keys it pressed and the timings the screens have, and checks it against
// what the game shows (play state, the fade-in of a new attempt, the object
// list). Menu moves are single taps spaced wider than every repeat gate, so
// the picture of a menu's selection stays exact; that matters because Space
// on the wrong main-menu item would quit the game.
#include "soak_driver.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/language.h"
#include "app/prefs.h"
#include "frontend/option_rows.h"
#include "frontend/title_screen.h"
#include "game/board.h"
#include "game/level_file.h"
#include "game/play_state.h"
#include "objects/game_object.h"
#include "objects/player.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of live heap bytes (its allocator interface).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace soak {

namespace {

// ReleaseAll walks this list, so a key the driver presses must also be listed here, or it could
// stay down after a plan is dropped.
constexpr int kKeys[] = {KEY_LEFT,  KEY_UP,    KEY_RIGHT,  KEY_DOWN,
                         KEY_SPACE, KEY_ENTER, KEY_ESCAPE, KEY_R};

// Frames between two menu taps: more than every repeat gate of the menus
// (100 ms, 85 ms, 125 ms in the pause menu) at 60 frames a second.
constexpr int kMenuGap = 9;
// Frames from the start of the title screen until its main menu listens.
constexpr int kTitleIntroFrames = 300;
// Frames from start-up (logos, loading bar, title intro) until the main menu.
constexpr int kStartUpFrames = 720;

// Zero means "not a key of a solution"; ReadSolutions takes it as a malformed line. Enter, Escape
// and R are not accepted, as a solution only moves and acts inside a level.
int KeyFromName(const std::string& name) {
  if (name == "Left") return KEY_LEFT;
  if (name == "Up") return KEY_UP;
  if (name == "Right") return KEY_RIGHT;
  if (name == "Down") return KEY_DOWN;
  if (name == "Space") return KEY_SPACE;
  return 0;
}

}  // namespace

// A folder that is not there gives an empty book, and then no attempt is played by solution. One
// malformed event drops its whole file, because half a solution would be played and counted as
// failed.
SolutionBook ReadSolutions(const std::string& folder) {
  SolutionBook book;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return book;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    // "<three digits>-<set>.keys"
    std::string file = entry.path().filename().string();
    // Ten is the shortest name that fits: three digits, a dash, one letter and ".keys". The length
    // test must come first, as it keeps the substr and file[3] behind it in range. The digit
    // search has to stop exactly at the dash.
    if (file.size() < 10 || file.substr(file.size() - 5) != ".keys" || file[3] != '-' ||
        file.find_first_not_of("0123456789") != 3) {
      continue;
    }
    int number = std::stoi(file.substr(0, 3));
    // Nine is the four characters before the set plus the five of ".keys": "012-easy.keys" has 13,
    // so four are taken from index 4, giving "easy".
    int difficulty = file.substr(4, file.size() - 9) == "easy" ? 1 : 2;
    std::ifstream in(entry.path());
    Solution solution;
    std::string line;
    bool ok = true;
    while (std::getline(in, line)) {
      // Without a '#' find gives npos and the whole line stays. A line that is then blank, or does
      // not start with a number, is skipped below and does not spoil the file.
      line = line.substr(0, line.find('#'));
      std::istringstream words(line);
      long frame;
      std::string key, event;
      if (!(words >> frame)) continue;
      if (!(words >> key >> event) || KeyFromName(key) == 0) {
        ok = false;
        break;
      }
      // The step starts out as a tap, so "press" needs no branch of its own; an unknown event word
      // rejects the file.
      SolutionStep step{frame, KeyFromName(key), SolutionStep::kTap};
      if (event == "hold") {
        step.kind = SolutionStep::kHold;
      } else if (event == "release") {
        step.kind = SolutionStep::kRelease;
      } else if (event != "press") {
        ok = false;
        break;
      }
      solution.push_back(step);
    }
    if (ok && !solution.empty()) book[{difficulty, number}] = solution;
  }
  return book;
}

MemorySample SampleMemory(long frame) {
  MemorySample s;
  s.frame = frame;
  std::ifstream statm("/proc/self/statm");
  long size_pages = 0, resident_pages = 0;
  statm >> size_pages >> resident_pages;
  // statm counts pages, so the page size in KiB scales it: with 4096-byte pages, 500 pages are
  // 2000 KiB.
  s.resident_kib = resident_pages * (sysconf(_SC_PAGESIZE) / 1024);
#if defined(__SANITIZE_ADDRESS__)
  s.heap_bytes = static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
  struct mallinfo2 info = mallinfo2();
  // Large blocks are mapped on their own and missing from uordblks; hblkhd adds them.
  s.heap_bytes = static_cast<long>(info.uordblks + info.hblkhd);
#endif
  return s;
}

// Every random choice comes from the one generator seeded here. frames_wanted stops nothing by
// itself: once it is reached, the planners steer through the pause menu to the title and on to the
// quit item.
Driver::Driver(std::uint64_t seed, long frames_wanted, SolutionBook solutions)
    : rng_(seed), frames_wanted_(frames_wanted), solutions_(std::move(solutions)) {}

// Both ends are included, so Rand(0, 5) can reach each entry of a six-element array.
int Driver::Rand(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

// Returns an index, drawn in proportion to its weight. A weight of zero rules its entry out, which
// is how PlanAttempt forces the pause menu with {0, 0, 0, 0, 1}.
int Driver::Pick(const std::vector<int>& weights) {
  return std::discrete_distribution<int>(weights.begin(), weights.end())(rng_);
}

// Press and release happen in one step, within a single frame callback. With a wait of 0 the next
// queued step runs in that same callback too.
void Driver::Tap(int key, int wait) {
  steps_.push_back({[key] {
                      headless::PressKey(key);
                      headless::ReleaseKey(key);
                    },
                    wait});
}

// The release is a queued step of its own. Clearing steps_ between the two would leave the key
// down, so Observe calls ReleaseAll where it drops an attempt's plan.
void Driver::Hold(int key, int frames, int wait) {
  steps_.push_back({[key] { headless::PressKey(key); }, frames});
  steps_.push_back({[key] { headless::ReleaseKey(key); }, wait});
}

void Driver::Wait(int frames) { steps_.push_back({nullptr, frames}); }

void Driver::ReleaseAll() {
  for (int key : kKeys) headless::ReleaseKey(key);
}

// Observe runs even while a wait is counting, because it may throw the plan away. Plan is asked
// only when the queue has run dry, and what it queues starts on the next call.
void Driver::OnFrame(long frame) {
  Observe(frame);
  if (wait_ > 0) {
    --wait_;
    return;
  }
  while (!steps_.empty()) {
    Step s = std::move(steps_.front());
    steps_.pop_front();
    if (s.act) s.act();
    if (s.wait > 0) {
      // The next call already counts as one frame: for a wait of 9, eight calls count down and the
      // ninth runs the next step.
      wait_ = s.wait - 1;
      return;
    }
  }
  Plan(frame);
}

// Compares the game's state with the last frame's, so that each change is counted once, and
// corrects screen_ where the game moves on without a key: a new attempt, a completed level, the
// end of the demo.
void Driver::Observe(long frame) {
  if (sample_frames_.count(frame)) samples_.push_back(SampleMemory(frame));

  // Settings can only change in the options menu.
  if (last_snow_ >= 0) {
    // last_snow_ is -1 until the first call has stored the settings, so the values the game starts
    // with do not count as changes.
    if (MusicVolume != last_music_) coverage_.options_music = true;
    if (SnowAmount != last_snow_) coverage_.options_snow = true;
    if (ScreenMode != last_mode_) coverage_.screen_mode = true;
    // A new index alone is not enough; the loaded text must differ as well.
    if (LanguageIndex != last_language_ && TextTable[1] != last_first_text_)
      coverage_.language = true;
  }
  last_music_ = MusicVolume;
  last_snow_ = SnowAmount;
  last_mode_ = ScreenMode;
  last_language_ = LanguageIndex;
  last_first_text_ = TextTable[1];
  if (InstructionPage == 4 && screen_ == Screen::kInstructions) coverage_.instructions_last = true;

  const bool in_play = screen_ == Screen::kPlayStarting || screen_ == Screen::kPlay ||
                       screen_ == Screen::kPause || screen_ == Screen::kLevelDone;
  // The first frame of a level attempt: one fade-in step done.
  const bool new_attempt =
      PlayState == PlayStatePlaying && SceneAlpha == 0.02f && last_scene_alpha_ != 0.02f;
  // From kPlayStarting this is a new game, from kPlay or kPause a restart; from kLevelDone it is
  // the next level and counts as neither.
  if (new_attempt) {
    if (screen_ == Screen::kPlayStarting) {
      ++coverage_.games;
      if (Difficulty == DifficultyStandard) coverage_.standard_set = true;
    } else if (screen_ == Screen::kPlay || screen_ == Screen::kPause) {
      coverage_.restarted = true;
    }
    screen_ = Screen::kPlay;
    attempt_first_frame_ = frame;
    // The old plan was timed for the previous attempt. With the queue empty and no wait left,
    // OnFrame goes on to Plan in this same call, so PlanAttempt sees the attempt's first frame and
    // can still start a solution.
    steps_.clear();
    wait_ = 0;
    solving_ = false;
    jump_pending_ = false;
    ReleaseAll();
  } else if (in_play && screen_ != Screen::kPlayStarting) {
    if (PlayState == PlayStatePause) coverage_.paused = true;
    if (PlayState == PlayStateRestartRequested) coverage_.restart_key = true;
    if (PlayState == PlayStateLevelComplete && last_play_state_ != PlayStateLevelComplete) {
      // The position is one less than LevelIndex at this moment: a LevelIndex of 3 is recorded as
      // position 2.
      coverage_.completed.insert({Difficulty, LevelIndex - 1});
      if (solving_) ++coverage_.levels_by_solution;
      screen_ = Screen::kLevelDone;
      steps_.clear();
      wait_ = 0;
      solving_ = false;
      jump_pending_ = false;
      ReleaseAll();
    }
    if (PlayState == PlayStateDemoEnd && screen_ == Screen::kLevelDone) {
      coverage_.end_of_demo = true;
      screen_ = Screen::kEndOfDemo;
      screen_since_ = frame;
      steps_.clear();
      wait_ = 0;
    }
  }
  // Giving up only clears solving_, which lets PlanAttempt choose something else. The solution is
  // not tried again before a new attempt begins.
  if (screen_ == Screen::kPlay && solving_ && frame > solve_deadline_ &&
      PlayState == PlayStatePlaying) {
    ++coverage_.solutions_failed;
    solving_ = false;
  }
  if (screen_ == Screen::kPlay && jump_pending_) {
    // Tried anew each frame until the player stands still or the deadline passes; PlanAttempt
    // queues nothing meanwhile.
    if (JumpToExit()) {
      jump_pending_ = false;
      ++coverage_.levels_by_jump;
    } else if (frame > jump_deadline_) {
      jump_pending_ = false;  // no standing player came up: try something else
    }
  }
  // Stored last, since the checks above need the previous frame's values.
  last_play_state_ = PlayState;
  last_scene_alpha_ = SceneAlpha;
}

// The planners set screen_ at once to where their queued taps will lead. As Plan runs only after
// the queue is empty, the taps have been sent by the time screen_ is read here.
void Driver::Plan(long frame) {
  switch (screen_) {
    case Screen::kStarting: {
      // screen_since_ is 0 only before the first title screen. A return from the pause menu or the
      // end of the demo sets it, so the shorter wait applies: with 5000 the main menu is expected
      // at frame 5300.
      int intro = coverage_.games == 0 && !coverage_.end_of_demo && screen_since_ == 0
                      ? kStartUpFrames
                      : kTitleIntroFrames;
      if (frame - screen_since_ >= intro) {
        screen_ = Screen::kMainMenu;
        menu_selection_ = 0;
      }
      break;
    }
    case Screen::kMainMenu:
      PlanMainMenu();
      break;
    case Screen::kInstructions:
      PlanInstructions();
      break;
    case Screen::kOptions:
      PlanOptions();
      break;
    case Screen::kDifficulty:
      PlanDifficulty();
      break;
    case Screen::kPlayStarting:
      break;  // the attempt's first frame switches to kPlay
    case Screen::kPlay:
      PlanAttempt(frame);
      break;
    case Screen::kPause:
      PlanPause();
      break;
    case Screen::kLevelDone: {
      // No key is read while the board falls apart; press some anyway.
      static constexpr int noise[] = {KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_ESCAPE, KEY_R, KEY_UP};
      // The long wait does no harm when the next level starts early, because Observe clears it.
      Tap(noise[Rand(0, 5)], Rand(20, 150));
      break;
    }
    case Screen::kEndOfDemo:
      // The first call comes on the frame the screen appeared, so at least one wait is queued. If
      // that is 25 frames, Plan is back after 26, still under 40, and draws another.
      if (frame - screen_since_ < 40) {
        Wait(Rand(20, 300));
      } else {
        static constexpr int leave[] = {KEY_ESCAPE, KEY_SPACE, KEY_ENTER};
        Tap(leave[Rand(0, 2)], 1);
        screen_ = Screen::kStarting;
        // The tap just queued goes out on the next frame, so the title's time is counted from
        // there.
        screen_since_ = frame + 1;
      }
      break;
    case Screen::kQuit:
      break;
  }
}

void Driver::PlanMainMenu() {
  int target;
  if (headless::FrameCount() >= frames_wanted_) {
    target = 6;
  } else {
    bool options_open = !(coverage_.options_music && coverage_.options_snow &&
                          coverage_.screen_mode && coverage_.language);
    // Screens with something still to be reached weigh more, and drop back to a low weight once it
    // has been seen.
    std::vector<int> weights = {10, 1, 1, coverage_.instructions_last ? 1 : 6, options_open ? 6 : 2,
                                1};
    static constexpr int items[] = {0, 1, 2, 3, 4, 5};
    target = items[Pick(weights)];
  }
  // Move by single taps, the short way round.
  int down = ((target - menu_selection_) % 7 + 7) % 7;
  // The menu wraps over seven items. From 0 to 6, down is 6, so one tap up is enough; from 4 to 0,
  // the remainder -4 becomes 3, three taps down.
  int key = down <= 3 ? KEY_DOWN : KEY_UP;
  for (int n = down <= 3 ? down : 7 - down; n > 0; --n) Tap(key, kMenuGap);
  menu_selection_ = target;
  Tap(Rand(0, 1) ? KEY_SPACE : KEY_ENTER, 3);
  // Items without a screen in the demo leave screen_ and menu_selection_ as they are, and the next
  // plan starts from the same item.
  switch (target) {
    case 0:
      screen_ = Screen::kDifficulty;
      break;
    case 3:
      screen_ = Screen::kInstructions;
      break;
    case 4:
      screen_ = Screen::kOptions;
      options_row_ = 1;
      break;
    case 6:
      screen_ = Screen::kQuit;
      quit_chosen_ = true;
      break;
    default:
      Wait(Rand(10, 60));  // not in the demo: nothing happens
      break;
  }
}

void Driver::PlanInstructions() {
  // Right is twice as likely as left, so the pages drift forwards.
  for (int n = Rand(2, 9); n > 0; --n) Tap(Rand(0, 2) ? KEY_RIGHT : KEY_LEFT, Rand(4, 40));
  static constexpr int leave[] = {KEY_ESCAPE, KEY_ENTER, KEY_SPACE};
  Tap(leave[Rand(0, 2)], 3);
  screen_ = Screen::kMainMenu;
  // The main menu is expected back on the item it was left from, here 3 and after the options 4;
  // the next count of taps starts from this.
  menu_selection_ = 3;
}

void Driver::PlanOptions() {
  for (int n = Rand(3, 12); n > 0; --n) {
    // The five weights stand for rows 1 to 5. Rows 4 and 5, screen mode and language, weigh more
    // until each has changed once, and below they are only tapped, never held.
    std::vector<int> weights = {3, 2, 3, coverage_.screen_mode ? 1 : 4, coverage_.language ? 2 : 5};
    int row = 1 + Pick(weights);
    while (options_row_ < row) {
      Tap(KEY_DOWN, kMenuGap);
      ++options_row_;
    }
    while (options_row_ > row) {
      Tap(KEY_UP, kMenuGap);
      --options_row_;
    }
    int side = Rand(0, 1) ? KEY_RIGHT : KEY_LEFT;
    if (row <= 3 && Rand(0, 2) == 0) {
      Hold(side, Rand(8, 90), kMenuGap);
    } else {
      for (int k = Rand(1, 3); k > 0; --k) Tap(side, kMenuGap);
    }
  }
  if (Rand(0, 2) == 0) {
    while (options_row_ < frontend::kOptionsBackRow) {
      Tap(KEY_DOWN, kMenuGap);
      ++options_row_;
    }
    Tap(Rand(0, 1) ? KEY_ENTER : KEY_SPACE, 3);
  } else {
    Tap(KEY_ESCAPE, 3);
  }
  screen_ = Screen::kMainMenu;
  menu_selection_ = 4;
}

// The choice is not tracked, as either set will do; Observe reads Difficulty when the attempt
// begins. One time in eight the menu is left again with Escape.
void Driver::PlanDifficulty() {
  for (int n = Rand(0, 3); n > 0; --n) Tap(Rand(0, 1) ? KEY_RIGHT : KEY_LEFT, kMenuGap);
  if (Rand(0, 7) == 0) {
    Tap(KEY_ESCAPE, 3);
    screen_ = Screen::kMainMenu;
    menu_selection_ = 0;
    return;
  }
  Tap(Rand(0, 1) ? KEY_SPACE : KEY_ENTER, 1);
  screen_ = Screen::kPlayStarting;
}

void Driver::PlanAttempt(long frame) {
  if (solving_ || jump_pending_) return;
  const bool winding_down = headless::FrameCount() >= frames_wanted_;
  const bool fresh = frame == attempt_first_frame_;
  // The book is keyed by level-file number, so LevelOrder translates the position first; the clamp
  // keeps its index within 0 to 5.
  const auto solution = solutions_.find({Difficulty, LevelOrder[std::clamp(LevelIndex, 0, 5)]});
  // A solution's frames count from the start of the attempt, so it can only be begun on the first
  // frame.
  const bool can_solve = fresh && solution != solutions_.end();
  const bool faded_in = SceneAlpha >= 1.0f;
  bool restarts_open = !coverage_.paused || !coverage_.restart_key;
  // solve, jump to the exit, wander, restart with R, pause
  std::vector<int> weights = {can_solve ? 12 : 0, can_solve ? 2 : 6, restarts_open ? 5 : 2,
                              faded_in ? 2 : 0, faded_in ? 2 : 0};
  // Without a player (a level file that is not there) the pause menu is
  // the only way on.
  if (winding_down || !HasPlayer()) weights = {0, 0, 0, 0, 1};
  // The forced pause has to wait for the end of the fade-in, like the R and pause choices, which
  // weigh nothing before it.
  if (!faded_in && (winding_down || !HasPlayer())) {
    Wait(10);
    return;
  }
  switch (Pick(weights)) {
    case 0: {
      long previous = 0;
      for (const SolutionStep& s : solution->second) {
        // Frames are absolute in the file and become gaps here: events at 10, 10 and 25 give a
        // wait of 10, none, and a wait of 15. The events themselves add no frames.
        if (s.frame > previous) Wait(static_cast<int>(s.frame - previous));
        previous = s.frame;
        int key = s.key;
        switch (s.kind) {
          case SolutionStep::kTap:
            Tap(key, 0);
            break;
          case SolutionStep::kHold:
            steps_.push_back({[key] { headless::PressKey(key); }, 0});
            break;
          case SolutionStep::kRelease:
            steps_.push_back({[key] { headless::ReleaseKey(key); }, 0});
            break;
        }
      }
      solving_ = true;
      // Allows 900 frames after the last event: begun at frame 2000 with a last event at 400, it
      // counts as failed after frame 3300.
      solve_deadline_ = frame + previous + 900;
      break;
    }
    case 1:
      if (Rand(0, 1)) PlanWander();
      // Queued, not done at once, so that it follows any wandering. Letting go of the keys lets
      // the player come to a stand, which JumpToExit requires.
      steps_.push_back({[this] {
                          ReleaseAll();
                          jump_pending_ = true;
                          jump_deadline_ = headless::FrameCount() + 900;
                        },
                        1});
      break;
    case 2:
      PlanWander();
      break;
    case 3:
      Tap(KEY_R, 2);
      break;
    case 4:
      Tap(KEY_ESCAPE, 4);
      screen_ = Screen::kPause;
      pause_selection_ = 1;
      break;
  }
}

// Walking, turning, looking and placing blocks at random.
void Driver::PlanWander() {
  // A rough budget: each round takes off n, at least 4, whatever its steps really last, so the
  // loop ends but the wandering may run longer.
  int left = Rand(60, 900);
  while (left > 0) {
    int n = Rand(4, 50);
    switch (Rand(0, 5)) {
      case 0:
      case 1:
        Hold(Rand(0, 1) ? KEY_LEFT : KEY_RIGHT, n, Rand(0, 8));
        break;
      case 2:
        Tap(KEY_SPACE, Rand(5, 40));
        break;
      case 3: {
        int look = Rand(0, 1) ? KEY_UP : KEY_DOWN;
        // The look key goes down two frames before Space and up three after it, so the block is
        // placed while looking.
        steps_.push_back({[look] { headless::PressKey(look); }, 2});
        Tap(KEY_SPACE, 3);
        steps_.push_back({[look] { headless::ReleaseKey(look); }, Rand(10, 40)});
        break;
      }
      default:
        Wait(n);
        break;
    }
    left -= n;
  }
}

void Driver::PlanPause() {
  if (PlayState != PlayStatePause) {
    // The pause menu did not open (the attempt ended first): play on.
    screen_ = Screen::kPlay;
    return;
  }
  for (int n = Rand(0, 4); n > 0; --n) {
    bool up = Rand(0, 1) == 1;
    Tap(up ? KEY_UP : KEY_DOWN, kMenuGap);
    // Three items, numbered 1 to 3, that wrap: up from 1 gives 3, down from 3 gives 1.
    pause_selection_ = up ? (pause_selection_ == 1 ? 3 : pause_selection_ - 1)
                          : (pause_selection_ == 3 ? 1 : pause_selection_ + 1);
  }
  const bool winding_down = headless::FrameCount() >= frames_wanted_;
  if (!winding_down && Rand(0, 3) == 0) {
    Tap(KEY_ESCAPE, 3);
    screen_ = Screen::kPlay;
    return;
  }
  if (winding_down) {
    // Item 3 leads back to the title, and from there PlanMainMenu can reach the quit item.
    while (pause_selection_ != 3) {
      Tap(KEY_DOWN, kMenuGap);
      pause_selection_ = pause_selection_ == 3 ? 1 : pause_selection_ + 1;
    }
  }
  Tap(Rand(0, 1) ? KEY_SPACE : KEY_ENTER, 1);
  if (pause_selection_ == 3) {
    screen_ = Screen::kStarting;
    screen_since_ = headless::FrameCount() + 1;
  } else {
    screen_ = Screen::kPlay;  // resumed, or a restart that the next attempt reports
  }
}

bool Driver::HasPlayer() const {
  for (const auto& object : ObjectList) {
    if (dynamic_cast<Player*>(object.get()) != nullptr) return true;
  }
  return false;
}

// Puts the standing player on the exit cell; its own step ending there then
// finishes the level exactly as walking in does.
bool Driver::JumpToExit() {
  if (PlayState != PlayStatePlaying) return false;
  Player* player = nullptr;
  for (const auto& object : ObjectList) {
    if (auto* p = dynamic_cast<Player*>(object.get())) player = p;
  }
  // A player in any other state is left alone, and Observe asks again on the next frame.
  if (player == nullptr || player->state != PlayerStanding) return false;
  for (int r = 1; r <= BoardRows; ++r) {
    for (int c = 1; c <= BoardColumns; ++c) {
      // The grid is indexed column first and counted from 1. The first exit found, row by row, is
      // taken.
      if (TileGrid[c][r] != TileExit) continue;
      player->x = player->dx = CellToX(c);
      player->y = player->dy = CellToY(r);
      player->xmove = player->ymove = 0;
      player->state = PlayerStepping;
      return true;
    }
  }
  return false;
}

// Flags print as 0 or 1, and a completed level as set/position, so "1/3" is the easy set's third.
std::string Driver::Summary() const {
  const Coverage& c = coverage_;
  std::ostringstream out;
  out << "games " << c.games << ", levels completed " << c.levels_by_solution << " by solution and "
      << c.levels_by_jump << " by a jump to the exit, " << c.solutions_failed
      << " solutions failed\n"
      << "completed (set, position):";
  for (auto [d, p] : c.completed) out << " " << d << "/" << p;
  out << "\ninstructions p4 " << c.instructions_last << ", music " << c.options_music << ", snow "
      << c.options_snow << ", screen mode " << c.screen_mode << ", language " << c.language
      << ", standard set " << c.standard_set << ", pause " << c.paused << ", R " << c.restart_key
      << ", restart " << c.restarted << ", end of demo " << c.end_of_demo << "\n";
  for (const MemorySample& s : samples_) {
    out << "frame " << s.frame << ": resident " << s.resident_kib << " KiB, heap " << s.heap_bytes
        << " bytes\n";
  }
  return out.str();
}

}  // namespace soak
