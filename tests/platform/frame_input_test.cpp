// frame_input_test.cpp - frame pacing on the virtual clock, timers, key and
// controller input, and the desktop events.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/platform_state.h"
#include "support/harness.h"

namespace {

// Drives the platform layer with a clock and devices the tests control: input goes in through
// headless calls or HandleEvent, PresentFrame moves on to the next frame, and the key queries are
// compared with exact numbers. KeyPressed and TakeFocusLost empty their counts when read, so the
// order of the checks matters. The later tests put a whole loop inside RunScreen or RunToEnd and
// judge the outcome it reports.
class FrameTest : public harness::HeadlessTest {};

// Gives the virtual milliseconds each call of frame took, its own work and the sleep together.
std::vector<std::int64_t> Steps(int frames, const std::function<void()>& frame) {
  std::vector<std::int64_t> steps;
  for (int i = 0; i < frames; ++i) {
    std::int64_t before = NowMs();
    frame();
    steps.push_back(NowMs() - before);
  }
  return steps;
}

TEST_F(FrameTest, PresentSleepsToASixtyHertzScheduleAndRestartsWhenLate) {
  using V = std::vector<std::int64_t>;
  // Sixty hertz is 16.67 ms a frame, and the deadlines are rounded down from the start: 16, 33,
  // 50, 66, 83, 100. The differences are the steps expected here, so six frames take exactly 100
  // ms and no rounding error builds up.
  EXPECT_EQ(Steps(6, [] { PresentFrame(); }), (V{16, 17, 17, 16, 17, 17}));
  // Work that takes 5 ms leaves the rest of the step to sleep.
  EXPECT_EQ(Steps(3,
                  [] {
                    headless::AdvanceMs(5);
                    PresentFrame();
                  }),
            (V{16, 17, 17}));
  // A late frame does not sleep and the schedule starts again from it.
  headless::AdvanceMs(100);
  EXPECT_EQ(Steps(4, [] { PresentFrame(); }), (V{0, 16, 17, 17}));
  // 6 + 3 + 4 frames from the three runs above; the late one counts too.
  EXPECT_EQ(headless::FrameCount(), 13);
}

TEST_F(FrameTest, ScreenLoopOfTimerAndPresentRunsAtSixtyFrames) {
  Timer t = CreateTimer(60);
  std::int64_t start = NowMs();
  for (int i = 0; i < 60; ++i) {
    // Both calls wait for a sixtieth of a second, but the waits must overlap. If they added up,
    // the 60 rounds would take about 2000 ms instead of 1000.
    WaitTimer(t);
    PresentFrame();
    ClearScreen();
  }
  EXPECT_NEAR(NowMs() - start, 1000, 17);
  // A timer that fell behind does not rush: one immediate return, then ticks again.
  headless::AdvanceMs(500);
  std::int64_t late = NowMs();
  WaitTimer(t);
  EXPECT_EQ(NowMs(), late);
  WaitTimer(t);
  EXPECT_GT(NowMs(), late);
  EXPECT_LE(NowMs() - late, 17);
  FreeTimer(t);
}

TEST_F(FrameTest, SleepMovesTheVirtualClockExactly) {
  std::int64_t t0 = NowMs();
  SleepMs(1500);
  // A negative sleep must not turn the clock back, or the total would be 1495.
  SleepMs(-5);
  EXPECT_EQ(NowMs() - t0, 1500);
}

TEST_F(FrameTest, PressesAreCountedOnceAndATapBetweenFramesStillReadsAsHeld) {
  headless::PressKey(KEY_RIGHT);
  headless::ReleaseKey(KEY_RIGHT);
  headless::PressKey(KEY_RIGHT);
  // Two downs with an up between them are two presses. Reading the count resets it, which is why
  // the same query gives 0 on the next line.
  EXPECT_EQ(KeyPressed(KEY_RIGHT), 2);
  EXPECT_EQ(KeyPressed(KEY_RIGHT), 0);
  EXPECT_EQ(KeyHeld(KEY_RIGHT), 1);
  headless::ReleaseKey(KEY_RIGHT);
  PresentFrame();
  EXPECT_EQ(KeyHeld(KEY_RIGHT), 0);

  // Down and up between two frames: held during the next frame only.
  headless::PressKey(KEY_SPACE);
  headless::ReleaseKey(KEY_SPACE);
  PresentFrame();
  EXPECT_EQ(KeyHeld(KEY_SPACE), 1);
  PresentFrame();
  EXPECT_EQ(KeyHeld(KEY_SPACE), 0);
  // Two frames have passed since the tap: a press stays counted until it is read, while the held
  // state has already ended.
  EXPECT_EQ(KeyPressed(KEY_SPACE), 1);

  // The system's key repeat is no press.
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.keysym.sym = SDLK_LEFT;
  HandleEvent(repeat);
  // The event started zeroed, so the call before this one was a genuine first press; from here on
  // it carries the repeat flag.
  repeat.key.repeat = 1;
  HandleEvent(repeat);
  HandleEvent(repeat);
  EXPECT_EQ(KeyPressed(KEY_LEFT), 1);
  // Nor after ClearInput forgot the key that is still down: a key held into
  // a new screen does not act there at the repeat rate.
  ClearInput();
  HandleEvent(repeat);
  EXPECT_EQ(KeyPressed(KEY_LEFT), 0);
  EXPECT_EQ(KeyHeld(KEY_LEFT), 0);

  // Nothing has read this press yet, so ClearInput must drop the waiting count as well as the held
  // state.
  headless::PressKey(KEY_UP);
  ClearInput();
  EXPECT_EQ(KeyHeld(KEY_UP), 0);
  EXPECT_EQ(KeyPressed(KEY_UP), 0);
  // Codes that no press has used, even a negative one, read as 0.
  EXPECT_EQ(KeyPressed(1000), 0);
  EXPECT_EQ(KeyHeld(-1), 0);
}

TEST_F(FrameTest, SdlKeysMapToTheGameCodes) {
  struct Case {
    SDL_Keycode sym;
    int key;
  } cases[] = {{SDLK_RETURN, KEY_ENTER}, {SDLK_KP_ENTER, KEY_ENTER}, {SDLK_ESCAPE, KEY_ESCAPE},
               {SDLK_SPACE, KEY_SPACE},  {SDLK_LEFT, KEY_LEFT},      {SDLK_UP, KEY_UP},
               {SDLK_RIGHT, KEY_RIGHT},  {SDLK_DOWN, KEY_DOWN},      {SDLK_r, KEY_R}};
  // KEY_ENTER comes up twice, so each round must leave nothing behind: KeyPressed takes the count
  // and PresentFrame ends the tap. Otherwise the keypad case would read 2 presses.
  for (const Case& c : cases) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = c.sym;
    HandleEvent(ev);
    EXPECT_EQ(KeyPressed(c.key), 1) << c.key;
    ev.type = SDL_KEYUP;
    HandleEvent(ev);
    EXPECT_EQ(KeyHeld(c.key), 1) << c.key;  // tapped this frame
    PresentFrame();
    EXPECT_EQ(KeyHeld(c.key), 0) << c.key;
  }
}

