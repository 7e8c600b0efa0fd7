// search.cpp - packed positions, their table and the relaxed bounds.
#include "search.h"

#include <algorithm>
#include <cstring>

namespace levels {

namespace {

// The update count a decoded attempt starts from: late enough that every
// clock reading it sets up lies after the level start.
constexpr long kDecodedBase = 1000;

// Header bits of a packed position, from bit 0: column 5, row 5, facing
// right 1, walk hold-back 3, blocks left 8, blocks placed 8, sacks taken 5.
constexpr int kHeaderBits = 35;
// Ice: 0 whole, 1..121 cracking (the age of the crack at the next update),
// then broken, then a block in the emptied cell.
constexpr int kIceBits = 7;
constexpr std::uint64_t kIceBroken = 122;
constexpr std::uint64_t kIceBlock = 123;
// Sacks: 0 there, 1 taken, 2 a block in the emptied cell.
constexpr int kSackBits = 2;
// A walk held back by a turn waits at most this many updates.
constexpr int kMaxHoldBack = 6;

std::uint64_t Get(const std::uint64_t* key, int offset, int width) {
  return (key[offset / 64] >> (offset % 64)) & ((std::uint64_t{1} << width) - 1);
}

void Set(std::uint64_t* key, int offset, int width, std::uint64_t value) {
  const std::uint64_t mask = ((std::uint64_t{1} << width) - 1) << (offset % 64);
  key[offset / 64] = (key[offset / 64] & ~mask) | ((value << (offset % 64)) & mask);
}

bool Fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

std::string CellName(int c, int r) {
  return "column " + std::to_string(c) + ", row " + std::to_string(r);
}

bool Open(const TileCodes& t, int c, int r) {
  if (c < 1 || c > BoardColumns || r < 1 || r > BoardRows) return false;
  // Open for good on the relaxed board: what can be walked into, and what
  // breaks away.
  const TileKind* k = TileKindOf(t[c][r]);
  return k == nullptr || !k->solid || k->breaks;
}

}  // namespace

StateLayout::StateLayout(const LevelLayout& level, const LevelAttempt& rest) {
  const LevelAttempt loaded(level);
  std::memcpy(base_, loaded.tiles_, sizeof base_);
  for (auto& column : field_of_)
    for (int& f : column) f = -1;

  int sacks = 0;
  for (int c = 1; c <= BoardColumns; ++c)
    for (int r = 1; r <= BoardRows; ++r) sacks += base_[c][r] == TileSack;
  sacks_ = sacks;
  // The most climbs the player can ever make.
  const int budget = rest.blocks_left() + BlocksPerSack * (sacks - rest.sacks_taken());

  // Cells the player may stand in: open cells above the bottom row, reached
  // from the start with no more climbs than the budget (walking and falling
  // free, whether or not anything carries the player there).
  int ups[GridColumns][GridRows];
  for (auto& column : ups)
    for (int& u : column) u = 1 << 20;
  std::vector<std::pair<int, int>> queue;
  auto alive = [this](int c, int r) { return r < BoardRows && Open(base_, c, r); };
  if (rest.has_player() && alive(rest.column(), rest.row())) {
    ups[rest.column()][rest.row()] = 0;
    queue.push_back({rest.column(), rest.row()});
  }
  // Breadth-first in rounds of equal climbs.
  for (int round = 0; round <= budget && !queue.empty(); ++round) {
    std::vector<std::pair<int, int>> next;
    for (std::size_t i = 0; i < queue.size(); ++i) {
      auto [c, r] = queue[i];
      if (ups[c][r] != round || base_[c][r] == TileExit) continue;
      const std::pair<int, int> free_moves[] = {{c - 1, r}, {c + 1, r}, {c, r + 1}};
      for (auto [nc, nr] : free_moves)
        if (alive(nc, nr) && ups[nc][nr] > round) {
          ups[nc][nr] = round;
          queue.push_back({nc, nr});
        }
      if (alive(c, r - 1) && ups[c][r - 1] > round + 1) {
        ups[c][r - 1] = round + 1;
        next.push_back({c, r - 1});
      }
    }
    queue.swap(next);
  }

  std::vector<std::pair<int, int>> cells;
  auto add = [&](int c, int r) {
    if (c < 1 || c > BoardColumns || r < 1 || r > BoardRows) return;
    if (field_of_[c][r] != -1) return;
    field_of_[c][r] = -2;
    cells.push_back({c, r});
  };
  // A block can go where a cell is empty or may be emptied (a sack, ice).
  auto may_take_block = [this](int c, int r) {
    if (c < 1 || c > BoardColumns || r < 1 || r > BoardRows) return false;
    const int v = base_[c][r];
    return v == TileEmpty || v == TileSack || v == TileIce;
  };
  for (int c = 1; c <= BoardColumns; ++c)
    for (int r = 1; r < BoardRows; ++r) {
      if (ups[c][r] > budget) continue;
      // Its own cell takes the climbing block, a sack or the ice it stands in.
      if (base_[c][r] != TileExit) add(c, r);
      for (int side : {-1, 1}) {
        if (may_take_block(c + side, r)) add(c + side, r);
        if (may_take_block(c + side, r + 1)) add(c + side, r + 1);
      }
      if (base_[c][r + 1] == TileIce) add(c, r + 1);
    }
  // One-bit cells first, so decoding walks their set bits only.
  std::stable_sort(cells.begin(), cells.end(), [this](auto a, auto b) {
    auto plain = [this](std::pair<int, int> p) {
      const int v = base_[p.first][p.second];
      return v != TileSack && v != TileIce;
    };
    return plain(a) && !plain(b);
  });
  int offset = kHeaderBits;
  for (auto [c, r] : cells) {
    const int v = base_[c][r];
    Field f{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r), Kind::kPlain, 1, 0};
    if (v == TileSack) f.kind = Kind::kSack, f.width = kSackBits;
    if (v == TileIce) f.kind = Kind::kIce, f.width = kIceBits;
    if (offset % 64 + f.width > 64) offset = (offset / 64 + 1) * 64;
    f.offset = offset;
    offset += f.width;
    field_of_[c][r] = static_cast<int>(fields_.size());
    (f.kind == Kind::kPlain ? plain_ : other_).push_back(static_cast<int>(fields_.size()));
    if (f.kind == Kind::kIce) ice_.push_back(static_cast<int>(fields_.size()));
    fields_.push_back(f);
  }
  words_ = (offset + 63) / 64;
}

