// language_files_test.cpp - the shipped language files: plain printable
// text with the count on line 1, English listed first, every text a screen
// draws present in every language, and every text fitting its place on the
// screen when set with the game's own fonts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/language.h"
#include "loc_layout.h"
#include "platform/platform.h"
#include "support/harness.h"
#include "text/bitmap_font.h"

namespace {

class LanguageFilesTest : public harness::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitPlatform();
    BuildLanguageList();
  }
  std::vector<std::string> Languages() const {
    std::vector<std::string> names;
    for (int i = 1; i <= LanguageCount; ++i) names.push_back(LanguageList[i]);
    return names;
  }
};

TEST_F(LanguageFilesTest, EnglishIsListedFirstAmongAtLeastTwoLanguages) {
  ASSERT_GE(LanguageCount, 2);
  EXPECT_EQ(LanguageList[1], "English");
}

TEST_F(LanguageFilesTest, FilesArePrintableAsciiWithTheLineCountFirst) {
  for (const std::string& name : Languages()) {
    SCOPED_TRACE(name);
    const std::vector<std::uint8_t> bytes = harness::ReadFileBytes("res/loc/" + name + ".txt");
    ASSERT_FALSE(bytes.empty());
    std::vector<std::string> lines(1);
    for (std::uint8_t b : bytes) {
      if (b == '\n') {
        lines.emplace_back();
        continue;
      }
      ASSERT_TRUE(b >= 32 && b <= 126) << "byte " << int(b) << " on line " << lines.size();
      lines.back() += static_cast<char>(b);
    }
    ASSERT_TRUE(lines.back().empty()) << "the last line has no line feed";
    lines.pop_back();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], std::to_string(lines.size() - 1));
    EXPECT_EQ(TextToIntRaw(lines[0]), static_cast<int>(lines.size()) - 1);
  }
}

TEST_F(LanguageFilesTest, EveryTextTheScreensDrawIsPresentInEveryLanguage) {
  ASSERT_TRUE(ChangeDir("res"));
  for (const std::string& name : Languages()) {
    SCOPED_TRACE(name);
    // Clear the table so no text is left over from the language before.
    for (std::string& t : TextTable) t.clear();
    LoadLanguage(name);
    for (int e : locgen::UsedEntries()) EXPECT_FALSE(TextTable[e].empty()) << "entry " << e;
    // The menus read their copies, which the loader fills from the table.
    EXPECT_EQ(MenuLabels[0], TextTable[1]);
    EXPECT_EQ(PlayMenuLabels[3], TextTable[54]);
  }
}

TEST_F(LanguageFilesTest, EveryTextFitsItsPlaceAtItsScale) {
  OpenScreen(1024, 768, 0, 60, 0);
  ASSERT_TRUE(ChangeDir("res"));
  std::unique_ptr<TBitmapFont> font32(TBitmapFont::Load("fonts\\32px.png"));
  std::unique_ptr<TBitmapFont> font51(TBitmapFont::Load("fonts\\51px.png"));
  ASSERT_EQ(font32->CellWidth, 32);
  ASSERT_EQ(font51->CellWidth, 51);
  for (const std::string& name : Languages()) {
    SCOPED_TRACE(name);
    LoadLanguage(name);
    for (int e : locgen::UsedEntries()) {
      const locgen::TextPlace* place = locgen::PlaceOf(e);
      ASSERT_NE(place, nullptr);
      const TBitmapFont& font = place->font == 51 ? *font51 : *font32;
      const std::string text = TextTable[e] + place->suffix;
      const double width = font.GetWidth(text) * static_cast<double>(place->scale);
      EXPECT_LE(width, place->max_width)
          << "entry " << e << " \"" << text << "\" (" << place->where << ")";
      // Every text a screen draws shows something.
      EXPECT_GT(width, 0.0) << "entry " << e;
    }
  }
}

TEST_F(LanguageFilesTest, TheFitCheckCatchesATextThatIsTooLong) {
  OpenScreen(1024, 768, 0, 60, 0);
  std::unique_ptr<TBitmapFont> font32(TBitmapFont::Load("res\\fonts\\32px.png"));
  // An option label has about 220 pixels before its value starts.
  const locgen::TextPlace* label = locgen::PlaceOf(40);
  ASSERT_NE(label, nullptr);
  EXPECT_GT(font32->GetWidth("Lautstaerke der Hintergrundmusik") * label->scale, label->max_width);
  EXPECT_LE(font32->GetWidth("Music") * label->scale, label->max_width);
}

}  // namespace