TEST_F(FrameTest, ControllerActsAsTheKeyboard) {
  struct Case {
    int button, key;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KEY_LEFT},   {SDL_CONTROLLER_BUTTON_DPAD_UP, KEY_UP},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KEY_RIGHT}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KEY_DOWN},
      {SDL_CONTROLLER_BUTTON_A, KEY_SPACE},          {SDL_CONTROLLER_BUTTON_B, KEY_ESCAPE},
      {SDL_CONTROLLER_BUTTON_START, KEY_ENTER},      {SDL_CONTROLLER_BUTTON_Y, KEY_R}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    headless::ControllerButton(c.button, true);
    EXPECT_EQ(KeyPressed(c.key), 1);
    EXPECT_EQ(KeyHeld(c.key), 1);
    headless::ControllerButton(c.button, false);
    PresentFrame();
    EXPECT_EQ(KeyHeld(c.key), 0);
  }
  // Keyboard and pad holding the same key: letting go of one keeps it held.
  headless::PressKey(KEY_SPACE);
  // The pad's button counts as a press of its own although the keyboard already holds the key,
  // hence 2 below.
  headless::ControllerButton(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(KeyPressed(KEY_SPACE), 2);
  headless::ControllerButton(SDL_CONTROLLER_BUTTON_A, false);
  PresentFrame();
  EXPECT_EQ(KeyHeld(KEY_SPACE), 1);
}

