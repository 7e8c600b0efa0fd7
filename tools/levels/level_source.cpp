// level_source.cpp - parsing level sources, joining terrain and writing
// .lev bytes.
#include "level_source.h"

#include <cstdlib>
#include <sstream>
#include <utility>

#include "prop_check.h"

namespace levels {

namespace {

// The table's row a level-source letter writes, or nullptr for a letter
// the sources do not use.
const TileKind* KindOfLetter(char ch) {
  // Letter 0 marks a kind that has no source letter, so a NUL byte in a grid row must not match
  // it.
  for (const TileKind& k : kTileKinds)
    if (k.letter != 0 && k.letter == ch) return &k;
  return nullptr;
}

bool Known(char ch) { return KindOfLetter(ch) != nullptr; }

// Text made only of blanks gives an empty string, which ParseLevelSource takes as a blank line.
std::string Trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// The whole word must be a number: "12x" stops strtol at the x and is refused. A number too long
// for strtol comes back clamped, so the range test refuses it too. On failure out keeps its old
// value.
bool ParseInt(const std::string& word, int& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(word.c_str(), &end, 10);
  if (*end != '\0' || v < -1000000 || v > 1000000) return false;
  out = static_cast<int>(v);
  return true;
}

// Needs exactly kRows rows of kColumns known letters: the rows are indexed and the KindOfLetter
// result is dereferenced without a test. ParseLevelSource has checked both before it calls this.
void JoinTerrain(const std::vector<std::string>& rows, LevelLayout& grid) {
  // Off the grid this gives NUL, which no tile letter equals, so the two joining rules can each
  // decide what the edge means.
  auto at = [&rows](int r, int c) -> char {
    if (r < 0 || r >= kRows || c < 0 || c >= kColumns) return '\0';
    return rows[r][c];
  };
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      char ch = rows[r][c];
      const TileKind& kind = *KindOfLetter(ch);
      int code = kind.first;
      if (kind.join == TileJoin::kTerrain) {
        // Terrain joins up: the piece is the first code plus a mask of
        // same-set neighbours (1 above, 2 right, 4 below, 8 left); the
        // screen edge counts as joined.
        auto joined = [&](int rr, int cc) {
          char n = at(rr, cc);
          return n == '\0' || n == ch;
        };
        // A piece with its own letter above and to the right, and other letters below and left,
        // gets 1 + 2 = 3. In the top left corner with other letters around it, the two edges give
        // 1 + 8 = 9.
        code += (joined(r - 1, c) ? 1 : 0) + (joined(r, c + 1) ? 2 : 0) +
                (joined(r + 1, c) ? 4 : 0) + (joined(r, c - 1) ? 8 : 0);
      } else if (kind.join == TileJoin::kLedge) {
        // A run of ledges: left end, middle pieces, right end.
        bool left = at(r, c - 1) == ch;
        bool right = at(r, c + 1) == ch;
        // Three ledges in a row get 0, 1, 2. The screen edge does not count as a neighbour here,
        // and a ledge standing alone gets the middle piece, 1.
        code += (!left && right) ? 0 : (left && !right) ? 2 : 1;
      }
      // The source is row first from 0, the board column first from 1: rows[0][2] lands in
      // tiles[3][1].
      grid.tiles[c + 1][r + 1] = code;
    }
  }
}

}  // namespace

