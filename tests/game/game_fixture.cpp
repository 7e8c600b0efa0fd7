// game_fixture.cpp - the headless set-up shared by the gameplay tests.
#include "game/game_fixture.h"

#include <cstdio>
#include <stdexcept>

#include "app/resources.h"
#include "app/sound_playback.h"
#include "app/startup.h"
#include "game/level_file.h"
#include "game/play_loop.h"
#include "game/tiles.h"
#include "text/bitmap_font.h"

namespace {

// The letters the level sources use, from the tile table. Terrain letters
// give the set's first piece and `=` a middle ledge piece: the fixture does
// not join neighbours, since no gameplay rule tells the pieces of one set
// apart. M (94) and L (102) are codes the level sources never write, on
// letters they do not use.
std::int32_t LetterCode(char ch) {
  if (ch == 'M') return 94;
  if (ch == 'L') return TileExit + 1;
  for (const TileKind& k : kTileKinds) {
    if (k.letter == 0 || k.letter != ch) continue;
    return k.join == TileJoin::kLedge ? k.first + 1 : k.first;
  }
  return -1;
}

void PutInt(std::vector<std::uint8_t>& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

}  // namespace

std::vector<std::int32_t> BoardCodes(const std::vector<std::string>& rows) {
  std::vector<std::int32_t> codes(21 * 16, 0);
  for (std::size_t r = 0; r < rows.size() && r < 16; ++r) {
    for (std::size_t c = 0; c < rows[r].size() && c < 21; ++c) {
      const char ch = rows[r][c];
      const std::int32_t code = LetterCode(ch);
      // A letter outside the legend is a mistake in the test's drawing, not
      // an empty cell.
      if (code < 0) {
        throw std::invalid_argument(std::string("board letter '") + ch + "' is not in the legend");
      }
      codes[r * 21 + c] = code;
    }
  }
  return codes;
}

std::vector<std::string> Floor(const std::string& row13, const std::string& row14,
                               const std::string& row15, const std::string& row16) {
  std::vector<std::string> rows(12, "");
  rows.push_back(row13);
  rows.push_back(row14);
  rows.push_back(row15);
  rows.push_back(row16);
  return rows;
}

std::vector<std::uint8_t> LevelBytes(const std::vector<std::int32_t>& codes, int background,
                                     std::int32_t hint_flag,
                                     const std::vector<FixtureHint>& hints) {
  std::vector<std::uint8_t> out;
  for (std::int32_t v : codes) PutInt(out, v);
  out.push_back(static_cast<std::uint8_t>(background));
  PutInt(out, hint_flag);
  if (hint_flag != 0) {
    for (int i = 0; i < 128; ++i) {
      const FixtureHint h = i < static_cast<int>(hints.size()) ? hints[i] : FixtureHint{};
      out.push_back(7);
      out.push_back(9);
      out.push_back(static_cast<std::uint8_t>(h.column));
      out.push_back(static_cast<std::uint8_t>(h.row));
      PutInt(out, h.angle);
      out.insert(out.end(), h.text.begin(), h.text.end());
      out.push_back('\r');
      out.push_back('\n');
    }
  }
  return out;
}

void GameTest::SetUp() {
  harness::HeadlessTest::SetUp();
  InitPlatform();
  ASSERT_TRUE(ChangeDir("res"));
  harness::PreparePlayScreen();
  // A short play tune of our own: the shipped one takes long to decode, and
  // every PlayLoop call loads it.
  MakeFolderReal("res/sfx");
  WriteBytes("sfx/trk_game02.ogg", harness::MakeOgg(300));
  Difficulty = DifficultyStandard;
  LevelIndex = 1;
}

void GameTest::TearDown() {
  ResetAllGlobals();
  harness::HeadlessTest::TearDown();
}

void GameTest::WriteBytes(const std::string& relative_path,
                          const std::vector<std::uint8_t>& bytes) {
  harness::WriteFile(relative_path, bytes);
}

void GameTest::WriteLevel(int number, const std::vector<std::string>& rows, int background,
                          const std::vector<FixtureHint>& hints) {
  char name[32];
  std::snprintf(name, sizeof name, "bin/%03d.lev", number);
  WriteBytes(name, LevelBytes(BoardCodes(rows), background, hints.empty() ? 0 : 1, hints));
}

void GameTest::WritePicture(const std::string& relative_path, int w, int h, std::uint32_t argb) {
  WritePicture(relative_path, w, h,
               std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, argb));
}