bool StateLayout::PutHeader(const LevelAttempt& m, std::uint64_t* out, std::string* why) const {
  const Walker& w = m.walker_;
  if (w.state != PlayerStanding || w.head != (w.head == HeadLeft ? HeadLeft : HeadRight) ||
      w.x != CellToX(m.column()) || w.y != CellToY(m.row()))
    return Fail(why, "the player is not at rest in a cell");
  int hold = 0;
  while (hold <= kMaxHoldBack &&
         !w.MayWalk(static_cast<std::uint32_t>(UpdateClockMs(m.updates_ + 1 + hold))))
    ++hold;
  if (hold > kMaxHoldBack) return Fail(why, "a walk held back longer than a turn holds it");
  if (m.blocks_left_ < 0 || m.blocks_left_ > 255 || m.blocks_placed_ > 255 || m.sacks_taken_ > 31)
    return Fail(why, "more blocks or sacks than a position holds");
  std::uint64_t h =
      static_cast<std::uint64_t>(m.column()) | static_cast<std::uint64_t>(m.row()) << 5 |
      std::uint64_t{w.head == HeadRight} << 10 | static_cast<std::uint64_t>(hold) << 11 |
      static_cast<std::uint64_t>(m.blocks_left_) << 14 |
      static_cast<std::uint64_t>(m.blocks_placed_) << 22 |
      static_cast<std::uint64_t>(m.sacks_taken_) << 30;
  out[0] = (out[0] & ~((std::uint64_t{1} << kHeaderBits) - 1)) | h;
  return true;
}