// Reads line by line and stops at the first fault, when out may already hold the title, background
// or hints read so far, but not the grid.
bool ParseLevelSource(const std::string& text, LevelSource& out, std::string& error) {
  out = LevelSource{};
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool have_background = false;
  std::vector<std::string> rows;
  bool in_grid = false;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    // Grid rows are measured untrimmed, so a CRLF ending would make each one a character too wide.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Inside the grid every line is a row: blank lines and those starting with ; or # get no
    // special treatment until kRows rows are in.
    if (in_grid) {
      if (static_cast<int>(line.size()) != kColumns)
        return fail("grid rows are " + std::to_string(kColumns) + " characters wide");
      for (char ch : line)
        if (!Known(ch)) return fail(std::string("unknown tile character '") + ch + "'");
      rows.push_back(line);
      if (static_cast<int>(rows.size()) == kRows) in_grid = false;
      continue;
    }
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';') continue;
    if (t[0] == '#') {
      if (out.title.empty()) out.title = Trim(t.substr(1));
      continue;
    }
    std::istringstream words(t);
    std::string word;
    words >> word;
    if (word == "background") {
      std::string value, extra;
      // With no number given, value stays empty and ParseInt refuses it; a second word is caught
      // by reading into extra.
      words >> value;
      int b = 0;
      if (!ParseInt(value, b) || b < 0 || b > 255 || (words >> extra))
        return fail("background takes one number 0..255");
      out.background = b;
      have_background = true;
    } else if (word == "grid") {
      if (!rows.empty()) return fail("a level has one grid");
      in_grid = true;
    } else if (word == "hint") {
      std::vector<std::string> args;
      std::string a;
      while (words >> a) args.push_back(a);
      HintRecord h;
      int text_entry = 0;
      // The count is tested first, so the args read after it exist.
      if ((args.size() != 4 && args.size() != 6) || !ParseInt(args[0], h.column) ||
          !ParseInt(args[1], h.row) || !ParseInt(args[2], h.angle) ||
          !ParseInt(args[3], text_entry))
        return fail("hint takes column row angle text-entry [byte1 byte2]");
      if (args.size() == 6 && (!ParseInt(args[4], h.byte1) || !ParseInt(args[5], h.byte2) ||
                               h.byte1 < 0 || h.byte1 > 255 || h.byte2 < 0 || h.byte2 > 255))
        return fail("hint bytes are 0..255");
      if (h.column < 1 || h.column > kColumns || h.row < 1 || h.row > kRows)
        return fail("hint cell lies outside the board");
      if (text_entry < 0 || text_entry > 2047) return fail("hint text entry is 0..2047");
      if (static_cast<int>(out.hints.size()) == kHintRecords)
        return fail("at most " + std::to_string(kHintRecords) + " hints");
      // Written back from the number, so "007" is stored as "7".
      h.text = std::to_string(text_entry);
      out.hints.push_back(h);
    } else {
      return fail("unknown keyword '" + word + "'");
    }
  }
  // Catches a text that ends inside the grid as well as one that never opens a grid.
  if (in_grid || static_cast<int>(rows.size()) != kRows)
    return fail("the grid needs " + std::to_string(kRows) + " rows");
  if (!have_background) return fail("no background line");
  // Joining waits for the whole grid because a piece depends on the row below it.
  JoinTerrain(rows, out.grid);
  return true;
}

// Works on the joined codes and collects every problem instead of stopping at the first.
std::vector<std::string> CheckLevelRules(const LevelSource& level) {
  std::vector<std::string> problems;
  int starts = 0, exits = 0;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      int v = level.grid.tiles[c][r];
      std::string where = " at column " + std::to_string(c) + ", row " + std::to_string(r);
      if (v > TileExit && v <= TileExitOpen) problems.push_back("exit animation code" + where);
      if (v == TileExit) ++exits;
      if (v == TileStartRight || v == TileStartLeft) {
        ++starts;
        // In the bottom row nothing lies below, so 0 stands in and the row past the board is not
        // read.
        int below = r < kRows ? level.grid.tiles[c][r + 1] : 0;
        if (r >= kRows - 1) problems.push_back("start too low" + where);
        if (!TileIsSolid(below) || below == TileIce)
          problems.push_back("start not on solid ground" + where);
      }
      bool hud = c >= 20 && r >= 14;
      const TileKind* kind = TileKindOf(v);
      if (hud && v != 0 && !(kind != nullptr && kind->scenery))
        problems.push_back("the block counter corner holds more than scenery" + where);
    }
  }
  // LevelAttempt takes the first start it meets and turns the others into empty cells, so a second
  // one would vanish unnoticed.
  if (starts != 1) problems.push_back("a level needs exactly one start");
  if (exits < 1) problems.push_back("a level needs an exit");
  for (std::string& p : CheckProps(level.grid)) problems.push_back(std::move(p));
  return problems;
}

std::vector<std::uint8_t> EncodeLev(const LevelSource& level) {
  std::vector<std::uint8_t> out;
  // Lowest byte first: 258 goes out as 2, 1, 0, 0. The unsigned copy lets a negative angle be
  // shifted out as its two's complement bytes.
  auto put_int = [&out](std::int32_t v) {
    std::uint32_t u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  };
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) put_int(level.grid.tiles[c][r]);
  out.push_back(static_cast<std::uint8_t>(level.background));
  put_int(level.hints.empty() ? 0 : 1);
  // Without hints the file ends after the flag, at 336 * 4 + 1 + 4 = 1349 bytes.
  if (level.hints.empty()) return out;
  for (int i = 0; i < kHintRecords; ++i) {
    HintRecord h = i < static_cast<int>(level.hints.size()) ? level.hints[i] : HintRecord{};
    out.push_back(static_cast<std::uint8_t>(h.byte1));
    out.push_back(static_cast<std::uint8_t>(h.byte2));
    out.push_back(static_cast<std::uint8_t>(h.column));
    out.push_back(static_cast<std::uint8_t>(h.row));
    put_int(h.angle);
    // Unused records carry text entry 0; their column 0 ends the script.
    std::string text = h.text.empty() ? "0" : h.text;
    // The text has no fixed width, so the newline is what ends a record. An unused one takes 4 + 4
    // + 2 = 10 bytes.
    out.insert(out.end(), text.begin(), text.end());
    out.push_back('\n');
  }
  return out;
}

}  // namespace levels