TEST_F(FrameTest, StickHasADeadZoneAndHysteresis) {
  struct Step {
    int axis, value, held_key;  // held_key 0: no direction held on that axis
    int presses;                // new presses of held_key (or of the key just let go)
  } steps[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 6000, 0, 0},           // inside the dead zone
      {SDL_CONTROLLER_AXIS_LEFTX, 20000, KEY_RIGHT, 1},  // pushed
      {SDL_CONTROLLER_AXIS_LEFTX, 12000, KEY_RIGHT, 0},  // eased back, still pushed
      {SDL_CONTROLLER_AXIS_LEFTX, 20000, KEY_RIGHT, 0},  // no second press
      {SDL_CONTROLLER_AXIS_LEFTX, 4000, 0, 0},           // let go
      {SDL_CONTROLLER_AXIS_LEFTX, -32768, KEY_LEFT, 1},
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, KEY_RIGHT, 1},  // straight across
      {SDL_CONTROLLER_AXIS_LEFTY, -20000, KEY_UP, 1},
      {SDL_CONTROLLER_AXIS_LEFTY, 25000, KEY_DOWN, 1},
  };
  // The steps run in order on one stick and build on each other: 12000 holds KEY_RIGHT only
  // because 20000 came before it. The full left value, -32768, has no positive counterpart in 16
  // bits.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.value);
    headless::ControllerAxis(s.axis, s.value);
    // Two frames, so that KeyHeld shows where the stick rests and not the one-frame hold a fresh
    // press leaves.
    PresentFrame();
    PresentFrame();
    bool x_axis = s.axis == SDL_CONTROLLER_AXIS_LEFTX;
    // Negative values are left and up, as SDL's vertical axis grows downwards.
    int neg = x_axis ? KEY_LEFT : KEY_UP, pos = x_axis ? KEY_RIGHT : KEY_DOWN;
    EXPECT_EQ(KeyHeld(neg), s.held_key == neg ? 1 : 0);
    EXPECT_EQ(KeyHeld(pos), s.held_key == pos ? 1 : 0);
    // With held_key 0 only the two held checks apply. Otherwise reading the count also clears it
    // for the next step.
    if (s.held_key) {
      EXPECT_EQ(KeyPressed(s.held_key), s.presses);
    }
  }
  // Unplugging lets go of everything the pad held.
  headless::ControllerRemoved();
  PresentFrame();
  EXPECT_EQ(KeyHeld(KEY_DOWN), 0);
}

// At namespace scope because the handlers below capture nothing; the test zeroes both before it
// starts.
int g_quits = 0;
int g_toggles = 0;

TEST_F(FrameTest, DesktopEventsReachTheirHandlersWithinAFrame) {
  g_quits = g_toggles = 0;
  // The early request must not be saved up either: after the second one g_quits is 1, not 2.
  headless::RequestQuit();  // no handler yet: ignored
  PresentFrame();
  SetQuitHandler([] { g_quits++; });
  SetFullscreenToggleHandler([] { g_toggles++; });
  headless::RequestQuit();
  PresentFrame();
  EXPECT_EQ(g_quits, 1);
  headless::PressFullscreenToggle();
  // Called only to have the waiting events handled, so its result is dropped. The toggle arrives
  // without a PresentFrame.
  KeyHeld(KEY_ENTER);
  EXPECT_EQ(g_toggles, 1);
  EXPECT_EQ(KeyPressed(KEY_ENTER), 0);  // Alt+Enter is not an Enter press
  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  HandleEvent(f11);
  EXPECT_EQ(g_toggles, 2);
  headless::LoseFocus();
  headless::LoseFocus();
  // Losses add up until they are taken, and taking them resets the count.
  EXPECT_EQ(TakeFocusLost(), 2);
  EXPECT_EQ(TakeFocusLost(), 0);
}