bool StateLayout::PutCell(const LevelAttempt& m, const Field& f, std::uint64_t* out,
                          std::string* why) const {
  const int c = f.column, r = f.row;
  const std::int32_t v = m.tiles_[c][r];
  std::uint64_t value = 0;
  bool known = true;
  switch (f.kind) {
    case Kind::kPlain:
      if (v == TileBlock)
        value = 1;
      else
        known = v == base_[c][r];
      break;
    case Kind::kSack:
      value = v == TileSack ? 0 : v == TileEmpty ? 1 : 2;
      known = v == TileSack || v == TileEmpty || v == TileBlock;
      break;
    case Kind::kIce:
      if (v == TileIce && m.marks_[c][r] != 0) {
        known = false;
        for (const Breaker& b : m.breakers_)
          if (b.column == c && b.row == r) {
            const long age = m.updates_ + 1 - b.update;
            known = age >= 1 && age < static_cast<long>(kIceBroken);
            value = static_cast<std::uint64_t>(age);
          }
      } else {
        value = v == TileIce ? 0 : v == TileEmpty ? kIceBroken : kIceBlock;
        known = v == TileIce || v == TileEmpty || v == TileBlock;
      }
      break;
  }
  if (!known)
    return Fail(why, CellName(c, r) + " holds code " + std::to_string(v) +
                         ", which its field does not hold");
  Set(out, f.offset, f.width, value);
  return true;
}

bool StateLayout::Encode(const LevelAttempt& m, std::uint64_t* out, std::string* why) const {
  std::fill(out, out + words_, 0);
  if (!PutHeader(m, out, why)) return false;
  for (int c = 0; c < GridColumns; ++c)
    for (int r = 0; r < GridRows; ++r) {
      const int f = field_of_[c][r];
      if (f >= 0) {
        if (!PutCell(m, fields_[f], out, why)) return false;
      } else if (m.tiles_[c][r] != base_[c][r] || m.marks_[c][r] != 0) {
        return Fail(why, CellName(c, r) + " changed but has no field");
      }
    }
  return true;
}

bool StateLayout::EncodeFrom(const std::uint64_t* parent, const LevelAttempt& m, std::uint64_t* out,
                             std::string* why) const {
  if (m.changes_.overflowed) return Encode(m, out, why);
  std::copy(parent, parent + words_, out);
  if (!PutHeader(m, out, why)) return false;
  for (int i = 0; i < m.changes_.count; ++i) {
    const int c = m.changes_.column[i], r = m.changes_.row[i];
    const int f = field_of_[c][r];
    if (f < 0) return Fail(why, CellName(c, r) + " changed but has no field");
    if (!PutCell(m, fields_[f], out, why)) return false;
  }
  // Cracks age with every update.
  for (const Breaker& b : m.breakers_)
    if (!PutCell(m, fields_[field_of_[b.column][b.row]], out, why)) return false;
  return true;
}

void StateLayout::Decode(const std::uint64_t* key, LevelAttempt& m) const {
  std::memcpy(m.tiles_, base_, sizeof base_);
  std::memset(m.marks_, 0, sizeof m.marks_);
  Apply(key, m);
}

void StateLayout::Redecode(const std::uint64_t* before, const std::uint64_t* key,
                           LevelAttempt& m) const {
  if (m.changes_.overflowed) {
    Decode(key, m);
    return;
  }
  if (std::equal(key, key + words_, before)) {
    // Played on from this very position: put back the cells it changed.
    for (int i = 0; i < m.changes_.count; ++i) {
      const int c = m.changes_.column[i], r = m.changes_.row[i];
      m.tiles_[c][r] = base_[c][r];
      m.marks_[c][r] = 0;
      const int f = field_of_[c][r];
      if (f >= 0) SetCell(fields_[f], Get(key, fields_[f].offset, fields_[f].width), m);
    }
    ApplyPlayer(key, m);
    return;
  }
  auto clear = [this, &m](int c, int r) {
    m.tiles_[c][r] = base_[c][r];
    m.marks_[c][r] = 0;
  };
  for (int i = 0; i < m.changes_.count; ++i) clear(m.changes_.column[i], m.changes_.row[i]);
  ForEachChanged(before, clear);
  Apply(key, m);
}

