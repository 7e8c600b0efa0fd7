// hint_place_test.cpp - where the tutorial's hints stand on the shipped
// boards: no hint text, in any language, lies over the exit, a sack, the
// player's start or a prop, measured with the game's own font where the play
// loop draws it; and a hint with nothing on the board to point at shows no
// arrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/language.h"
#include "game/board.h"
#include "game/hint_script.h"
#include "game/level_data.h"
#include "platform/platform.h"
#include "support/harness.h"
#include "text/bitmap_font.h"

namespace {

// What a player must see of the board, and so no hint text may cover.
const char* Needed(std::int32_t code) {
  if (code == TileExit) return "the exit";
  if (code == TileSack) return "a sack";
  if (code == TileStartRight || code == TileStartLeft) return "the start";
  if (code >= TileSnowmanFirst && code <= TileSnowmanLast) return "a snowman";
  if (code >= TileTreeFirst && code <= TileTreeLast) return "a tree";
  // the passable decorations, whose codes follow the start codes
  if (code > TileStartLeft && code <= TileLast) return "a prop";
  return nullptr;
}

class HintPlaces : public harness::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitPlatform();
    BuildLanguageList();
    OpenScreen(1024, 768, 0, 60, 0);
    ASSERT_TRUE(ChangeDir("res"));
    for (const auto& entry : std::filesystem::directory_iterator("bin"))
      if (entry.path().extension() == ".lev") files_.push_back(entry.path().filename().string());
    std::sort(files_.begin(), files_.end());
    ASSERT_EQ(files_.size(), 10u);
  }
  std::vector<std::string> files_;
};

}  // namespace

// The text is drawn from the left edge of the hint's cell, 32 pixels above
// it, in the small font at 0.65: every cell that rectangle touches is
// checked against the level's tiles.
TEST_F(HintPlaces, NoHintTextCoversWhatThePlayerNeeds) {
  std::unique_ptr<TBitmapFont> font32(TBitmapFont::Load("fonts\\32px.png"));
  ASSERT_NE(font32, nullptr);
  int hints = 0;
  for (int language = 1; language <= LanguageCount; ++language) {
    const std::string name = LanguageList[language];
    LoadLanguage(name);
    for (const std::string& file : files_) {
      LevelData level;
      ASSERT_TRUE(DecodeLevel(harness::ReadFileBytes("bin/" + file), level)) << file;
      for (const LevelHint& h : level.hints) {
        if (h.column == 0) break;
        const std::string& text = TextTable[TextToIntRaw(h.text)];
        const int x = CellToX(h.column), y = CellToY(h.row) - 32;
        const int width = static_cast<int>(std::ceil(font32->GetWidth(text) * 0.65));
        const int height = static_cast<int>(std::ceil(font32->CellHeight * 0.65));
        for (int c = 1; c <= BoardColumns; ++c)
          for (int r = 1; r <= BoardRows; ++r) {
            const bool overlaps = CellToX(c) < x + width && x < CellToX(c) + CellSize &&
                                  CellToY(r) < y + height && y < CellToY(r) + CellSize;
            const char* what = Needed(level.layout.tiles[c][r]);
            EXPECT_FALSE(overlaps && what != nullptr)
                << name << " " << file << ": \"" << text << "\" from cell " << h.column << ", "
                << h.row << " covers " << what << " at " << c << ", " << r;
          }
        ++hints;
      }
    }
  }
  EXPECT_GT(hints, 0);
}

// The tutorial's restart hint is about keys, not about a place on the
// board: it stands as text alone. Every other hint keeps its arrow.
TEST_F(HintPlaces, OnlyTheHintAboutKeysGoesWithoutAnArrow) {
  LoadLanguage("English");
  for (const std::string& file : files_) {
    LevelData level;
    ASSERT_TRUE(DecodeLevel(harness::ReadFileBytes("bin/" + file), level)) << file;
    for (const LevelHint& h : level.hints) {
      if (h.column == 0) break;
      const std::string& text = TextTable[TextToIntRaw(h.text)];
      const bool about_keys = text.find("Escape") != std::string::npos;
      EXPECT_EQ(h.byte1 == HintTextOnly, about_keys) << file << ": \"" << text << "\"";
    }
  }
}
