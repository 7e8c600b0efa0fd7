// soak_driver.h - plays the real game for as long as asked with seeded random
// key presses, steering so that every screen and every level comes up again
// and again, and records what it saw.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace soak {

// One key event of a level solution: after `frame` updates of the attempt.
struct SolutionStep {
  long frame = 0;
  int key = 0;
  enum Kind { kTap, kHold, kRelease } kind = kTap;
};
using Solution = std::vector<SolutionStep>;

// Solutions by (difficulty, level-file number); difficulty 1 is the easy set.
using SolutionBook = std::map<std::pair<int, int>, Solution>;
// Reads every "<number>-<set>.keys" file of a folder; the set "easy" is
// difficulty 1, any other is difficulty 2.
SolutionBook ReadSolutions(const std::string& folder);

// What the run reached, read from the game's own state each frame.
struct Coverage {
  bool main_menu = false;  // a move on the main menu played its click
  bool instructions_last = false;
  bool options_music = false;  // the music volume was changed
  bool options_snow = false;
  bool screen_mode = false;   // the screen was switched between window and full screen
  bool language = false;      // another language was loaded
  bool standard_set = false;  // the standard level set was chosen
  bool paused = false;
  bool restart_key = false;  // the R restart (state 6)
  bool restarted = false;    // any restart (state 5)
  bool end_of_demo = false;
  std::set<std::pair<int, int>> completed;  // (difficulty, position 1..5)
  long levels_by_solution = 0;
  long levels_by_jump = 0;
  long solutions_failed = 0;
  long games = 0;
};

struct MemorySample {
  long frame = 0;
  long resident_kib = 0;
  long heap_bytes = 0;  // live heap as the allocator counts it
};

MemorySample SampleMemory(long frame);

class Driver {
 public:
  Driver(std::uint64_t seed, long frames_wanted, SolutionBook solutions);

  // Call from the frame callback of every presented frame.
  void OnFrame(long frame);

  const Coverage& coverage() const { return coverage_; }
  // True once the run has steered back to the main menu and chosen quit.
  bool quit_chosen() const { return quit_chosen_; }
  // Memory at the frames asked for with SampleAt.
  void SampleAt(long frame) { sample_frames_.insert(frame); }
  const std::vector<MemorySample>& samples() const { return samples_; }
  std::string Summary() const;

 private:
  enum class Screen {
    kStarting,  // logos, loading, title intro
    kMainMenu,
    kInstructions,
    kOptions,
    kDifficulty,
    kPlayStarting,  // waiting for the first frame of a level attempt
    kPlay,
    kPause,
    kLevelDone,
    kEndOfDemo,
    kQuit,
  };
  struct Step {
    std::function<void()> act;
    int wait = 0;  // frames to let pass after it
  };

  void Observe(long frame);
  void Plan(long frame);
  void Tap(int key, int wait);
  void Hold(int key, int frames, int wait);
  void Wait(int frames);
  void ReleaseAll();
  int Pick(const std::vector<int>& weights);
  int Rand(int lo, int hi);

  void PlanMainMenu();
  void PlanOptions();
  void PlanInstructions();
  void PlanDifficulty();
  void PlanAttempt(long frame);
  void PlanPause();
  void PlanWander();
  bool JumpToExit();
  bool HasPlayer() const;

  std::mt19937_64 rng_;
  long frames_wanted_;
  SolutionBook solutions_;
  Coverage coverage_;
  Screen screen_ = Screen::kStarting;
  int wait_ = 0;
  std::deque<Step> steps_;
  int menu_selection_ = 0;
  int pause_selection_ = 1;
  int options_row_ = 1;
  long screen_since_ = 0;
  long attempt_first_frame_ = 0;
  bool jump_pending_ = false;
  long jump_deadline_ = 0;
  bool solving_ = false;
  long solve_deadline_ = 0;
  bool quit_chosen_ = false;
  bool saw_state7_ = false;
  int sounds_seen_ = 0;

  // What the game showed last frame, to notice changes.
  float last_music_ = -1.0f;
  int last_snow_ = -1, last_mode_ = -1, last_language_ = -1;
  std::string last_first_text_;
  int last_play_state_ = 0;
  float last_scene_alpha_ = -1.0f;

  std::set<long> sample_frames_;
  std::vector<MemorySample> samples_;
};

}  // namespace soak
