// golden.cpp - comparing the last presented frame with a golden picture.
#include <cstdlib>
#include <filesystem>

#include "harness.h"
#include "platform/png_codec.h"

namespace fs = std::filesystem;

namespace harness {

::testing::AssertionResult FrameMatchesGolden(const std::string& golden_path, int channel_tolerance,
                                              double max_share) {
  std::vector<std::uint32_t> actual = headless::FramePixels();
  int w = ScreenWidth(), h = ScreenHeight();
  if (actual.size() != static_cast<std::size_t>(w) * h) {
    return ::testing::AssertionFailure() << "no frame has been presented";
  }
  fs::path golden = fs::path(FROSTWICK_SOURCE_DIR) / golden_path;
  const char* update = std::getenv("FROSTWICK_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    fs::create_directories(golden.parent_path());
    if (!EncodePngFile(golden.string(), w, h, actual)) {
      return ::testing::AssertionFailure() << "cannot write " << golden;
    }
    return ::testing::AssertionSuccess() << "golden rewritten: " << golden;
  }
  fs::path failure_dir = fs::path(FROSTWICK_BINARY_DIR) / "golden_failures";
  fs::path actual_path = failure_dir / golden.filename();
  auto save_actual = [&]() {
    fs::create_directories(failure_dir);
    EncodePngFile(actual_path.string(), w, h, actual);
  };
  std::vector<std::uint8_t> bytes = ReadFileBytes(golden.string());
  DecodedPng expected;
  if (bytes.empty() || !DecodePng(bytes.data(), bytes.size(), expected)) {
    save_actual();
    return ::testing::AssertionFailure()
           << "golden " << golden << " missing or unreadable (run with FROSTWICK_UPDATE_GOLDEN=1); "
           << "actual frame written to " << actual_path;
  }
  if (expected.width != w || expected.height != h) {
    save_actual();
    return ::testing::AssertionFailure() << "golden " << golden << " is " << expected.width << " x "
                                         << expected.height << ", the frame " << w << " x " << h;
  }
  long differing = 0;
  int worst = 0;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    std::uint32_t a = actual[i], e = expected.argb[i] | 0xFF000000u;
    int d = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      int da = std::abs(int((a >> shift) & 255) - int((e >> shift) & 255));
      d = std::max(d, da);
    }
    worst = std::max(worst, d);
    if (d > channel_tolerance) differing++;
  }
  double share = static_cast<double>(differing) / static_cast<double>(actual.size());
  if (share > max_share) {
    save_actual();
    return ::testing::AssertionFailure()
           << differing << " pixels (" << share * 100 << "%) differ from " << golden
           << " by more than " << channel_tolerance << " (worst " << worst
           << "); actual frame written to " << actual_path;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace harness
