// harness.cpp - the headless fixture, the run helpers and the key script.
#include "harness.h"

#include <cstdlib>
#include <fstream>
#include <random>

#include "app/startup.h"

namespace fs = std::filesystem;

namespace harness {

namespace {

// A frame-limit stop is told apart from the game's own exit codes by this.
constexpr int kFrameLimitCode = -987654;

// Makes "to" a real folder and fills it entry by entry, so that MakeFolderReal can later swap one
// link without touching the rest. When "from" is not a folder, "to" simply stays empty.
void LinkOrCopyRes(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  if (!fs::is_directory(from)) return;
  for (const fs::directory_entry& e : fs::directory_iterator(from)) {
    fs::path target = to / e.path().filename();
    // Linked where the system allows it; on Windows, where making a link
    // takes a privilege, a copy.
    std::error_code ec;
    bool linked = false;
#ifndef _WIN32
    if (e.is_directory() && e.path().filename() != "bin") {
      fs::create_directory_symlink(e.path(), target, ec);
      linked = !ec;
    }
#endif
    // Reached for plain files, for "bin" and for any folder whose link could not be made.
    if (!linked) {
      fs::copy(e.path(), target, fs::copy_options::recursive);
    }
  }
}

}  // namespace

void HeadlessTest::SetUp() {
  // Kept before the folder changes, since TearDown has to return here.
  previous_dir_ = fs::current_path();
  // A fresh folder of a name no other test process uses: create_directory
  // reports whether it made the folder or found it there.
  std::random_device seed;
  std::mt19937_64 pick(seed());
  for (int attempt = 0; attempt < 100 && start_dir_.empty(); ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("frostwick-test-" + std::to_string(pick()));
    // With an error code a failed attempt does not throw; the loop just tries the next name, up to
    // 100 times.
    std::error_code ec;
    if (fs::create_directory(candidate, ec)) start_dir_ = candidate;
  }
  // A failure leaves SetUp at once, but TearDown still runs, which is why it checks for an empty
  // start folder.
  ASSERT_FALSE(start_dir_.empty()) << "cannot make a temporary folder";
  LinkOrCopyRes(fs::path(FROSTWICK_SOURCE_DIR) / "res", start_dir_ / "res");
  fs::current_path(start_dir_);
  UseHeadlessBackend();
  ResetAllGlobals();
}

void HeadlessTest::TearDown() {
  // The callback may refer to things of the finished test, so it goes before anything else is
  // taken down.
  headless::SetFrameCallback(nullptr);
  ShutdownPlatform();
  ResetAllGlobals();
  std::error_code ec;
  // The process must step out of the start folder before it is deleted; Windows refuses to remove
  // a current folder. The error code keeps a failed clean-up from throwing.
  fs::current_path(previous_dir_, ec);
  if (!start_dir_.empty()) fs::remove_all(start_dir_, ec);  // links are removed, not followed
}

void SetEnv(const std::string& name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name.c_str(), value.c_str());
#else
  setenv(name.c_str(), value.c_str(), 1);
#endif
}

void UnsetEnv(const std::string& name) {
#ifdef _WIN32
  _putenv_s(name.c_str(), "");  // an empty value removes the variable
#else
  unsetenv(name.c_str());
#endif
}

void HeadlessTest::MakeFolderReal(const std::string& relative) {
  fs::path p = start_dir_ / relative;
  if (!fs::is_symlink(p)) {
    fs::create_directories(p);
    return;
  }
  // The link's target has to be read before the link is removed. The removal takes the link alone,
  // so the source is still there to copy.
  fs::path source = fs::read_symlink(p);
  fs::remove(p);
  fs::copy(source, p, fs::copy_options::recursive);
}

KeyScript& KeyScript::Press(int key, long frame) {
  events_.emplace(frame, Event{key, true});
  return *this;
}

KeyScript& KeyScript::Release(int key, long frame) {
  events_.emplace(frame, Event{key, false});
  return *this;
}

// Events of the same frame keep the order they were added in, so the press is applied before the
// release.
KeyScript& KeyScript::Tap(int key, long frame) { return Press(key, frame).Release(key, frame); }

void KeyScript::Apply(long frame) const {
  auto [first, last] = events_.equal_range(frame);
  for (auto it = first; it != last; ++it) {
    if (it->second.down) {
      headless::PressKey(it->second.key);
    } else {
      headless::ReleaseKey(it->second.key);
    }
  }
}

namespace {

// Runs the body with the script and the callbacks attached, and turns the way it stopped into a
// RunOutcome. Events of frame 0 are applied before the body starts, so its first frame can see
// them.
RunOutcome Run(const std::function<void(RunOutcome&)>& body, const RunOptions& options) {
  RunOutcome out;
  // The frame counter is not reset here, so scripts and limits count from this value: if it is
  // 120, frame 125 is frame 5 of the run.
  long start_frame = headless::FrameCount();
  if (options.script) options.script->Apply(0);
  headless::SetFrameCallback([&options, start_frame](long frame) {
    long f = frame - start_frame;
    if (options.script) options.script->Apply(f);
    if (options.on_frame) options.on_frame(f);
    // Script and on_frame have had their turn by now, so a test still sees the frame at which the
    // limit ends the run.
    if (f >= options.max_frames) headless::EndRun(kFrameLimitCode);
  });
  try {
    body(out);
    out.returned = true;
  } catch (const headless::RunEnded& e) {
    out.ended = true;
    out.exit_code = e.code;
    out.frame_limit = e.code == kFrameLimitCode;
  }
  // The callback holds a reference to the options and must not outlive this call.
  headless::SetFrameCallback(nullptr);
  out.frames = headless::FrameCount() - start_frame;
  return out;
}

}  // namespace

// The result is stored only when the screen returns; after a run that was ended it is still 0, so
// look at "returned" first.
RunOutcome RunScreen(const std::function<int()>& screen, const RunOptions& options) {
  return Run([&screen](RunOutcome& out) { out.result = screen(); }, options);
}

RunOutcome RunToEnd(const std::function<void()>& body, const RunOptions& options) {
  return Run([&body](RunOutcome&) { body(); }, options);
}

void WriteFile(const std::string& path, const std::string& text) {
  WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Missing parent folders are made and an old file is replaced. Binary mode keeps line ends as
// given.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  fs::path p(HostPath(path));
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(HostPath(path), std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace harness