template <typename F>
void StateLayout::ForEachChanged(const std::uint64_t* key, F&& f) const {
  if (!plain_.empty()) {
    const int first = fields_[plain_.front()].offset;
    const int last = fields_[plain_.back()].offset;
    for (int word = first / 64; word <= last / 64; ++word) {
      std::uint64_t bits = key[word];
      if (word == 0) bits &= ~((std::uint64_t{1} << kHeaderBits) - 1);
      while (bits) {
        const int bit = word * 64 + __builtin_ctzll(bits);
        bits &= bits - 1;
        if (bit < first || bit > last) continue;
        const Field& fd = fields_[plain_[static_cast<std::size_t>(bit - first)]];
        f(fd.column, fd.row);
      }
    }
  }
  for (int i : other_) {
    const Field& fd = fields_[i];
    if (Get(key, fd.offset, fd.width) != 0) f(fd.column, fd.row);
  }
}

// Sets one cell's tile and mark from its field's value.
void StateLayout::SetCell(const Field& f, std::uint64_t value, LevelAttempt& m) const {
  std::int32_t& tile = m.tiles_[f.column][f.row];
  if (value == 0) return;
  if (f.kind == Kind::kPlain) {
    tile = TileBlock;
  } else if (f.kind == Kind::kSack) {
    tile = value == 1 ? TileEmpty : TileBlock;
  } else if (value == kIceBroken) {
    tile = TileEmpty;
  } else if (value == kIceBlock) {
    tile = TileBlock;
  } else {
    MarkIceBreaking(m.marks_, f.column, f.row);
  }
}

void StateLayout::Apply(const std::uint64_t* key, LevelAttempt& m) const {
  // Every field not 0 of one bit holds a block; the sacks' and the ice's
  // say more.
  ForEachChanged(key, [&m](int c, int r) { m.tiles_[c][r] = TileBlock; });
  for (int i : other_) {
    m.tiles_[fields_[i].column][fields_[i].row] = base_[fields_[i].column][fields_[i].row];
    SetCell(fields_[i], Get(key, fields_[i].offset, fields_[i].width), m);
  }
  ApplyPlayer(key, m);
}

// The player, the counts and the cracking ice of `key`.
void StateLayout::ApplyPlayer(const std::uint64_t* key, LevelAttempt& m) const {
  m.breakers_.clear();
  for (int i : ice_) {
    const Field& f = fields_[i];
    const std::uint64_t value = Get(key, f.offset, f.width);
    if (value == 0 || value >= kIceBroken) continue;
    const long started = kDecodedBase + 1 - static_cast<long>(value);
    m.breakers_.push_back({f.column, f.row, UpdateClockMs(started), started});
  }
  m.updates_ = kDecodedBase;
  m.outcome_ = Outcome::kPlaying;
  m.has_player_ = true;
  m.blocks_left_ = BlocksLeft(key);
  m.blocks_placed_ = BlocksPlaced(key);
  m.sacks_taken_ = SacksTaken(key);
  m.ClearChanges();

  Walker& w = m.walker_;
  w.state = PlayerStanding;
  w.x = w.dx = CellToX(Column(key));
  w.y = w.dy = CellToY(Row(key));
  w.xmove = w.ymove = 0;
  w.head = w.old_head = (key[0] >> 10) & 1 ? HeadRight : HeadLeft;
  w.frame = w.old_frame = w.head == HeadRight ? FrameStandRight : FrameStandLeft;
  w.framecount = 0;
  w.alpha = 1.0f;
  // A turn-around this many updates back holds a walk for the hold-back.
  const long hold = static_cast<long>((key[0] >> 11) & 7);
  w.key_delay = static_cast<int>(UpdateClockMs(kDecodedBase + 1 + hold - kMaxHoldBack));
}

StateTable::StateTable(int words) : words_(words) {
  slots_.assign(1 << 12, 0);
  mask_ = slots_.size() - 1;
}

std::uint64_t StateTable::Hash(const std::uint64_t* key, int words) {
  std::uint64_t h = 0x243f6a8885a308d3ull;
  for (int i = 0; i < words; ++i) {
    h ^= key[i];
    h *= 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
  }
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 32;
  return h;
}

void StateTable::Grow() {
  std::vector<std::uint64_t> old;
  old.swap(slots_);
  slots_.assign(old.size() * 2, 0);
  mask_ = slots_.size() - 1;
  for (std::uint64_t s : old) {
    if (s == 0) continue;
    const std::uint32_t id = static_cast<std::uint32_t>(s) - 1;
    const std::uint64_t h = Hash(Key(id), words_);
    std::size_t i = h & mask_;
    while (slots_[i] != 0) i = (i + 1) & mask_;
    slots_[i] = s;
  }
}

