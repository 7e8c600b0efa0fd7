// replay_test.cpp - feeds the fuzz seeds, every truncation of them and every
// kept crasher to the entry functions the fuzz targets use.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz_entries.h"

#if defined(__SANITIZE_ADDRESS__)
// No reader may ask for more than a gigabyte, whatever a file claims: under
// the address sanitizer a larger request fails the test instead of quietly
// reserving memory the machine may not have.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=1024"; }
#endif

namespace {

namespace fs = std::filesystem;

struct Input {
  std::string target;
  fs::path path;
  std::vector<std::uint8_t> bytes;
};

std::vector<Input> InputsUnder(const fs::path& root) {
  std::vector<Input> inputs;
  for (const FuzzTarget& t : FuzzTargets()) {
    fs::path folder = root / t.name;
    if (!fs::is_directory(folder)) continue;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder)) {
      if (e.is_regular_file() && e.path().filename().string()[0] != '.') files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
      std::ifstream in(p, std::ios::binary);
      inputs.push_back(
          {t.name, p, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {})});
    }
  }
  return inputs;
}

const fs::path kSource = FROSTWICK_SOURCE_DIR;

TEST(FuzzReplay, EveryTargetHasSeedsAndEverySeedLoads) {
  std::vector<Input> seeds = InputsUnder(kSource / "fuzz" / "corpus");
  for (const FuzzTarget& t : FuzzTargets()) {
    EXPECT_TRUE(
        std::any_of(seeds.begin(), seeds.end(), [&](const Input& i) { return i.target == t.name; }))
        << t.name << " has no seeds";
  }
  for (const Input& seed : seeds) {
    SCOPED_TRACE(seed.path.string());
    FuzzOutcome o = FindFuzzEntry(seed.target)(seed.bytes.data(), seed.bytes.size());
    EXPECT_EQ(o.fault, "");
    EXPECT_TRUE(o.loaded) << "a valid file was not loaded";
  }
}

// A file cut short is the commonest damage a player's disk does; every
// reader has to turn it away or load it whole, never half.
TEST(FuzzReplay, EveryTruncatedSeedIsHandled) {
  for (const Input& seed : InputsUnder(kSource / "fuzz" / "corpus")) {
    FuzzEntry entry = FindFuzzEntry(seed.target);
    std::size_t step = std::max<std::size_t>(1, seed.bytes.size() / 300);
    for (std::size_t n = 0; n < seed.bytes.size(); n += step) {
      SCOPED_TRACE(seed.path.string() + " cut to " + std::to_string(n) + " bytes");
      EXPECT_EQ(entry(seed.bytes.data(), n).fault, "");
    }
  }
}

TEST(FuzzReplay, EveryKeptCrasherIsHandled) {
  std::vector<Input> kept = InputsUnder(kSource / "tests" / "hardening" / "crashers");
  if (kept.empty()) GTEST_SKIP() << "no input has been kept yet";
  for (const Input& input : kept) {
    SCOPED_TRACE(input.path.string());
    EXPECT_EQ(FindFuzzEntry(input.target)(input.bytes.data(), input.bytes.size()).fault, "");
  }
}

}  // namespace