TEST_F(FrameTest, QuitHandlerEndsARunFromInsideAScreen) {
  SetQuitHandler([] { ExitProgram(3); });
  harness::RunOptions options;
  options.on_frame = [](long frame) {
    if (frame == 5) headless::RequestQuit();
  };
  harness::RunOutcome out = harness::RunScreen(
      [] {
        // Only ExitProgram, called by the quit handler during a PresentFrame, leaves this loop.
        // The return after it is never reached but gives the lambda its int result.
        for (;;) PresentFrame();
        return 0;
      },
      options);
  EXPECT_TRUE(out.ended);
  EXPECT_EQ(out.exit_code, 3);
  EXPECT_EQ(out.frames, 6);
}

TEST_F(FrameTest, HarnessScriptsKeysByFrameAndStopsRunawayRuns) {
  harness::KeyScript script;
  // The script must outlive both runs below, since the options hold only its address.
  script.Press(KEY_RIGHT, 10).Release(KEY_RIGHT, 40).Tap(KEY_SPACE, 50);
  std::vector<long> held, spaces;
  harness::RunOptions options;
  options.script = &script;
  options.max_frames = 100;
  harness::RunOutcome out = harness::RunScreen(
      [&] {
        // Round f starts after f - 1 frames, so what the script does at frame 10 is first seen in
        // round 11. The release at 40 shows in round 41, which leaves rounds 11 to 40, 30 in all,
        // and the tap at 50 shows in round 51.
        for (long f = 1;; ++f) {
          if (KeyHeld(KEY_RIGHT)) held.push_back(f);
          if (KeyPressed(KEY_SPACE)) spaces.push_back(f);
          // Returns after 59 frames, below the limit of 100, so this run ends by itself.
          if (f == 60) return 7;
          PresentFrame();
        }
      },
      options);
  EXPECT_TRUE(out.returned);
  EXPECT_EQ(out.result, 7);
  // Stops here if nothing was held, as front() and back() of an empty vector are undefined.
  ASSERT_FALSE(held.empty());
  EXPECT_EQ(held.front(), 11);
  EXPECT_EQ(held.back(), 40);
  EXPECT_EQ(held.size(), 30u);
  EXPECT_EQ(spaces, std::vector<long>{51});

  harness::RunOutcome runaway = harness::RunToEnd(
      [] {
        for (;;) PresentFrame();
      },
      options);
  EXPECT_TRUE(runaway.frame_limit);
  EXPECT_EQ(runaway.frames, 100);
}

TEST_F(FrameTest, ShowMessageAndExitAreRecordedNotFatal) {
  harness::RunOutcome out = harness::RunToEnd([] {
    // The text must land in Messages(), and ExitProgram must end the run and not the test process.
    ShowMessage("Font missing");
    ExitProgram(1);
  });
  EXPECT_TRUE(out.ended);
  EXPECT_EQ(out.exit_code, 1);
  EXPECT_EQ(headless::Messages(), std::vector<std::string>{"Font missing"});
}

// The picture takes the largest 4:3 size that fits and the rest is split evenly: 1920 x 1080 gives
// a width of 1080 * 4 / 3 = 1440 and bars of (1920 - 1440) / 2 = 240. A size with nothing to draw
// on gives all zeros.
TEST(Letterbox, KeepsFourByThreeCentredInAnyDrawable) {
  struct Case {
    int dw, dh, x, y, w, h;
  } cases[] = {{1024, 768, 0, 0, 1024, 768},
               {2048, 1536, 0, 0, 2048, 1536},
               {1920, 1080, 240, 0, 1440, 1080},
               {800, 600, 0, 0, 800, 600},
               {1024, 1000, 0, 116, 1024, 768},
               {1366, 768, 171, 0, 1024, 768},
               {0, 0, 0, 0, 0, 0},
               {-5, 100, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dw) + "x" + std::to_string(c.dh));
    // Left unset on purpose of the check: LetterboxRect has to write all four, even for a zero or
    // negative size.
    int x, y, w, h;
    LetterboxRect(c.dw, c.dh, x, y, w, h);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
}

TEST_F(FrameTest, PresentLetterboxesIntoTheDrawableSize) {
  // Set before PresentFrame, which fits the frame to the size it finds.
  headless::SetDrawableSize(1920, 1080);
  PresentFrame();
  int x, y, w, h;
  headless::LastPresentRect(x, y, w, h);
  EXPECT_EQ(x, 240);
  EXPECT_EQ(w, 1440);
  EXPECT_EQ(h, 1080);
}

}  // namespace
