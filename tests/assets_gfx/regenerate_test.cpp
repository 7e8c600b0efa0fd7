// regenerate_test.cpp - a fresh run of assetgen draws every picture, the
// built-in pictures and the icons byte for byte as they are committed, so
// res/ can always be rebuilt from the tools.
#include <gtest/gtest.h>
#include <stdlib.h>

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

TEST(RegeneratePicturesTest, PicturesComeOutAsCommitted) {
  std::string pattern = (fs::temp_directory_path() / "frostwick-gfx-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path out = pattern;
  const std::string command = std::string("\"") + ASSETGEN_PATH + "\" \"" + out.string() +
                              "\" inc icons gfx-tiles gfx-player gfx-title gfx-screens "
                              "gfx-backgrounds gfx-instructions > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const fs::path committed = fs::path(FROSTWICK_SOURCE_DIR) / "res";
  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), out);
    SCOPED_TRACE(rel.string());
    EXPECT_TRUE(Bytes(entry.path()) == Bytes(committed / rel)) << "differs from a fresh run";
    ++compared;
  }
  // inc 3, icons 6, gfx: 15 pictures of the start-up table, 12 instruction
  // pictures, 5 backgrounds and the hint arrow.
  EXPECT_EQ(compared, 3 + 6 + 15 + 12 + 5 + 1);
  fs::remove_all(out);
}

}  // namespace
