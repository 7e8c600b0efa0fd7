// steps.h - scenarios written as a player's actions, one step after another,
// run on the headless harness's frame callback.
//
//   steps::Scenario s;
//   s.WaitUntil("the board has faded in", [] { return SceneAlpha >= 1.0f; })
//       .Press(KEY_RIGHT)
//       .Wait(30)
//       .Release(KEY_RIGHT)
//       .Expect("one cell further", [&] { EXPECT_EQ(Player()->x, 56); });
//   RunPlayLoop(s.OnFrame());
//   s.ExpectFinished();
//
// The callback of frame N runs the steps that are due: every step that does
// not wait runs at once, in order; Wait and WaitUntil hold the rest back to a
// later callback. A key pressed in the callback of frame N is seen by frame
// N + 1, and so is the clock read in that callback (NowMs() is the time the
// next frame works with). When the last step has run the scenario ends the
// run, unless it was told to keep the run going.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace steps {

class Scenario {
 public:
  // Keys. Hold is Press under the name a scenario reads better with.
  Scenario& Press(int key);
  Scenario& Hold(int key) { return Press(key); }
  Scenario& Release(int key);
  // Pressed and released before the next frame: one press, held one frame.
  Scenario& Tap(int key);

  // Lets `frames` more frames be presented before the next step.
  Scenario& Wait(long frames);
  // Waits until `condition` holds in a frame callback (checked in the same
  // callback first). Fails the test with `what` and ends the run when it has
  // not held within `limit` frames.
  Scenario& WaitUntil(const std::string& what, std::function<bool()> condition, long limit = 1200);
  // A check at this point of the scenario (gtest EXPECT_/ASSERT_ inside).
  Scenario& Expect(const std::string& what, std::function<void()> check);
  // Anything else a step must do (change a file, remember a value).
  Scenario& Do(std::function<void()> action);
  // Remembers this callback's frame under `name` (see FrameOf).
  Scenario& Mark(const std::string& name);
  // From this step on, `watch` runs in every callback (this one included,
  // later ones before their steps) until StopWatching(name) or the end.
  Scenario& Watch(const std::string& name, std::function<void(long frame)> watch);
  Scenario& StopWatching(const std::string& name);
  // The run must end (the screen must return) before another frame is shown.
  Scenario& NoFurtherFrame(const std::string& why);
  // Ends the run here (headless::EndRun).
  Scenario& EndRun();

  // After the last step the run goes on until the screen returns by itself
  // or the caller's frame limit ends it.
  Scenario& KeepRunning();

  // The frame callback that drives the scenario.
  std::function<void(long frame)> OnFrame();

  // Frame of a Mark (0 when it has not been reached).
  long FrameOf(const std::string& name) const;
  // The clock the given frame worked with (read in the callback before it).
  std::int64_t TimeSeenBy(long frame) const;
  // Frames presented so far in this scenario's run.
  long Frames() const { return frame_; }

  // Fails the test when steps are left that the run never reached.
  void ExpectFinished() const;

 private:
  struct Step {
    enum Kind { kAction, kWait, kWaitUntil, kNoFurtherFrame, kEndRun } kind = kAction;
    std::string what;
    std::function<void()> action;
    std::function<bool()> condition;
    long frames = 0;
  };
  Scenario& Add(Step step);
  void RunDue(long frame);

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  long wait_started_ = -1;
  long frame_ = 0;
  bool keep_running_ = false;
  std::map<std::string, long> marks_;
  std::map<std::string, std::function<void(long)>> watches_;
  std::map<long, std::int64_t> clock_;
};

}  // namespace steps
