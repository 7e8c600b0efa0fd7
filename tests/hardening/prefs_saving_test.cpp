// prefs_saving_test.cpp - saving the settings in a hostile world: the
// replace of prefs.dat is durable (the new file synced before the rename,
// the folder after it) and a failing step leaves the old file whole; a
// data folder that was full and then freed again does not hide the newer
// settings saved meanwhile in the player's own folder; temporary files of
// runs killed while saving are removed at the next save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/prefs.h"
#include "platform/host_files.h"
#include "support/harness.h"
#include "support/prefs_file.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes PrefsWithSnow(std::int32_t snow) { return harness::PrefsBytes(0.5f, 0.5f, snow, 0, 1); }

void SaveInsideRes() {
  ASSERT_TRUE(ChangeDir("res"));
  SavePrefs();
  ASSERT_TRUE(ChangeDir(".."));
}

// Puts the file's time of writing an hour back: written by an earlier run.
void MakeOld(const fs::path& p) {
  fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The names in a folder that start with `prefix`.
std::vector<std::string> Starting(const fs::path& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const std::string& n : Names(folder)) {
    if (n.rfind(prefix, 0) == 0) names.push_back(n);
  }
  return names;
}

// Puts the system's own host calls back when a test is done with its own.
class HostCallsSwap {
 public:
  HostCallsSwap() : saved_(HostFiles()) {}
  ~HostCallsSwap() { HostFiles() = saved_; }

 private:
  HostFileCalls saved_;
};

// ---------------------------------------------------------------------------
// The durable replace, watched through the host calls.

struct Step {
  std::string call;
  std::string path;   // the file or folder it was given
  Bytes content;      // sync: what the stream's file holds at that moment
  Bytes target_then;  // what the target held at that moment
};

std::vector<Step> g_steps;
const char* g_failing = "";  // the step made to fail

const std::string kTarget = "bin/prefs.dat";

Bytes FileOf(std::FILE* fp) {
  // The stream's own file, read through its descriptor's name.
  return harness::ReadFileBytes("/proc/self/fd/" + std::to_string(fileno(fp)));
}

bool WatchedSync(std::FILE* fp, HostError& error) {
  g_steps.push_back({"sync_file", "", FileOf(fp), harness::ReadFileBytes(kTarget)});
  if (std::strcmp(g_failing, "sync_file") == 0) {
    error = "the disk gave an error";
    return false;
  }
  return SystemHostFiles().sync_file(fp, error);
}

bool WatchedRename(const std::string& temp, const std::string& target, HostError& error) {
  g_steps.push_back({"rename_over", temp + " -> " + target, {}, harness::ReadFileBytes(kTarget)});
  if (std::strcmp(g_failing, "rename_over") == 0) {
    error = "the disk gave an error";
    return false;
  }
  return SystemHostFiles().rename_over(temp, target, error);
}

bool WatchedFolderSync(const std::string& folder) {
  g_steps.push_back({"sync_folder", folder, {}, harness::ReadFileBytes(kTarget)});
  if (std::strcmp(g_failing, "sync_folder") == 0) return false;
  return SystemHostFiles().sync_folder(folder);
}

struct ReplaceCase {
  const char* name;
  const char* failing;             // "" for none
  std::vector<std::string> calls;  // in their order
  bool replaced;
};

