// title_fixture.h - a headless run of the real start-up, then helpers to
// drive the title screen's menus and watch what they play and spawn.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/harness.h"

namespace title_test {

// Frames between two scripted taps: more than the menus' repeat gates.
constexpr long kTapGap = 10;

// Where a started sound went: an effect slot (0..4), the music channel, or
// nowhere the game keeps.
constexpr int kMusicSlot = -2;
constexpr int kNoSlot = -1;

// One sound started during a run: the frame it started in, the channel it
// went to, the volume it started at and the volume preference for its kind
// at the end of that frame.
struct StartedSound {
  long frame;
  Sound sound;
  int slot;
  float volume;
  float preference;
};

class TitleTest : public harness::HeadlessTest {
 protected:
  void SetUp() override;
  // Runs before start-up, so a test can add files start-up reads.
  virtual void BeforeStartUp() {}

  // The first frame (counted from the start of TitleScreen) in which the
  // main menu reads keys, for the logo now loaded.
  long MenuFrame() const;

  // Runs TitleScreen with the script; records every started sound.
  harness::RunOutcome RunTitle(const harness::KeyScript& script,
                               const std::function<void(long frame)>& on_frame = nullptr,
                               long max_frames = 1200);

  // Taps the keys one after another, kTapGap frames apart, from the menu's
  // first frame on or from the frame after `first`; returns the frame in
  // which the last tap is handled.
  long TapFromMenu(harness::KeyScript& script, const std::vector<int>& keys, long first = 0) const;

  // The sounds the last run started; one that starts in the frame the run
  // returns in is listed with the frame number one past the last frame.
  int Started(Sound s) const;          // how often s started in the last run
  int StartedAfter(long frame) const;  // sounds started after that frame
  // Every effect of the last run (all but the music) started on effect slot
  // 1 at the effect volume in force, and the music on the music channel.
  ::testing::AssertionResult MenuSoundsOnTheirChannels() const;

  std::vector<StartedSound> sounds_;
  // The title music start-up loaded from res, kept for the tests that need
  // the real one.
  Sound game_title_music_ = nullptr;
  // Flakes start-up left falling, before the fixture cleared them.
  std::size_t flakes_at_start_ = 0;
};

// y of the particles spawned in the frame just drawn (life still at its
// start value), or -1 when none were.
int FreshBurstY(float life = 100.0f);
// x of the same, or -1 when none were.
int FreshBurstX(float life = 100.0f);
// Number of particles spawned in the frame just drawn.
int FreshBurstCount(float life = 100.0f);

// A picture made in memory, loaded through the platform.
Image MakeImage(int w, int h, const std::function<std::uint32_t(int x, int y)>& argb);
Image MakeStrip(int cell_w, int cell_h, const std::vector<std::uint32_t>& cell_colours);

}  // namespace title_test
