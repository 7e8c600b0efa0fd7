// language_test.cpp - the language list from the folder listing and the
// text table from a language file.
#include "app/language.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/platform.h"
#include "support/harness.h"

namespace {

// Lines "<prefix>1" .. "<prefix>n" after a first line holding `count`.
std::string LanguageFile(const std::string& count, const std::string& prefix, int n,
                         const std::string& eol = "\n") {
  std::string s = count + eol;
  for (int i = 1; i <= n; ++i) s += prefix + std::to_string(i) + eol;
  return s;
}

class LanguageTest : public harness::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitPlatform();
    ResetLanguageGlobals();
    // A private language folder, emptied of the game's own files.
    MakeFolderReal("res/loc");
    for (const auto& e : std::filesystem::directory_iterator("res/loc")) {
      std::filesystem::remove_all(e.path());
    }
  }
  void TearDown() override {
    ResetLanguageGlobals();
    HeadlessTest::TearDown();
  }
  // LoadLanguage runs inside res, as after start-up.
  void Load(const std::string& name) {
    ASSERT_TRUE(ChangeDir("res"));
    LoadLanguage(name);
    ASSERT_TRUE(ChangeDir(".."));
  }
};

TEST_F(LanguageTest, ListTakesEveryEntrySortedWithoutItsLastFourCharacters) {
  harness::WriteFile("res/loc/english.txt", "0\n");
  harness::WriteFile("res/loc/deutsch.txt", "0\n");
  harness::WriteFile("res/loc/readme", "");
  harness::WriteFile("res/loc/abcd", "");
  std::filesystem::create_directories("res/loc/extra.dir");
  BuildLanguageList();
  ASSERT_EQ(LanguageCount, 5);
  const char* want[] = {"", "", "deutsch", "english", "extra", "re"};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(LanguageList[i], want[i]) << i;
}

TEST_F(LanguageTest, IndexBeyondTheListGivesAnEmptyLanguage) {
  harness::WriteFile("res/loc/english.txt", LanguageFile("3", "E", 3));
  BuildLanguageList();
  ASSERT_EQ(LanguageCount, 1);
  const int index = 7;  // a remembered language whose file has gone
  EXPECT_EQ(LanguageList[index], "");
  Load(LanguageList[index]);
  EXPECT_EQ(TextTable[1], "");
  EXPECT_EQ(MenuLabels[0], "");
}

TEST_F(LanguageTest, EmptyOrMissingFolderGivesNoLanguageAndEmptyTexts) {
  for (bool folder : {true, false}) {
    if (!folder) std::filesystem::remove("res/loc");
    BuildLanguageList();
    EXPECT_EQ(LanguageCount, 0);
    EXPECT_EQ(LanguageList[1], "");
    Load(LanguageList[1]);
    EXPECT_EQ(TextTable[1], "");
    EXPECT_EQ(MenuLabels[0], "");
  }
}

TEST_F(LanguageTest, ListKeepsTheFirst255Names) {
  for (int i = 0; i < 300; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "res/loc/lang%03d.txt", i);
    harness::WriteFile(name, "");
  }
  BuildLanguageList();
  EXPECT_EQ(LanguageCount, 255);
  EXPECT_EQ(LanguageList[1], "lang000");
  EXPECT_EQ(LanguageList[255], "lang254");
}

TEST_F(LanguageTest, ShorterLanguageLeavesTheRestOfTheFirst) {
  harness::WriteFile("res/loc/long.txt", LanguageFile("98", "A", 98));
  harness::WriteFile("res/loc/short.txt", LanguageFile("60", "B", 60, "\r\n"));
  Load("long");
  EXPECT_EQ(TextTable[98], "A98");
  Load("short");
  EXPECT_EQ(TextTable[1], "B1");  // carriage returns dropped
  EXPECT_EQ(TextTable[60], "B60");
  EXPECT_EQ(TextTable[61], "A61");
  EXPECT_EQ(TextTable[98], "A98");
  EXPECT_EQ(TextTable[99], "");
  // A language that is not there leaves everything as it was.
  Load("gone");
  EXPECT_EQ(TextTable[1], "B1");
}

TEST_F(LanguageTest, LabelListsCopyTheirEntries) {
  harness::WriteFile("res/loc/l.txt", LanguageFile("60", "T", 60));
  Load("l");
  const int menu[13] = {1, 2, 60, 3, 4, 5, 6, 40, 42, 44, 46, 48, 50};
  for (int i = 0; i <= 12; ++i) EXPECT_EQ(MenuLabels[i], "T" + std::to_string(menu[i])) << i;
  const int hints[6] = {0, 41, 43, 45, 47, 49};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(OptionHints[i], "T" + std::to_string(hints[i])) << i;
  EXPECT_EQ(PlayMenuLabels[1], "T52");
  EXPECT_EQ(PlayMenuLabels[3], "T54");
  // Copies, not views: a later change to the table does not show through.
  TextTable[1] = "changed";
  EXPECT_EQ(MenuLabels[0], "T1");
}

TEST_F(LanguageTest, FirstLineDecidesHowManyLinesAreRead) {
  struct Case {
    std::string file;
    const char* want1;
    const char* want3;
  } cases[] = {
      {"  +2\nx1\nx2\nx3\n", "x1", "old3"},  // sign and white space allowed
      {"abc\nx1\n", "old1", "old3"},         // no number: nothing read
      {"\xEF\xBB\xBF"
       "3\nx1\nx2\nx3\n",
       "old1", "old3"},  // a byte-order mark is no number
      {"-4\nx1\n", "old1", "old3"},
      {"5\nx1\n", "x1", ""},                                // missing lines read as ""
      {std::string("3\nx1\0y\nx2\nx3\n", 13), "x1", "x2"},  // a zero byte ends a line
  };
  for (const Case& c : cases) {
    for (int i = 1; i <= 5; ++i) TextTable[i] = "old" + std::to_string(i);
    harness::WriteFile("res/loc/c.txt", c.file);
    Load("c");
    SCOPED_TRACE(c.file);
    EXPECT_EQ(TextTable[1], c.want1);
    EXPECT_EQ(TextTable[3], c.want3);
  }
}

TEST_F(LanguageTest, CountAboveTheTableReadsOnly2047Lines) {
  harness::WriteFile("res/loc/big.txt", LanguageFile("5000", "L", 2100));
  BuildLanguageList();
  Load("big");
  EXPECT_EQ(TextTable[2047], "L2047");
  EXPECT_EQ(TextTable[1], "L1");
  // Nothing past the table is written: the language list beside it stays.
  EXPECT_EQ(LanguageCount, 1);
  EXPECT_EQ(LanguageList[1], "big");
}

}  // namespace