class DurableReplace : public harness::HeadlessTest,
                       public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(DurableReplace, SyncsTheFileRenamesThenSyncsTheFolder) {
  const ReplaceCase& c = GetParam();
  InitPlatform();
  harness::WriteFile("res/bin/prefs.dat", PrefsWithSnow(90));
  HostCallsSwap swap;
  HostFiles().sync_file = WatchedSync;
  HostFiles().rename_over = WatchedRename;
  HostFiles().sync_folder = WatchedFolderSync;
  g_steps.clear();
  g_failing = c.failing;
  SnowAmount = 240;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(ChangeDir("res"));
  SavePrefs();
  const std::vector<std::string> left = Starting("bin", "prefs.dat");
  ASSERT_TRUE(ChangeDir(".."));
  const std::string said = testing::internal::GetCapturedStderr();

  std::vector<std::string> calls;
  for (const Step& s : g_steps) calls.push_back(s.call);
  EXPECT_EQ(calls, c.calls);
  if (!g_steps.empty()) {
    // The new file is whole on the disk while the old one still stands.
    EXPECT_EQ(g_steps[0].content, PrefsWithSnow(240));
    EXPECT_EQ(g_steps[0].target_then, PrefsWithSnow(90));
  }
  if (g_steps.size() >= 2) {
    EXPECT_EQ(g_steps[1].path.rfind("bin/prefs.dat.tmp-", 0), 0u) << g_steps[1].path;
    EXPECT_NE(g_steps[1].path.find(" -> bin/prefs.dat"), std::string::npos) << g_steps[1].path;
  }
  if (g_steps.size() >= 3) {
    EXPECT_EQ(g_steps[2].path, "bin") << "the folder of the renamed file";
    EXPECT_EQ(g_steps[2].target_then, PrefsWithSnow(240)) << "synced after the rename";
  }
  EXPECT_EQ(harness::ReadFileBytes("res/bin/prefs.dat"), PrefsWithSnow(c.replaced ? 240 : 90));
  EXPECT_EQ(left, std::vector<std::string>{"prefs.dat"}) << "no temporary file is left";
  if (!c.replaced) {
    EXPECT_NE(said.find("preferences not saved (bin/prefs.dat: the disk gave an error"),
              std::string::npos)
        << said;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DurableReplace,
    ::testing::Values(
        ReplaceCase{"AllGoWell", "", {"sync_file", "rename_over", "sync_folder"}, true},
        ReplaceCase{"SyncFails", "sync_file", {"sync_file"}, false},
        ReplaceCase{"RenameFails", "rename_over", {"sync_file", "rename_over"}, false},
        // The rename is done: the new file stands, whether or not the
        // folder's sync reached the disk.
        ReplaceCase{
            "FolderSyncFails", "sync_folder", {"sync_file", "rename_over", "sync_folder"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DurableReplace, ALockedFileIsNotReplaced) {
  InitPlatform();
  harness::WriteFile("locked.dat", PrefsWithSnow(90));
  fs::permissions("locked.dat", fs::perms(0444));
  std::string why;
  EXPECT_EQ(OpenForReplace("locked.dat", &why), nullptr);
  EXPECT_EQ(why, "the file is read-only");
  EXPECT_EQ(Names("."), (std::vector<std::string>{"locked.dat", "res"}));
}

// ---------------------------------------------------------------------------
// A data folder that fills up and is freed again.

// In a child process with a mount namespace of its own, a small file system
// of its own in the place of res/bin, so the test can fill it. Exit codes:
// 0 passed, 1 failed, kNoMount when the system gives no such namespace.
constexpr int kNoMount = 77;

bool MountSmallFolder(const std::string& where, const std::string& options) {
  if (geteuid() != 0) {
    uid_t uid = geteuid();
    gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
  } else if (unshare(CLONE_NEWNS) != 0) {
    return false;
  }
  // Nothing mounted here reaches the rest of the system.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  return mount("frostwick", where.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

enum class Fill { kInodes, kBlocks };

// Fills the folder: with empty files until no inode is left, or with one
// file until no block is left. Gives the names it made.
std::vector<std::string> FillUp(const std::string& folder, Fill fill) {
  std::vector<std::string> made;
  if (fill == Fill::kInodes) {
    for (int i = 0; i < 10000; ++i) {
      std::string name = folder + "/filler" + std::to_string(i);
      int fd = open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
      if (fd < 0) break;
      close(fd);
      made.push_back(name);
    }
  } else {
    std::string name = folder + "/filler";
    int fd = open(name.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0) {
      char block[4096] = {};
      while (write(fd, block, sizeof block) > 0) {
      }
      // The last part page too, a byte at a time.
      while (write(fd, block, 1) > 0) {
      }
      close(fd);
      made.push_back(name);
    }
  }
  return made;
}

struct FullCase {
  const char* name;
  const char* options;
  Fill fill;
};

class FullFolder : public harness::HeadlessTest, public ::testing::WithParamInterface<FullCase> {};

TEST_P(FullFolder, TheNewerSettingsWinOnceItIsFreed) {
  const FullCase& c = GetParam();
  InitPlatform();
  const fs::path user = StartDir() / "user";
  fs::create_directories(user);
  headless::SetUserPrefsDir(user.string() + "/");
  std::fflush(stdout);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!MountSmallFolder("res/bin", c.options)) _exit(kNoMount);
    harness::WriteFile("res/bin/prefs.dat", PrefsWithSnow(90));
    MakeOld("res/bin/prefs.dat");
    std::vector<std::string> filler = FillUp("res/bin", c.fill);
    EXPECT_FALSE(filler.empty());

    // Full: the save goes to the player's folder, the old file stays.
    SnowAmount = 180;
    SaveInsideRes();
    EXPECT_EQ(harness::ReadFileBytes((user / "prefs.dat").string()), PrefsWithSnow(180));
    EXPECT_EQ(harness::ReadFileBytes("res/bin/prefs.dat"), PrefsWithSnow(90));

    // Freed: the next start reads the settings saved last.
    for (const std::string& f : filler) unlink(f.c_str());
    SnowAmount = 0;
    LoadPrefs();
    EXPECT_EQ(SnowAmount, 180);

    // A save with room goes to the data folder and is read from there.
    SnowAmount = 150;
    SaveInsideRes();
    EXPECT_EQ(harness::ReadFileBytes("res/bin/prefs.dat"), PrefsWithSnow(150));
    SnowAmount = 0;
    LoadPrefs();
    EXPECT_EQ(SnowAmount, 150);
    EXPECT_EQ(Names("res/bin"), std::vector<std::string>{"prefs.dat"});
    EXPECT_EQ(Names(user), std::vector<std::string>{"prefs.dat"});
    std::fflush(stdout);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  headless::SetUserPrefsDir("");
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  if (WEXITSTATUS(status) == kNoMount) GTEST_SKIP() << "no mount namespace of our own here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's failures are above";
}

INSTANTIATE_TEST_SUITE_P(Folders, FullFolder,
                         ::testing::Values(FullCase{"NoInodeLeft", "size=1m,nr_inodes=8",
                                                    Fill::kInodes},
                                           FullCase{"NoBlockLeft", "size=64k", Fill::kBlocks}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Left-overs of runs killed while saving.

// Runs `work` in a child that is then killed outright, as a run killed
// while it saves.
template <typename Work>
void KilledWhile(Work work) {
  std::fflush(stdout);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    work();
    raise(SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
}

struct LeftoverCase {
  const char* name;
  const char* folder;  // "res/bin" or "user"
  bool probe;          // killed in the write test of the folder instead
  bool old;            // made by an earlier run (an hour ago) or a moment ago
  bool removed;
};

class Leftovers : public harness::HeadlessTest,
                  public ::testing::WithParamInterface<LeftoverCase> {};

TEST_P(Leftovers, OfKilledRunsAreRemovedAtTheNextSave) {
  const LeftoverCase& c = GetParam();
  InitPlatform();
  const fs::path user = StartDir() / "user";
  fs::create_directories(user);
  headless::SetUserPrefsDir(user.string() + "/");
  const fs::path folder = c.folder == std::string("user") ? user : fs::path("res/bin");
  const std::string target = (folder / "prefs.dat").string();
  const std::string prefix = c.probe ? std::string(kWriteProbeName) + ".tmp-" : "prefs.dat.tmp-";
  KilledWhile([&] {
    if (c.probe) {
      std::string temp;
      HostCreateTemp((folder / kWriteProbeName).string(), temp);
    } else {
      File f = OpenForReplace(target);
      WriteInt(f, 1234);
    }
  });
  std::vector<std::string> left = Starting(folder, prefix);
  ASSERT_EQ(left.size(), 1u);
  if (c.old) MakeOld(folder / left[0]);
  // Files of other names are never touched.
  harness::WriteFile((folder / "prefs.dat.bak").string(), std::string("mine"));
  harness::WriteFile((folder / "notes.tmp-1").string(), std::string("mine"));
  MakeOld(folder / "prefs.dat.bak");
  MakeOld(folder / "notes.tmp-1");

  SnowAmount = 210;
  SaveInsideRes();
  headless::SetUserPrefsDir("");
  EXPECT_EQ(Starting(folder, prefix).size(), c.removed ? 0u : 1u);
  EXPECT_TRUE(fs::exists(folder / "prefs.dat.bak"));
  EXPECT_TRUE(fs::exists(folder / "notes.tmp-1"));
  EXPECT_EQ(harness::ReadFileBytes("res/bin/prefs.dat"), PrefsWithSnow(210));
}

INSTANTIATE_TEST_SUITE_P(
    Kills, Leftovers,
    ::testing::Values(LeftoverCase{"WhileSavingInTheDataFolder", "res/bin", false, true, true},
                      LeftoverCase{"WhileTestingTheDataFolder", "res/bin", true, true, true},
                      LeftoverCase{"WhileSavingInThePlayersFolder", "user", false, true, true},
                      LeftoverCase{"WhileTestingThePlayersFolder", "user", true, true, true},
                      // Made a moment ago: it may be another run's, not yet
                      // locked, so it stays.
                      LeftoverCase{"AMomentAgo", "res/bin", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A temporary file that a live run is writing stays, however old it looks.
TEST_F(Leftovers, OneBeingWrittenStays) {
  InitPlatform();
  File other = OpenForReplace("res/bin/prefs.dat");
  ASSERT_NE(other, nullptr);
  std::vector<std::string> left = Starting("res/bin", "prefs.dat.tmp-");
  ASSERT_EQ(left.size(), 1u);
  MakeOld(fs::path("res/bin") / left[0]);
  SaveInsideRes();
  EXPECT_EQ(Starting("res/bin", "prefs.dat.tmp-"), left);
  WriteInt(other, 5);
  EXPECT_TRUE(CommitFile(other)) << "the other run's save still goes through";
  EXPECT_EQ(harness::ReadFileBytes("res/bin/prefs.dat"), (Bytes{5, 0, 0, 0}));
}

}  // namespace
