// level_file.cpp - the demo's level sequence and the reader of .lev files:
// board, player, snowmen, trees, background and hint script.
#include "game/level_file.h"

#include <cstdint>
#include <vector>

#include "game/board.h"
#include "objects/decorations.h"
#include "objects/player.h"
#include "text/colour_text.h"

int LevelOrder[6] = {0, 1, 3, 8, 15, 23};
int LevelIndex = 1;
int DemoLevelCount = 5;
int Difficulty = 1;
int SkipBackground = 0;
Image LevelBackImage = nullptr;

int HintFlag = 0;
int HintByte1[129];
int HintByte2[129];
int HintColumn[129];
int HintRow[129];
int HintAngle[129];
std::string HintText[129];

namespace {

constexpr int kTileCount = BoardColumns * BoardRows;  // 336 codes, row 1 first
constexpr int kHintRecords = 128;

struct HintRecord {
  int byte1 = 0, byte2 = 0, column = 0, row = 0, angle = 0;
  std::string text;
};

// Everything a level file holds, decoded and checked before anything of the
// running game is touched.
struct LevelData {
  std::int32_t codes[kTileCount] = {};
  int background = 0;
  std::int32_t hint_flag = 0;
  std::vector<HintRecord> hints;
};

class ByteReader {
 public:
  explicit ByteReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

  bool Byte(int& out) {
    if (pos_ >= bytes_.size()) return false;
    out = bytes_[pos_++];
    return true;
  }

  bool Int(std::int32_t& out) {
    if (bytes_.size() - pos_ < 4) return false;
    const std::uint32_t v = static_cast<std::uint32_t>(bytes_[pos_]) |
                            static_cast<std::uint32_t>(bytes_[pos_ + 1]) << 8 |
                            static_cast<std::uint32_t>(bytes_[pos_ + 2]) << 16 |
                            static_cast<std::uint32_t>(bytes_[pos_ + 3]) << 24;
    out = static_cast<std::int32_t>(v);
    pos_ += 4;
    return true;
  }

  // Bytes up to a line feed or a zero byte (either consumed) or the end of
  // the data; carriage returns are dropped.
  std::string Line() {
    std::string line;
    while (pos_ < bytes_.size()) {
      const char ch = static_cast<char>(bytes_[pos_++]);
      if (ch == '\n' || ch == '\0') break;
      if (ch != '\r') line.push_back(ch);
    }
    return line;
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t pos_ = 0;
};

bool DecodeLevel(const std::vector<std::uint8_t>& bytes, LevelData& level) {
  ByteReader in(bytes);
  for (std::int32_t& code : level.codes) {
    if (!in.Int(code)) return false;
    if (code < 0 || code > 120) return false;  // outside the tile strip
  }
  if (!in.Byte(level.background)) return false;
  if (!in.Int(level.hint_flag)) return false;
  if (level.hint_flag != 0) {
    level.hints.resize(kHintRecords);
    for (HintRecord& h : level.hints) {
      if (!in.Byte(h.byte1) || !in.Byte(h.byte2) || !in.Byte(h.column) || !in.Byte(h.row)) {
        return false;
      }
      std::int32_t angle = 0;
      if (!in.Int(angle)) return false;
      h.angle = angle;
      h.text = in.Line();
    }
  }
  return true;
}

}  // namespace

std::string LevelFileName(int number) {
  std::string name = "bin\\";
  if (Difficulty == 1) name += "MPEASY-";
  return name + ZeroPad(number, 3) + ".lev";
}

void LoadLevel(int number) {
  // A file that is missing, short or holds an impossible tile code changes
  // nothing at all: board, background, hints and objects stay as they were.
  std::vector<std::uint8_t> bytes;
  if (!LoadFileBytes(LevelFileName(number), bytes)) return;
  LevelData level;
  if (!DecodeLevel(bytes, level)) return;

  int i = 0;
  for (int r = 1; r <= BoardRows; ++r) {
    for (int c = 1; c <= BoardColumns; ++c) {
      const std::int32_t v = level.codes[i++];
      TileGrid[c][r] = v;
      MarkGrid[c][r] = 0;
      const int x = BoardOriginX + (c - 1) * CellSize;
      const int y = BoardOriginY + (r - 1) * CellSize;
      if (v == 111 || v == 113) {
        if (v == 111) {
          Player::Create(x, y, 12, 3);
        } else {
          Player::Create(x, y, 13, 1);
        }
        TileGrid[c][r] = 0;
      }
      if (v >= 91 && v <= 96) Snowman::Create(x, y, v);
      if (v >= 98 && v <= 99) Tree::Create(x, y, v);
      TileGrid[0][r] = 1;
      TileGrid[22][r] = 1;
      TileGrid[c][0] = 1;
    }
  }

  if (SkipBackground == 0) {
    Image back = LoadImage("gfx\\area0" + std::to_string(level.background + 1) + "_back.png");
    if (LevelBackImage != nullptr) FreeImage(LevelBackImage);
    LevelBackImage = back;
  }

  HintFlag = level.hint_flag;
  if (HintFlag != 0) {
    for (int k = 1; k <= kHintRecords; ++k) {
      const HintRecord& h = level.hints[k - 1];
      HintByte1[k] = h.byte1;
      HintByte2[k] = h.byte2;
      HintColumn[k] = h.column;
      HintRow[k] = h.row;
      HintAngle[k] = h.angle;
      HintText[k] = h.text;
    }
  }
}

void ResetLevelGlobals() {
  const int order[6] = {0, 1, 3, 8, 15, 23};
  for (int k = 0; k < 6; ++k) LevelOrder[k] = order[k];
  LevelIndex = 1;
  DemoLevelCount = 5;
  Difficulty = 1;
  SkipBackground = 0;
  if (LevelBackImage != nullptr) FreeImage(LevelBackImage);
  LevelBackImage = nullptr;
  HintFlag = 0;
  for (int k = 0; k < 129; ++k) {
    HintByte1[k] = HintByte2[k] = HintColumn[k] = HintRow[k] = HintAngle[k] = 0;
    HintText[k].clear();
  }
}
