// clock.cpp - milliseconds, sleeping, periodic timers and the frame schedule,
// on the backend's clock (SDL's, or the headless backend's virtual one that
// moves only where the real one would sleep, by the same amounts).
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

std::int64_t NowMs() { return g_backend->clock.now_ms(); }

void SleepMs(int ms) {
  if (ms > 0) g_backend->clock.sleep_ms(ms);
}

// 1000 / 60 ms per frame: 16 ms plus 40/60 of a millisecond carried over,
// which makes the steps 16, 17, 17, 16, 17, 17, ...
void PaceFrame() {
  std::int64_t now = NowMs();
  if (!g_platform.schedule_running) {
    g_platform.schedule_running = true;
    g_platform.schedule_due = now;
    g_platform.schedule_rem = 0;
  }
  g_platform.schedule_rem += 40;
  int step = 16;
  if (g_platform.schedule_rem >= 60) {
    g_platform.schedule_rem -= 60;
    step = 17;
  }
  g_platform.schedule_due += step;
  if (now < g_platform.schedule_due) {
    SleepMs(static_cast<int>(g_platform.schedule_due - now));
  } else {
    // Late: start a fresh schedule from now rather than rushing to catch up.
    g_platform.schedule_due = now;
    g_platform.schedule_rem = 0;
  }
}

Timer CreateTimer(int hertz) {
  if (hertz <= 0) return nullptr;
  auto* t = new TimerData;
  t->hertz = hertz;
  t->start_ms = NowMs();
  return t;
}

// Sleeps to the next tick. A timer that fell behind (a long load, a dragged
// window) skips the ticks it missed instead of returning at once many times.
void WaitTimer(Timer t) {
  if (!t) return;
  t->ticks++;
  std::int64_t due = t->start_ms + t->ticks * 1000 / t->hertz;
  std::int64_t now = NowMs();
  if (now < due) {
    SleepMs(static_cast<int>(due - now));
    return;
  }
  t->ticks = (now - t->start_ms) * t->hertz / 1000;
  while (t->start_ms + (t->ticks + 1) * 1000 / t->hertz <= now) t->ticks++;
}

void FreeTimer(Timer t) { delete t; }
