// steps.cpp - running a scenario's steps from the frame callback.
#include "support/steps.h"

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace steps {

// Only queues the step. Its lambdas run later, from RunDue, so whatever they capture by reference
// must live until the run is over.
Scenario& Scenario::Add(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

Scenario& Scenario::Press(int key) {
  return Add({Step::kAction, "press", [key] { headless::PressKey(key); }, nullptr, 0});
}

Scenario& Scenario::Release(int key) {
  return Add({Step::kAction, "release", [key] { headless::ReleaseKey(key); }, nullptr, 0});
}

Scenario& Scenario::Tap(int key) {
  return Add({Step::kAction, "tap",
              [key] {
                headless::PressKey(key);
                headless::ReleaseKey(key);
              },
              nullptr, 0});
}

Scenario& Scenario::Wait(long frames) {
  return Add({Step::kWait, "wait " + std::to_string(frames) + " frames", nullptr, nullptr, frames});
}

Scenario& Scenario::WaitUntil(const std::string& what, std::function<bool()> condition,
                              long limit) {
  return Add({Step::kWaitUntil, what, nullptr, std::move(condition), limit});
}

Scenario& Scenario::Expect(const std::string& what, std::function<void()> check) {
  return Add({Step::kAction, what,
              [what, check = std::move(check)] {
                SCOPED_TRACE(what);
                check();
              },
              nullptr, 0});
}

Scenario& Scenario::Do(std::function<void()> action) {
  return Add({Step::kAction, "do", std::move(action), nullptr, 0});
}

Scenario& Scenario::Mark(const std::string& name) {
  // frame_ is read when the step runs, not when the scenario is written. Marking the same name
  // again overwrites the earlier frame.
  return Add({Step::kAction, "mark " + name, [this, name] { marks_[name] = frame_; }, nullptr, 0});
}

Scenario& Scenario::Watch(const std::string& name, std::function<void(long frame)> watch) {
  return Add({Step::kAction, "watch " + name,
              [this, name, watch = std::move(watch)] {
                // The stored copy runs, so a watch with state keeps one.
                watches_[name] = watch;
                // OnFrame has already gone through the watches when steps run, so the first call
                // for this frame is made here.
                watches_[name](frame_);
              },
              nullptr, 0});
}

Scenario& Scenario::StopWatching(const std::string& name) {
  return Add(
      {Step::kAction, "stop watching " + name, [this, name] { watches_.erase(name); }, nullptr, 0});
}

Scenario& Scenario::NoFurtherFrame(const std::string& why) {
  return Add({Step::kNoFurtherFrame, why, nullptr, nullptr, 0});
}

Scenario& Scenario::EndRun() { return Add({Step::kEndRun, "end the run", nullptr, nullptr, 0}); }

Scenario& Scenario::KeepRunning() {
  keep_running_ = true;
  return *this;
}

void Scenario::RunDue(long frame) {
  while (next_ < steps_.size()) {
    Step& step = steps_[next_];
    switch (step.kind) {
      case Step::kAction:
        step.action();
        ++next_;
        // A failed ASSERT_ inside a check stops the scenario where it stands.
        if (::testing::Test::HasFatalFailure()) headless::EndRun(-1);
        break;
      case Step::kWait:
        if (wait_started_ < 0) wait_started_ = frame;
        // Wait(30) reached at frame 10 returns in callbacks 10 to 39 and lets the next step run in
        // callback 40; Wait(0) passes at once.
        if (frame < wait_started_ + step.frames) return;
        // Back to -1, or the next waiting step would count from this one's start.
        wait_started_ = -1;
        ++next_;
        break;
      case Step::kWaitUntil:
        if (wait_started_ < 0) wait_started_ = frame;
        // Tested before the limit, so a condition that first holds exactly `limit` frames after
        // the start still passes.
        if (step.condition()) {
          wait_started_ = -1;
          ++next_;
          break;
        }
        if (frame - wait_started_ >= step.frames) {
          ADD_FAILURE() << "waited " << step.frames << " frames for: " << step.what;
          headless::EndRun(-1);
        }
        return;
      case Step::kNoFurtherFrame:
        // The first callback here only notes the frame; being called again means another frame was
        // shown.
        if (wait_started_ < 0) {
          wait_started_ = frame;
          return;
        }
        ADD_FAILURE() << "another frame was shown: " << step.what;
        headless::EndRun(-1);
      case Step::kEndRun:
        ++next_;
        headless::EndRun();
    }
  }
  // Reached once no step is left, so a scenario without steps ends the run in its first callback.
  if (!keep_running_) headless::EndRun();
}

// The callback holds a pointer to this scenario, which must stay in place during the run. It
// ignores the frame number passed in and counts its own calls from 1.
std::function<void(long frame)> Scenario::OnFrame() {
  return [this](long) {
    ++frame_;
    // The next frame works with the clock as it reads now.
    clock_[frame_ + 1] = NowMs();
    // Watches see every frame, also the one whose steps end the run.
    for (auto& [name, watch] : watches_) watch(frame_);
    RunDue(frame_);
  };
}

long Scenario::FrameOf(const std::string& name) const {
  auto it = marks_.find(name);
  // 0 cannot be mistaken for a real mark, as frame_ is at least 1 in every callback.
  return it == marks_.end() ? 0 : it->second;
}

std::int64_t Scenario::TimeSeenBy(long frame) const {
  auto it = clock_.find(frame);
  return it == clock_.end() ? -1 : it->second;
}

void Scenario::ExpectFinished() const {
  std::size_t left = next_;
  // A run that returned while waiting for no further frame did what it should.
  if (left < steps_.size() && steps_[left].kind == Step::kNoFurtherFrame) ++left;
  if (left < steps_.size()) {
    ADD_FAILURE() << "the run ended before the step: " << steps_[left].what;
  }
}

}  // namespace steps
