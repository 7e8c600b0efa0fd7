// replay_frames_test.cpp - every shipped level's kept solution, played
// through the real play loop, must reach the exit at the same update and
// show the same pictures there and as the board starts to fall apart, as
// recorded in golden/replays.txt. Any change to the rules' timing, the frames the
// player shows, the order of objects or particles shows up here.
// FROSTWICK_UPDATE_GOLDEN=1 rewrites the record (after a deliberate change
// of art or levels); the pictures are kept beside the build (replay_frames/).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/language.h"
#include "app/startup.h"
#include "game/level_data.h"
#include "game/play_state.h"
#include "level_session.h"

namespace {

// Updates after the exit at which the second picture is taken: the door
// has opened, the board is breaking up.
constexpr long kCelebrationUpdates = 40;

const char kRecord[] = "tests/levels/golden/replays.txt";

std::uint64_t Fnv1a(const std::vector<std::uint32_t>& pixels) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint32_t p : pixels) {
    for (int shift = 0; shift < 32; shift += 8) {
      h = (h ^ ((p >> shift) & 255u)) * 1099511628211ull;
    }
  }
  return h;
}

struct Recorded {
  long exit_update = 0;
  std::uint64_t at_exit = 0;
  std::uint64_t later = 0;
};

// "name exit-update picture-hash picture-hash" per line.
std::map<std::string, Recorded> ReadRecord() {
  std::map<std::string, Recorded> out;
  std::istringstream in(ReadSourceFile(kRecord));
  std::string name, at_exit, later;
  Recorded r;
  while (in >> name >> r.exit_update >> at_exit >> later) {
    r.at_exit = std::strtoull(at_exit.c_str(), nullptr, 16);
    r.later = std::strtoull(later.c_str(), nullptr, 16);
    out[name] = r;
  }
  return out;
}

// The frame just shown, beside the build, for a look at what changed.
std::string SavePicture(const std::string& name) {
  const std::filesystem::path folder =
      std::filesystem::path(FROSTWICK_BINARY_DIR) / "replay_frames";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / (name + ".png")).string();
  headless::SaveFrame(path);
  return path;
}

}  // namespace

// With every picture, font and sound that start-up loads, so the board,
// the player, the blocks and the captions are all in the pictures.
class ReplayFrames : public LevelSession {
 protected:
  void SetUp() override {
    LevelSession::SetUp();
    SetColourKey(255, 0, 255);
    LoadResources();
    LoadLanguage("English");
  }
};

TEST_F(ReplayFrames, EveryLevelEndsOnTheRecordedUpdateAndPicture) {
  const bool update = std::getenv("FROSTWICK_UPDATE_GOLDEN") != nullptr &&
                      std::string(std::getenv("FROSTWICK_UPDATE_GOLDEN")) == "1";
  const std::map<std::string, Recorded> record = ReadRecord();
  std::ostringstream rewritten;
  for (const ShippedLevel& level : kShipped) {
    const std::string name = LevelName(level);
    SCOPED_TRACE(name);
    levels::KeyScript script;
    std::string error;
    ASSERT_TRUE(levels::ParseKeyScript(ReadSourceFile("levels/" + name + ".keys"), script, error))
        << error;
    long exit_update = 0;
    std::uint64_t at_exit = 0, later = 0;
    std::string seen;
    Play(
        level.number, level.set[0] == 'e' ? DifficultyEasy : DifficultyStandard, script,
        [&](const GameView& v) {
          if (exit_update == 0 && v.play_state == PlayStateLevelComplete) {
            exit_update = v.updates;
            at_exit = Fnv1a(headless::FramePixels());
            seen = SavePicture(name + "-exit");
          }
          if (exit_update != 0 && v.updates == exit_update + kCelebrationUpdates) {
            later = Fnv1a(headless::FramePixels());
            SavePicture(name + "-later");
            return false;
          }
          return true;
        },
        60L * 60 * 3);
    ASSERT_NE(exit_update, 0) << "the solution no longer reaches the exit";
    ASSERT_NE(later, 0u) << "the celebration ended early";
    char line[96];
    std::snprintf(line, sizeof line, "%s %ld %016llx %016llx\n", name.c_str(), exit_update,
                  static_cast<unsigned long long>(at_exit), static_cast<unsigned long long>(later));
    rewritten << line;
    if (update) continue;
    auto it = record.find(name);
    ASSERT_NE(it, record.end()) << "not recorded (run with FROSTWICK_UPDATE_GOLDEN=1)";
    EXPECT_EQ(exit_update, it->second.exit_update) << "the exit is reached at another update";
    EXPECT_EQ(at_exit, it->second.at_exit) << "the board at the exit looks different: " << seen;
    EXPECT_EQ(later, it->second.later) << "the break-up looks different: " << seen << " and -later";
  }
  if (update) {
    std::ofstream out(std::string(FROSTWICK_SOURCE_DIR) + "/" + kRecord, std::ios::binary);
    out << rewritten.str();
  }
}
