// soak_test.cpp - the real game from start-up on, driven by seeded random
// key presses through every screen and every level, with one file of its
// data missing and others damaged.
//
// FROSTWICK_SOAK_FRAMES (default 20000) and FROSTWICK_SOAK_SEED choose the
// length and the seed; scripts/soak.sh runs it for 200,000 frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/startup.h"
#include "soak_driver.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atol(text) : fallback;
}

class SoakTest : public harness::HeadlessTest {};

TEST_F(SoakTest, EveryScreenAndLevelWithoutCrashOrGrowth) {
  const long frames = EnvNumber("FROSTWICK_SOAK_FRAMES", 20000);
  const auto seed = static_cast<std::uint64_t>(EnvNumber("FROSTWICK_SOAK_SEED", 20261218));

  // A missing effect, an instruction picture cut short and garbled, a preferences
  // file of five bytes.
  MakeFolderReal("res/sfx");
  MakeFolderReal("res/gfx");
  const fs::path res = StartDir() / "res";
  ASSERT_TRUE(fs::remove(res / "sfx" / "deploy.wav")) << "the effect to remove is not there";
  const fs::path back = res / "gfx" / "inst_005.png";
  ASSERT_TRUE(fs::exists(back)) << "the picture to damage is not there";
  std::vector<std::uint8_t> bytes = harness::ReadFileBytes(back.string());
  bytes.resize(bytes.size() / 3);
  for (std::size_t i = 60; i < bytes.size(); i += 97) bytes[i] ^= 0x5A;
  harness::WriteFile(back.string(), bytes);
  fs::create_directories(res / "bin");
  harness::WriteFile((res / "bin" / "prefs.dat").string(), std::string("\x01\x02\x03\x04\x05"));

  soak::Driver driver(seed, frames,
                      soak::ReadSolutions((fs::path(FROSTWICK_SOURCE_DIR) / "levels").string()));
  driver.SampleAt(frames / 10);
  driver.SampleAt(frames);

  harness::RunOptions options;
  options.on_frame = [&driver](long frame) { driver.OnFrame(frame); };
  options.max_frames = frames + 40000;
  harness::RunOutcome outcome = harness::RunToEnd([] { RunProgram(); }, options);

  std::string summary = driver.Summary();
  std::printf("soak: seed %llu, %ld frames\n%s", static_cast<unsigned long long>(seed),
              outcome.frames, summary.c_str());
  if (const char* report = std::getenv("FROSTWICK_SOAK_REPORT")) {
    std::ofstream(report) << "seed " << seed << ", " << outcome.frames << " frames\n" << summary;
  }

  EXPECT_TRUE(driver.quit_chosen()) << "the game left before the run chose to quit";
  EXPECT_TRUE(outcome.ended && !outcome.frame_limit)
      << "the game did not end through its quit item";
  EXPECT_GE(outcome.frames, frames);

  const soak::Coverage& c = driver.coverage();
  EXPECT_TRUE(c.instructions_last);
  EXPECT_TRUE(c.options_music);
  EXPECT_TRUE(c.options_snow);
  EXPECT_TRUE(c.screen_mode);
  EXPECT_TRUE(c.language);
  EXPECT_TRUE(c.paused);
  EXPECT_TRUE(c.restart_key);
  EXPECT_TRUE(c.restarted);
  EXPECT_TRUE(c.end_of_demo);
  for (int position = 1; position <= 5; ++position) {
    bool done = c.completed.count({1, position}) || c.completed.count({2, position});
    EXPECT_TRUE(done) << "level position " << position << " was never completed";
    if (frames >= 200000) {
      EXPECT_TRUE(c.completed.count({1, position}) && c.completed.count({2, position}))
          << "level position " << position << " was not completed in both sets";
    }
  }
  EXPECT_EQ(c.solutions_failed, 0) << "a kept level solution did not reach the exit";

  // Memory may settle early in the run; from a tenth of it on it must stay flat.
  ASSERT_EQ(driver.samples().size(), 2u);
  const soak::MemorySample& early = driver.samples()[0];
  const soak::MemorySample& late = driver.samples()[1];
  if (frames >= 200000) {
    EXPECT_LE(late.resident_kib, early.resident_kib * 105 / 100)
        << "resident memory grew by more than 5 %";
  }
}

}  // namespace