std::pair<std::uint32_t, bool> StateTable::Insert(const std::uint64_t* key) {
  const std::uint64_t h = Hash(key, words_);
  const std::uint64_t tag = h >> 32;
  std::size_t i = h & mask_;
  for (;; i = (i + 1) & mask_) {
    const std::uint64_t s = slots_[i];
    if (s == 0) break;
    if ((s >> 32) == tag) {
      const std::uint32_t id = static_cast<std::uint32_t>(s) - 1;
      const std::uint64_t* k = Key(id);
      int w = 0;
      while (w < words_ && k[w] == key[w]) ++w;
      if (w == words_) return {id, false};
    }
  }
  const std::uint32_t id = static_cast<std::uint32_t>(count_);
  if ((id & (kBlock - 1)) == 0) blocks_.emplace_back().reserve(std::size_t{kBlock} * words_);
  blocks_.back().insert(blocks_.back().end(), key, key + words_);
  ++count_;
  slots_[i] = tag << 32 | (std::uint64_t{id} + 1);
  // Grown at seven tenths full.
  if (count_ * 10 > slots_.size() * 7) Grow();
  return {id, true};
}

std::size_t StateTable::Bytes() const {
  std::size_t words = slots_.capacity();
  for (const auto& b : blocks_) words += b.capacity();
  return words * 8;
}

Bounds::Bounds(const LevelLayout& level, bool sacks) {
  const LevelAttempt loaded(level);
  TileCodes t;
  for (int c = 0; c < GridColumns; ++c)
    for (int r = 0; r < GridRows; ++r) t[c][r] = loaded.tile(c, r);
  auto alive = [&t, sacks](int c, int r) {
    return r < BoardRows && Open(t, c, r) && (sacks || t[c][r] != TileSack);
  };
  for (auto* grid : {&act_, &clm_, &blk_})
    for (auto& column : *grid)
      for (int& v : column) v = kFar;
  // Arriving in a cell, still moving: it may stop there or fall on.
  int arrive[GridColumns][GridRows];
  for (auto& column : arrive)
    for (int& v : column) v = kFar;
  for (int c = 1; c <= BoardColumns; ++c)
    for (int r = 1; r < BoardRows; ++r)
      if (t[c][r] == TileExit) act_[c][r] = clm_[c][r] = blk_[c][r] = arrive[c][r] = 0;

  for (bool changed = true; changed;) {
    changed = false;
    auto lower = [&changed](int& v, int to) {
      if (to < v) {
        v = to;
        changed = true;
      }
    };
    for (int r = BoardRows - 1; r >= 1; --r)
      for (int c = 1; c <= BoardColumns; ++c) {
        if (!alive(c, r) || t[c][r] == TileExit) continue;
        // Actions: one per walk or climb, falling free.
        for (int side : {-1, 1})
          if (alive(c + side, r)) lower(act_[c][r], 1 + act_[c + side][r]);
        if (alive(c, r - 1)) lower(act_[c][r], 1 + act_[c][r - 1]);
        if (alive(c, r + 1)) lower(act_[c][r], act_[c][r + 1]);
        // Climbs: walking and falling free.
        for (int side : {-1, 1})
          if (alive(c + side, r)) lower(clm_[c][r], clm_[c + side][r]);
        if (alive(c, r - 1)) lower(clm_[c][r], 1 + clm_[c][r - 1]);
        if (alive(c, r + 1)) lower(clm_[c][r], clm_[c][r + 1]);
        // Blocks: a climb costs one; stopping over a cell that does not
        // carry costs the block that must be under it.
        const bool carried = TileCarries(t[c][r + 1]);
        lower(arrive[c][r], (carried ? 0 : 1) + blk_[c][r]);
        if (alive(c, r + 1)) lower(arrive[c][r], arrive[c][r + 1]);
        for (int side : {-1, 1})
          if (alive(c + side, r)) lower(blk_[c][r], arrive[c + side][r]);
        if (alive(c, r - 1)) lower(blk_[c][r], 1 + blk_[c][r - 1]);
        if (alive(c, r + 1)) lower(blk_[c][r], arrive[c][r + 1]);
      }
  }
}

}  // namespace levels
