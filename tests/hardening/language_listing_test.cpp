// language_listing_test.cpp - stray dot-files in the language folder (a
// .gitkeep, a desktop's index file) take no place in the language list.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/language.h"
#include "support/harness.h"

namespace {

// Each test starts from an emptied res/loc, so the list can hold only the entries the test writes
// before it calls BuildLanguageList.
class LanguageListing : public harness::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitPlatform();
    MakeFolderReal("res/loc");
    for (const auto& e : std::filesystem::directory_iterator("res/loc")) {
      std::filesystem::remove_all(e.path());
    }
  }
};

TEST_F(LanguageListing, DotFilesAreSkippedAndTheRestKeepsItsOrder) {
  harness::WriteFile("res/loc/.gitkeep", "");
  harness::WriteFile("res/loc/.hidden.txt", "1\nhidden\n");
  harness::WriteFile("res/loc/english.txt", "0\n");
  harness::WriteFile("res/loc/deutsch.txt", "0\n");
  harness::WriteFile("res/loc/abcd", "");
  std::filesystem::create_directories("res/loc/.cache");
  std::filesystem::create_directories("res/loc/extra.dir");
  BuildLanguageList();
  ASSERT_EQ(LanguageCount, 4);
  // The list counts from 1, so want[0] is padding. A name loses its last four characters: abcd
  // becomes the empty second entry and extra.dir, though a folder, becomes extra.
  const char* want[] = {"", "", "deutsch", "english", "extra"};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(LanguageList[i], want[i]) << i;
}

}  // namespace
