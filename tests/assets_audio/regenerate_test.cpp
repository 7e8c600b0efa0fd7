// regenerate_test.cpp - a fresh run of assetgen makes the font sheets and the
// language files byte for byte as they are committed, so res/ can always be
// rebuilt from the tools.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<char> Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(RegenerateTest, FontsAndLanguagesComeOutAsCommitted) {
  std::string pattern = (fs::temp_directory_path() / "frostwick-regen-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path out = pattern;
  const std::string command =
      std::string("\"") + ASSETGEN_PATH + "\" \"" + out.string() + "\" fonts loc > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const fs::path committed = fs::path(FROSTWICK_SOURCE_DIR) / "res";
  // Every language the tools write, whatever their number.
  std::vector<std::string> files = {"fonts/32px.png", "fonts/51px.png",
                                    "fonts/LICENSE-Comfortaa.txt"};
  for (const auto& entry : fs::directory_iterator(out / "loc"))
    files.push_back("loc/" + entry.path().filename().string());
  EXPECT_GE(files.size(), 5u) << "the tools wrote fewer than two languages";
  for (const std::string& file : files) {
    const std::vector<char> fresh = Bytes(out / file);
    EXPECT_FALSE(fresh.empty()) << file;
    EXPECT_TRUE(fresh == Bytes(committed / file)) << file << " differs from a fresh run";
  }
  // No language is left in res/loc that the tools no longer write: the
  // options would still offer it.
  auto names = [](const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
      found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
  };
  EXPECT_EQ(names(committed / "loc"), names(out / "loc"));
  fs::remove_all(out);
}

}  // namespace
