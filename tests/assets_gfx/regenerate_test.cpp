// regenerate_test.cpp - a fresh run of assetgen draws every picture, the
// built-in pictures and the icons byte for byte as they are committed, so
// res/ can always be rebuilt from the tools.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<char> Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One fresh run of the picture generators for the whole suite, with the
// generator's record of the pictures whose drawing laid out text.
class RegeneratePicturesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "frostwick-gfx-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    work_ = pattern;
    const std::string command = std::string("\"") + ASSETGEN_PATH + "\" --glyph-record \"" +
                                (work_ / "glyphs.txt").string() + "\" \"" +
                                (work_ / "res").string() +
                                "\" inc icons gfx-tiles gfx-player gfx-title gfx-screens "
                                "gfx-backgrounds gfx-instructions > /dev/null";
    ran_ = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() { fs::remove_all(work_); }
  void SetUp() override { ASSERT_TRUE(ran_) << "assetgen failed"; }

  static fs::path work_;
  static bool ran_;
};

fs::path RegeneratePicturesTest::work_;
bool RegeneratePicturesTest::ran_ = false;

TEST_F(RegeneratePicturesTest, PicturesComeOutAsCommitted) {
  const fs::path out = work_ / "res";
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
}

// Words in a picture stay in the language they were drawn in, so no picture
// a player sees holds any but the names: the studio's and the partner's on
// their cards and the game's on the title. The demo banner, the instruction
// pictures and the rest say nothing in letters.
TEST_F(RegeneratePicturesTest, OnlyTheLogosAndTheTitleHoldWords) {
  std::ifstream in(work_ / "glyphs.txt");
  ASSERT_TRUE(in) << "no glyph record";
  std::set<std::string> with_glyphs;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) with_glyphs.insert(line);
  const std::set<std::string> names = {"gfx/logo011.png", "inc/kelmarlogo.png", "inc/vornlogo.png"};
  EXPECT_EQ(with_glyphs, names);
}

}  // namespace
