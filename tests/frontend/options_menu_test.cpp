// options_menu_test.cpp - the options menu: volume steps and their float
// drift, the snow rebuild, window or full screen, language, and the
// preferences written on leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/language.h"
#include "app/prefs.h"
#include "app/resources.h"
#include "app/sound_playback.h"
#include "frontend/option_rows.h"
#include "objects/particles.h"
#include "platform/platform.h"
#include "support/prefs_file.h"
#include "text/snowfall.h"
#include "title_fixture.h"

namespace {

using title_test::FreshBurstY;
using title_test::kTapGap;
using title_test::TitleTest;

// Main menu down to Options, accept: the options open on row 1.
// The options menu draws its sparkles after the keys have spawned them, so
// a new one has already lost one step of life by the end of its frame.
constexpr float kDrawnOnce = 99.0f;

const std::vector<int> kOpenOptions = {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_SPACE};

class OptionsTest : public TitleTest {
 protected:
  // Opens the options, moves down to `row`, then taps `keys`; returns the
  // frames in which each of those keys was handled.
  std::vector<long> Script(harness::KeyScript& script, int row, const std::vector<int>& keys) {
    std::vector<int> all = kOpenOptions;
    for (int r = 1; r < row; ++r) all.push_back(KEY_DOWN);
    long f = TapFromMenu(script, all);
    std::vector<long> frames;
    for (int key : keys) {
      f = TapFromMenu(script, {key}, f + kTapGap - 1);
      frames.push_back(f);
    }
    return frames;
  }
};

TEST_F(OptionsTest, VolumeStepsDriftBelowZeroOnceThenStopAtZero) {
  struct Row {
    int row;
    float* volume;
  };
  for (const Row& r : {Row{1, &MusicVolume}, Row{2, &SfxVolume}}) {
    SCOPED_TRACE(r.row);
    MusicVolume = 0.5f;
    SfxVolume = 0.5f;
    harness::KeyScript script;
    std::vector<long> steps = Script(script, r.row, std::vector<int>(8, KEY_LEFT));
    std::map<long, float> value, channel;
    std::map<long, int> bursts;
    RunTitle(
        script,
        [&](long f) {
          value[f] = *r.volume;
          channel[f] = headless::ChannelVolume(MusicChannel);
          bursts[f] = title_test::FreshBurstCount(kDrawnOnce);
        },
        steps.back() + 3);

    auto clicked = [&](long f) {
      for (const auto& s : sounds_) {
        if (s.frame == f && s.sound == ClickSound) return true;
      }
      return false;
    };
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(value[steps[i]], 0.4f - 0.1f * i, 1e-6) << "step " << i + 1;
      EXPECT_TRUE(clicked(steps[i])) << "step " << i + 1;
    }
    // The fifth step leaves a tiny positive rest, so the sixth still counts
    // as a step down and takes the value to about -0.1; the seventh sets 0,
    // and from 0 an eighth does nothing.
    EXPECT_GT(value[steps[4]], 0.0f);
    EXPECT_LT(value[steps[4]], 1e-7f);
    EXPECT_TRUE(clicked(steps[4]));
    EXPECT_EQ(bursts[steps[4]], 2);
    EXPECT_NEAR(value[steps[5]], -0.1f, 1e-6);
    EXPECT_TRUE(clicked(steps[5]));
    for (int i : {6, 7}) {
      EXPECT_EQ(value[steps[i]], 0.0f) << "step " << i + 1;
      EXPECT_FALSE(clicked(steps[i])) << "step " << i + 1;
      EXPECT_EQ(bursts[steps[i]], 0) << "step " << i + 1;
    }
    // Each click answering an effect-volume step starts at the new volume.
    EXPECT_TRUE(MenuSoundsOnTheirChannels());
    if (r.row == 1) {
      // The running music follows every step; below 0 it is silent.
      EXPECT_NEAR(channel[steps[0]], 0.4f, 1e-6);
      EXPECT_NEAR(channel[steps[4]], 0.0f, 1e-6);
      EXPECT_EQ(channel[steps[5]], 0.0f);
    } else {
      EXPECT_EQ(channel[steps[0]], 0.5f);
    }
  }
}

