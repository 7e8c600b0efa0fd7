// language_files_test.cpp - the shipped language files: plain printable
// text with the count on line 1, English listed first, every text a screen
// draws present in every language, and every text fitting its place on the
// screen when set with the game's own fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/language.h"
#include "game/board.h"
#include "game/level_data.h"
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
    EXPECT_EQ(MenuLabels[0], TextTable[kTextStartGame]);
    EXPECT_EQ(PlayMenuLabels[3], TextTable[kTextLeaveToTitle]);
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
      const TextPlace* place = PlaceOfText(e);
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

// The game frame's inner edge on the rows y0..y1, looking from x towards
// the right (step 1) or the left (step -1): the first column where a frame
// pixel shows, or the column just past the screen.
int FrameEdge(Image frame, int x, int step, int y0, int y1) {
  int edge = step > 0 ? 1024 : -1;
  EXPECT_TRUE(LockImage(frame));
  for (int y = std::max(y0, 0); y <= y1 && y < 768; ++y)
    for (int px = x; px != edge; px += step)
      if ((ReadPixel(px, y) >> 24) != 0) {
        edge = px;
        break;
      }
  UnlockImage(frame);
  return edge;
}

// Every tutorial hint of every level, in every language, stays inside the
// game frame where the play loop draws it: from the left edge of the hint's
// cell, 32 pixels above the cell, in the small font at 0.65. The level
// caption, centred and at the top of its pulse, stays inside as well.
TEST_F(LanguageFilesTest, EveryHintAndCaptionFitsInsideTheFrame) {
  OpenScreen(1024, 768, 0, 60, 0);
  ASSERT_TRUE(ChangeDir("res"));
  std::unique_ptr<TBitmapFont> font32(TBitmapFont::Load("fonts\\32px.png"));
  std::unique_ptr<TBitmapFont> font51(TBitmapFont::Load("fonts\\51px.png"));
  Image frame = LoadImage("gfx\\gameframeA.png");
  ASSERT_NE(frame, nullptr);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator("bin"))
    if (entry.path().extension() == ".lev") files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 10u);
  int hints = 0;
  for (const std::string& name : Languages()) {
    LoadLanguage(name);
    for (const std::string& file : files) {
      LevelData level;
      ASSERT_TRUE(DecodeLevel(harness::ReadFileBytes("bin/" + file), level)) << file;
      for (const LevelHint& h : level.hints) {
        if (h.column == 0) break;
        const int entry = TextToIntRaw(h.text);
        ASSERT_TRUE(entry >= 1 && entry < 2048) << file;
        const std::string& text = TextTable[entry];
        const int x = CellToX(h.column), y = CellToY(h.row) - 32;
        const int width = static_cast<int>(std::ceil(font32->GetWidth(text) * 0.65));
        const int height = static_cast<int>(std::ceil(font32->CellHeight * 0.65));
        const int edge = FrameEdge(frame, x, 1, y, y + height);
        EXPECT_GE(y, 0) << name << " " << file << " hint at " << h.column << ", " << h.row;
        EXPECT_LE(x + width, edge)
            << name << " " << file << " hint at " << h.column << ", " << h.row << ": \"" << text
            << "\" is " << width << " px wide from x " << x << ", the frame begins at " << edge;
        ++hints;
      }
    }
    const std::string caption = TextTable[kTextLevelCaption] + " 023";
    const int half = static_cast<int>(std::ceil(font51->GetWidth(caption) * 1.6 / 2));
    const int top = 236 - static_cast<int>(std::ceil(font51->CellHeight * 1.18 / 2));
    const int bottom = 244 + static_cast<int>(std::ceil(font51->CellHeight * 1.18 / 2));
    EXPECT_LE(512 + half, FrameEdge(frame, 512, 1, top, bottom)) << name << " caption";
    EXPECT_GT(512 - half, FrameEdge(frame, 512, -1, top, bottom)) << name << " caption";
  }
  EXPECT_GT(hints, 0);
  FreeImage(frame);
}

// The fit check and the presence check above cover the named texts only, so
// a screen that drew a text by a written entry number would escape both. No
// source file indexes the text table or a label list with a number (the
// language code, which declares their sizes, fills them from the names).
TEST(ScreenTexts, AreNamedNeverNumbered) {
  const std::regex numbered(R"((TextTable|MenuLabels|OptionHints|PlayMenuLabels)\[\s*[0-9])");
  int files = 0;
  const std::filesystem::path src = std::filesystem::path(FROSTWICK_SOURCE_DIR) / "src";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    if (entry.path().stem() == "language") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string code = text.str();
    ++files;
    std::smatch m;
    EXPECT_FALSE(std::regex_search(code, m, numbered))
        << entry.path() << " names a text by number: " << m.str(0);
  }
  EXPECT_GT(files, 50);
}

TEST_F(LanguageFilesTest, TheFitCheckCatchesATextThatIsTooLong) {
  OpenScreen(1024, 768, 0, 60, 0);
  std::unique_ptr<TBitmapFont> font32(TBitmapFont::Load("res\\fonts\\32px.png"));
  // An option label has about 220 pixels before its value starts.
  const TextPlace* label = PlaceOfText(kTextMusicVolumeLabel);
  ASSERT_NE(label, nullptr);
  EXPECT_GT(font32->GetWidth("Lautstaerke der Hintergrundmusik") * label->scale, label->max_width);
  EXPECT_LE(font32->GetWidth("Music") * label->scale, label->max_width);
}

}  // namespace