void GameTest::WritePicture(const std::string& relative_path, int w, int h,
                            const std::vector<std::uint32_t>& argb) {
  // The picture folder is shared with the source tree until a test writes.
  if (!gfx_real_) {
    MakeFolderReal("res/gfx");
    gfx_real_ = true;
  }
  WriteBytes(relative_path, harness::EncodeArgbPng(w, h, argb));
}

void GameTest::LoadEffects() {
  Sound* effects[] = {&DeploySound, &ErrorSound,  &BellSound,   &IceBreakSound,
                      &ClickSound,  &AcceptSound, &CancelSound, &JingleMusic};
  int n = 0;
  for (Sound* s : effects) {
    // Lengths differ so that each effect is a sound of its own.
    const std::string name = "effect" + std::to_string(n) + ".wav";
    WriteBytes(name, harness::MakeWav(40 + 5 * n));
    *s = LoadSound(name);
    ASSERT_NE(*s, nullptr) << name;
    ++n;
  }
}

int GameTest::RunPlayLoop(const std::function<void(long frame)>& on_frame, long max_frames) {
  long frame = 0;
  headless::SetFrameCallback([&](long) {
    ++frame;
    if (frame > max_frames) headless::EndRun(-1);
    on_frame(frame);
  });
  int result = -1;
  try {
    result = PlayLoop();
  } catch (const headless::RunEnded&) {
    result = -1;
  }
  headless::SetFrameCallback(nullptr);
  return result;
}

int GameTest::RunScenario(steps::Scenario& scenario, long max_frames) {
  const int result = RunPlayLoop(scenario.OnFrame(), max_frames);
  scenario.ExpectFinished();
  return result;
}

void GameTest::LoadReadableFont() {
  constexpr int kCell = 12;
  std::vector<std::uint32_t> sheet(static_cast<std::size_t>(kCell * 10) * kCell * 10, 0);
  for (int g = 0; g < 95; ++g) {
    const std::uint32_t argb = 0xFFFFFF00u | static_cast<std::uint32_t>(2 * g + 1);
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        // Two columns of another blue on the left keep equal neighbours apart.
        const std::uint32_t pixel = x < 2 ? 0xFFFFFF00u : argb;
        const int px = (g % 10) * kCell + x;
        const int py = (g / 10) * kCell + y;
        sheet[static_cast<std::size_t>(py) * kCell * 10 + px] = pixel;
      }
    }
  }
  WritePicture("gfx/readable_font.png", kCell * 10, kCell * 10, sheet);
  delete Font51;
  Font51 = TBitmapFont::Load("gfx\\readable_font.png");
}

std::string ReadableTextOnRow(int y, int red, int green) {
  std::string text;
  std::uint32_t run_pixel = 0;
  int run = 0;
  auto end_run = [&] {
    const int blue = static_cast<int>(run_pixel & 0xFFu);
    if (run >= 3 && (blue & 1) == 1 && blue <= 189) {
      text.push_back(static_cast<char>(32 + (blue - 1) / 2));
    }
  };
  for (int x = 0; x < 1024; ++x) {
    const std::uint32_t p = headless::FramePixel(x, y) & 0xFFFFFFu;
    const bool ours =
        static_cast<int>((p >> 16) & 0xFFu) == red && static_cast<int>((p >> 8) & 0xFFu) == green;
    if (ours && p == run_pixel) {
      ++run;
      continue;
    }
    end_run();
    run_pixel = ours ? p : 0;
    run = ours ? 1 : 0;
  }
  end_run();
  return text;
}

tGameObject* FindPlayerObject() {
  for (auto& object : ObjectList) {
    if (object->id == PlayerId) return object.get();
  }
  return nullptr;
}

int CountObjects(int id) {
  int n = 0;
  for (auto& object : ObjectList) n += object->id == id ? 1 : 0;
  return n;
}