TEST_F(OptionsTest, VolumeRisesByTenthsToJustAboveOneAndStops) {
  struct Case {
    const char* name;
    int row;
    float start;
    int presses;
    std::vector<int> levels;  // green dashes after each press that changes the value
  };
  const Case cases[] = {
      {"music from 0.5", 1, 0.5f, 6, {6, 7, 8, 9, 10}},
      {"effects from 0.5", 2, 0.5f, 6, {6, 7, 8, 9, 10}},
      {"music at exactly 1", 1, 1.0f, 1, {}},
      {"music from 0.75 counts whole tenths", 1, 0.75f, 1, {8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MusicVolume = 0.5f;
    SfxVolume = 0.5f;
    float* volume = c.row == 1 ? &MusicVolume : &SfxVolume;
    *volume = c.start;
    harness::KeyScript script;
    std::vector<long> steps = Script(script, c.row, std::vector<int>(c.presses, KEY_RIGHT));
    std::map<long, float> value, channel;
    std::map<long, int> burst_x;
    RunTitle(
        script,
        [&](long f) {
          value[f] = *volume;
          channel[f] = headless::ChannelVolume(MusicChannel);
          burst_x[f] = title_test::FreshBurstX(kDrawnOnce);
        },
        steps.back() + 3);

    float expected = c.start;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE(i + 1);
      long f = steps[i];
      if (i < c.levels.size()) {
        expected += 0.1f;  // the menu's own single-precision step
        // The sparkles sit at the end of the bar, 15 pixels a dash.
        EXPECT_NEAR(burst_x[f], 542 + 15 * c.levels[i], 2);
      } else {
        EXPECT_EQ(burst_x[f], -1);
      }
      EXPECT_EQ(value[f], expected);
      if (c.row == 1) {
        EXPECT_EQ(channel[f], std::min(expected, 1.0f));
      }
    }
    // Four moves to reach Options, the rows down, one click a step.
    EXPECT_EQ(Started(ClickSound), 4 + (c.row - 1) + static_cast<int>(c.levels.size()));
    EXPECT_TRUE(MenuSoundsOnTheirChannels());
  }
}

TEST_F(OptionsTest, SnowAmountRebuildsTheFlakesWithinItsRange) {
  struct Case {
    int before;
    int key;
    int after;
    bool clicks;
  };
  for (const Case& c : {Case{120, KEY_RIGHT, 150, true}, Case{120, KEY_LEFT, 90, true},
                        Case{300, KEY_RIGHT, 300, false}, Case{0, KEY_LEFT, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.before << " " << c.key);
    SnowAmount = c.before;
    ClearFlakes();
    SpawnFlakes(SnowAmount, 2);
    harness::KeyScript script;
    long step = Script(script, 3, {c.key})[0];
    std::size_t flakes_before = 0, flakes_after = 0;
    float first_y_before = 0, first_y_after = 0;
    RunTitle(
        script,
        [&](long f) {
          if (f == step - 1 || f == step) {
            std::size_t n = FlakeList.size();
            float y = n ? FlakeList.front().y : 0.0f;
            (f == step ? flakes_after : flakes_before) = n;
            (f == step ? first_y_after : first_y_before) = y;
          }
        },
        step + 2);

    EXPECT_EQ(SnowAmount, c.after);
    EXPECT_EQ(flakes_before, static_cast<std::size_t>(c.before));
    EXPECT_EQ(flakes_after, static_cast<std::size_t>(c.after));
    EXPECT_EQ(sounds_.back().frame == step, c.clicks);
    // A new set of flakes starts at new places; an unchanged set drifts on.
    if (c.clicks) {
      EXPECT_GT(std::abs(first_y_after - first_y_before), 0.6f);
    } else if (c.after > 0) {
      EXPECT_LE(std::abs(first_y_after - first_y_before), 0.5f);
    }
  }
}

TEST_F(OptionsTest, ScreenModeSwitchesBothWaysAndEverythingStillDraws) {
  harness::KeyScript script;
  std::vector<long> steps = Script(script, 4, {KEY_LEFT, KEY_RIGHT});
  std::map<long, int> mode;
  std::map<long, bool> window_full;
  std::vector<std::uint32_t> before, after_full, after_window;
  auto grab = [](std::vector<std::uint32_t>& out) {
    // Background, logo and corner text: above the menu and its sparkles.
    for (int y = 0; y < 250; y += 2) {
      for (int x = 0; x < 1024; x += 2) out.push_back(headless::FramePixel(x, y));
    }
  };
  RunTitle(
      script,
      [&](long f) {
        mode[f] = ScreenMode;
        window_full[f] = headless::WindowIsFullScreen();
        if (f == steps[0] - 1) grab(before);
        if (f == steps[0]) grab(after_full);
        if (f == steps[1]) grab(after_window);
      },
      steps.back() + 2);

  EXPECT_EQ(mode[steps[0]], 1);
  EXPECT_EQ(mode[steps[1]], 0);
  // The window itself follows the setting at once.
  EXPECT_FALSE(window_full[steps[0] - 1]);
  EXPECT_TRUE(window_full[steps[0]]);
  EXPECT_FALSE(window_full[steps[1]]);
  EXPECT_EQ(Started(ClickSound), 4 + 3 + 2);
  EXPECT_TRUE(MenuSoundsOnTheirChannels());
  int lit = 0;
  for (std::uint32_t p : before) lit += (p & 0xFFFFFF) != 0 ? 1 : 0;
  ASSERT_GT(lit, 100) << "nothing was drawn to compare";
  EXPECT_EQ(after_full, before);
  EXPECT_EQ(after_window, before);
}

class OptionsLanguageTest : public OptionsTest {
 protected:
  void BeforeStartUp() override {
    MakeFolderReal("res/loc");
    std::string text = "50\n";
    for (int i = 1; i <= 50; ++i) text += "zz-" + std::to_string(i) + "\n";
    harness::WriteFile("res\\loc\\Zzlang.txt", text);
  }
};

TEST_F(OptionsLanguageTest, LanguageRowWalksTheListAndReloadsTheTexts) {
  ASSERT_GE(LanguageCount, 2);
  ASSERT_EQ(LanguageList[LanguageCount], "Zzlang");
  ASSERT_EQ(LanguageIndex, 1);
  const std::string first_label = TextTable[40];
  harness::KeyScript script;
  // Left on the first language, then Right along the whole list and one
  // more, then Left once.
  std::vector<int> keys = {KEY_LEFT};
  keys.insert(keys.end(), static_cast<std::size_t>(LanguageCount), KEY_RIGHT);
  keys.push_back(KEY_LEFT);
  std::vector<long> steps = Script(script, 5, keys);
  const int last = LanguageCount;
  std::map<long, int> index;
  std::map<long, std::string> label;
  RunTitle(
      script,
      [&](long f) {
        index[f] = LanguageIndex;
        label[f] = MenuLabels[7];
      },
      steps.back() + 2);

  // Left on the first language does nothing and keeps its texts.
  EXPECT_EQ(index[steps[0]], 1);
  EXPECT_EQ(label[steps[0]], first_label);
  long at_last = steps[static_cast<std::size_t>(last - 1)];
  EXPECT_EQ(index[at_last], last);
  EXPECT_EQ(label[at_last], "zz-40");
  // Right at the end of the list does nothing; Left goes back one.
  EXPECT_EQ(index[steps[static_cast<std::size_t>(last)]], last);
  EXPECT_EQ(index[steps.back()], last - 1);
  EXPECT_NE(label[steps.back()], "zz-40");
  EXPECT_NE(first_label, "zz-40");
  EXPECT_EQ(Started(ClickSound), 4 + 4 + (last - 1) + 1);
}

TEST_F(OptionsTest, LeavingWritesTheFourteenPreferenceBytes) {
  struct Case {
    const char* name;
    int down_to_row;
    int key;
  };
  for (const Case& c :
       {Case{"Escape", 1, KEY_ESCAPE}, Case{"Enter on Back", frontend::kOptionsBackRow, KEY_ENTER},
        Case{"Space on Back", frontend::kOptionsBackRow, KEY_SPACE}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("bin/prefs.dat");
    MusicVolume = 0.5f;
    harness::KeyScript script;
    // Raise the music one step and try Enter on row 1 first, which must
    // neither leave nor write.
    std::vector<long> steps = Script(script, 1, {KEY_RIGHT, KEY_ENTER});
    std::vector<int> tail;
    for (int r = 1; r < c.down_to_row; ++r) tail.push_back(KEY_DOWN);
    tail.push_back(c.key);
    long left = TapFromMenu(script, tail, steps.back() + kTapGap - 1);
    bool written_early = true;
    int down_sparkle = -1;
    TapFromMenu(script, {KEY_DOWN}, left + kTapGap - 1);
    RunTitle(
        script,
        [&](long f) {
          if (f == left - 1) written_early = std::filesystem::exists("bin/prefs.dat");
          if (f == left + kTapGap) down_sparkle = FreshBurstY();
        },
        left + kTapGap + 2);

    EXPECT_FALSE(written_early);
    std::vector<std::uint8_t> bytes = harness::ReadFileBytes("bin\\prefs.dat");
    // The music one float step up from 0.5, everything else at its default.
    EXPECT_EQ(bytes, harness::PrefsBytes(0.5f + 0.1f, 0.5f, 120, 0, 1));
    // Back on the main menu with Options selected: Down goes to item 5.
    EXPECT_EQ(down_sparkle, 520);
    Sound leave_sound = c.key == KEY_ESCAPE ? CancelSound : AcceptSound;
    EXPECT_EQ(Started(leave_sound), c.key == KEY_ESCAPE ? 1 : 2);
    EXPECT_TRUE(MenuSoundsOnTheirChannels());
  }
}

// Each row shows its own hint under the menu, and the Back row none: the
// band the hints are drawn in differs from row to row. Right of the
// sparkles, which fly at x 362.
TEST_F(OptionsTest, EachRowShowsItsOwnHint) {
  harness::KeyScript script;
  std::vector<int> keys(static_cast<std::size_t>(frontend::kOptionRowCount - 1), KEY_DOWN);
  std::vector<long> at = Script(script, 1, keys);
  at.insert(at.begin(), at.front() - kTapGap);  // row 1, just opened
  std::map<long, std::vector<std::uint32_t>> band;
  RunTitle(
      script,
      [&](long f) {
        if (band.count(f) == 0 && std::find(at.begin(), at.end(), f) == at.end()) return;
        for (int y = 566; y < 604; ++y) {
          for (int x = 600; x < 1000; ++x) band[f].push_back(headless::FramePixel(x, y));
        }
      },
      at.back() + 2);
  ASSERT_EQ(band.size(), static_cast<std::size_t>(frontend::kOptionRowCount));
  for (int row = 2; row <= frontend::kOptionRowCount; ++row) {
    for (int other = 1; other < row; ++other) {
      EXPECT_NE(band[at[static_cast<std::size_t>(row - 1)]],
                band[at[static_cast<std::size_t>(other - 1)]])
          << "rows " << other << " and " << row << " show the same hint";
    }
  }
}

TEST_F(OptionsTest, HeldDownRepeatsFasterThanHeldUp) {
  struct Case {
    const char* name;
    int from_row;
    std::vector<int> held;
    int gate_ms;
    long first_move;  // frames after the keys go down
  };
  const Case cases[] = {
      {"Down", 1, {KEY_DOWN}, 85, 1},
      {"Up", frontend::kOptionsBackRow, {KEY_UP}, 100, 1},
      // On the first row Up cannot move, but it still takes the gap, so
      // Down waits one gap before its first move.
      {"Up and Down on the first row", 1, {KEY_UP, KEY_DOWN}, 85, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness::KeyScript script;
    std::vector<int> open = kOpenOptions;
    for (int r = 1; r < c.from_row; ++r) open.push_back(KEY_DOWN);
    long opened = TapFromMenu(script, open);
    const long pressed = opened + kTapGap;
    for (int key : c.held) script.Press(key, pressed);
    std::map<long, std::int64_t> now;
    std::vector<long> moves;
    std::vector<int> sparkle_y;
    RunTitle(
        script,
        [&](long f) {
          now[f] = headless::VirtualNowMs();
          int y = FreshBurstY(kDrawnOnce);
          if (f > pressed && y >= 0) {
            moves.push_back(f);
            sparkle_y.push_back(y);
          }
        },
        pressed + 60);
    for (int key : c.held) headless::ReleaseKey(key);

    // Five moves reach the other end; the selection does not wrap.
    ASSERT_EQ(moves.size(), static_cast<std::size_t>(frontend::kOptionRowCount - 1));
    EXPECT_EQ(moves[0], pressed + c.first_move);
    const int step = c.from_row == 1 ? 1 : -1;
    for (std::size_t i = 0; i < moves.size(); ++i) {
      // The sparkles start under the row just selected and have moved one
      // step of at most a pixel.
      int row = c.from_row + step * static_cast<int>(i + 1);
      EXPECT_NEAR(sparkle_y[i], frontend::OptionRowAt(row).y + 8, 2) << "move " << i + 1;
    }
    for (std::size_t i = 1; i < moves.size(); ++i) {
      EXPECT_GT(now[moves[i]] - now[moves[i - 1]], c.gate_ms);
      EXPECT_LE(now[moves[i] - 1] - now[moves[i - 1]], c.gate_ms);
    }
    EXPECT_TRUE(MenuSoundsOnTheirChannels());
  }
}

}  // namespace
