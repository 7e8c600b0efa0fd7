// level_data.cpp - the demo's level sequence, the hint script and the
// decoding of .lev bytes.
#include "game/level_data.h"

// Slot 0 is a filler, since LevelIndex counts from 1. ResetLevelSequence holds its own copy of
// these start values, so a change here must be made there too.
int LevelOrder[6] = {0, 1, 3, 8, 15, 23};
int LevelIndex = 1;
int DemoLevelCount = 5;
int Difficulty = DifficultyEasy;
int SkipBackground = 0;

int HintFlag = 0;
int HintByte1[HintRecordCount + 1];
int HintByte2[HintRecordCount + 1];
int HintColumn[HintRecordCount + 1];
int HintRow[HintRecordCount + 1];
int HintAngle[HintRecordCount + 1];
std::string HintText[HintRecordCount + 1];

namespace {

class ByteReader {
 public:
  // Only a reference is kept, so the vector must outlive the reader and stay unchanged while it is
  // in use.
  explicit ByteReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

  bool Byte(int& out) {
    if (pos_ >= bytes_.size()) return false;
    out = bytes_[pos_++];
    return true;
  }

  bool Int(std::int32_t& out) {
    // pos_ never passes the size, so this unsigned subtraction cannot wrap. On failure neither
    // pos_ nor out changes.
    if (bytes_.size() - pos_ < 4) return false;
    // Lowest byte first: 44, 1, 0, 0 gives 44 + 256 = 300. Widening to unsigned before the shift
    // keeps a top byte of 128 or more from being shifted into a sign bit.
    const std::uint32_t v = static_cast<std::uint32_t>(bytes_[pos_]) |
                            static_cast<std::uint32_t>(bytes_[pos_ + 1]) << 8 |
                            static_cast<std::uint32_t>(bytes_[pos_ + 2]) << 16 |
                            static_cast<std::uint32_t>(bytes_[pos_ + 3]) << 24;
    out = static_cast<std::int32_t>(v);
    pos_ += 4;
    return true;
  }

  // Bytes up to a line feed or a zero byte (either consumed) or the end of
  // the data; carriage returns are dropped. False when the line with its
  // end takes more than max_bytes.
  bool Line(std::string& line, std::size_t max_bytes) {
    line.clear();
    const std::size_t start = pos_;
    while (pos_ < bytes_.size()) {
      const char ch = static_cast<char>(bytes_[pos_++]);
      if (ch == '\n' || ch == '\0') break;
      if (ch != '\r') line.push_back(ch);
    }
    // The count covers all bytes consumed, including dropped carriage returns and the line end:
    // with a limit of 34, 32 characters plus both end bytes pass and 33 fail. Running out of data
    // is not an error here, so a last line may lack its end.
    return pos_ - start <= max_bytes;
  }

  std::size_t Size() const { return bytes_.size(); }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t pos_ = 0;
};

}  // namespace

namespace {

// The result is always false, so a caller can record the reason and fail in one return statement.
bool Refuse(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

}  // namespace

bool DecodeLevel(const std::vector<std::uint8_t>& bytes, LevelData& level, std::string* why) {
  ByteReader in(bytes);
  const std::string cut_short =
      "it ends after " + std::to_string(in.Size()) + " bytes, before its format does";
  for (int r = 1; r <= BoardRows; ++r) {
    for (int c = 1; c <= BoardColumns; ++c) {
      // Codes go straight into level before they are checked, so a refused file leaves it partly
      // filled; LoadLevel therefore decodes into a local and copies only on success.
      std::int32_t& code = level.layout.tiles[c][r];
      if (!in.Int(code)) return Refuse(why, cut_short);
      if (code < TileEmpty || code > TileLast) {  // outside the tile strip
        return Refuse(why, "tile code " + std::to_string(code) + " in column " + std::to_string(c) +
                               ", row " + std::to_string(r) + " is not a tile");
      }
    }
  }
  if (!in.Byte(level.background)) return Refuse(why, cut_short);
  if (!in.Int(level.hint_flag)) return Refuse(why, cut_short);
  if (level.hint_flag != 0) {
    // All records are allocated at once because LoadLevel reads every one of them whenever the
    // flag is set.
    level.hints.resize(HintRecordCount);
    int k = 0;
    for (LevelHint& h : level.hints) {
      ++k;
      if (!in.Byte(h.byte1) || !in.Byte(h.byte2) || !in.Byte(h.column) || !in.Byte(h.row)) {
        return Refuse(why, cut_short);
      }
      std::int32_t angle = 0;
      if (!in.Int(angle)) return Refuse(why, cut_short);
      h.angle = angle;
      if (!in.Line(h.text, kMaxHintLineBytes)) {
        return Refuse(why, "the text line of hint " + std::to_string(k) + " is longer than " +
                               std::to_string(kMaxHintLineBytes) + " bytes");
      }
    }
  }
  return true;
}

void ResetLevelSequence() {
  const int order[6] = {0, 1, 3, 8, 15, 23};
  for (int k = 0; k < 6; ++k) LevelOrder[k] = order[k];
  LevelIndex = 1;
  DemoLevelCount = 5;
  Difficulty = DifficultyEasy;
  SkipBackground = 0;
  HintFlag = 0;
  // Slot 0 is cleared as well. With every column at 0 the hint script has length 0.
  for (int k = 0; k <= HintRecordCount; ++k) {
    HintByte1[k] = HintByte2[k] = HintColumn[k] = HintRow[k] = HintAngle[k] = 0;
    HintText[k].clear();
  }
}
