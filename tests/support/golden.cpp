// golden.cpp - comparing the last presented frame with a golden picture,
// pixel by pixel.
#include "golden.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "harness.h"
#include "platform/decode/png_codec.h"

namespace fs = std::filesystem;

namespace harness {

namespace {

// The result is the largest difference among red, green and blue; alpha is ignored. 0x102030
// against 0x122530 differs by 2, 5 and 0, so it gives 5. The casts to int keep the subtraction
// from wrapping around.
int ChannelDifference(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    d = std::max(d, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
  }
  return d;
}

// The golden in grey, a third as bright, with every differing pixel in
// full red: the changed places stand out, the screen around them is still
// recognisable.
std::vector<std::uint32_t> DifferencePicture(const std::vector<std::uint32_t>& actual,
                                             const std::vector<std::uint32_t>& expected,
                                             int channel_tolerance) {
  // Both pictures must have the same size, since one index serves both; PixelsMatchGolden checks
  // that before it calls this.
  std::vector<std::uint32_t> out(actual.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    std::uint32_t e = expected[i];
    // The same strict test as in the counting loop, so the red pixels are exactly those counted as
    // differing.
    if (ChannelDifference(actual[i], e) > channel_tolerance) {
      out[i] = 0xFFFF0000u;
    } else {
      // Dividing by 9 takes the mean of three channels and a third of that: white becomes 765 / 9
      // = 85.
      std::uint32_t grey = (((e >> 16) & 255) + ((e >> 8) & 255) + (e & 255)) / 9;
      out[i] = 0xFF000000u | grey << 16 | grey << 8 | grey;
    }
  }
  return out;
}

}  // namespace

::testing::AssertionResult FrameMatchesGolden(const std::string& golden_path,
                                              int channel_tolerance) {
  return PixelsMatchGolden(headless::FramePixels(), golden_path, channel_tolerance);
}

::testing::AssertionResult PixelsMatchGolden(const std::vector<std::uint32_t>& frame,
                                             const std::string& golden_path,
                                             int channel_tolerance) {
  std::vector<std::uint32_t> actual = frame;
  int w = ScreenWidth(), h = ScreenHeight();
  // This also protects the loops below, which index the frame by the screen's width and height.
  if (actual.size() != static_cast<std::size_t>(w) * h) {
    return ::testing::AssertionFailure() << "no frame has been presented";
  }
  for (std::uint32_t& p : actual) p |= 0xFF000000u;  // the screen is opaque
  fs::path golden = fs::path(FROSTWICK_SOURCE_DIR) / golden_path;
  const char* update = std::getenv("FROSTWICK_UPDATE_GOLDEN");
  // Only the exact value 1 rewrites the golden. Nothing is compared in that mode, so the test
  // passes whatever the frame shows.
  if (update && std::string(update) == "1") {
    fs::create_directories(golden.parent_path());
    if (!EncodePngFile(golden.string(), w, h, actual)) {
      return ::testing::AssertionFailure() << "cannot write " << golden;
    }
    return ::testing::AssertionSuccess() << "golden rewritten: " << golden;
  }
  // Failure pictures go under the build folder, leaving the goldens in the source tree untouched.
  fs::path failure_dir = fs::path(FROSTWICK_BINARY_DIR) / "golden_failures";
  fs::path actual_path = failure_dir / golden.filename();
  fs::path diff_path = failure_dir / (golden.stem().string() + "_diff.png");
  // Called only on the failing paths, so a matching frame writes no files.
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
  // The size has to match before the pixel loop, which uses the frame's indices on the golden too.
  if (expected.width != w || expected.height != h) {
    save_actual();
    return ::testing::AssertionFailure() << "golden " << golden << " is " << expected.width << " x "
                                         << expected.height << ", the frame " << w << " x " << h;
  }
  for (std::uint32_t& p : expected.argb) p |= 0xFF000000u;
  long differing = 0;
  int largest = 0;
  // The box starts inside out, so the first differing pixel sets all four sides: a single one at
  // (5, 7) gives x 5..5 and y 7..7.
  int left = w, top = h, right = -1, bottom = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::size_t i = static_cast<std::size_t>(y) * w + x;
      int d = ChannelDifference(actual[i], expected.argb[i]);
      // Taken before the tolerance test, so it covers every pixel, although it is reported only
      // when some pixel fails.
      largest = std::max(largest, d);
      if (d <= channel_tolerance) continue;
      ++differing;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  // This comes first because it also creates the folder that the difference picture is written
  // into.
  save_actual();
  EncodePngFile(diff_path.string(), w, h,
                DifferencePicture(actual, expected.argb, channel_tolerance));
  return ::testing::AssertionFailure()
         << differing << " pixels differ from " << golden << " by more than " << channel_tolerance
         << " in a channel; largest difference " << largest << "; within x " << left << ".."
         << right << ", y " << top << ".." << bottom << "; actual frame written to " << actual_path
         << ", difference picture to " << diff_path;
}

}  // namespace harness
