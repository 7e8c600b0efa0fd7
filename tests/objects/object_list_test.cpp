// object_list_test.cpp - the object list walk, the common initialiser and
// the blocks, breaking ice blocks, pickups, falling tiles and decorations.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/resources.h"
#include "game/board.h"
#include "game/game_fixture.h"
#include "game/play_state.h"
#include "objects/block.h"
#include "objects/decorations.h"
#include "objects/game_object.h"
#include "objects/particles.h"
#include "objects/pickup.h"
#include "objects/player.h"

namespace {

std::vector<std::string> walk_log;

// An object that logs its visits and, on its first update, can append a new
// object or remove itself.
class Probe : public tGameObject {
 public:
  std::string name;
  std::string spawn;  // name of a probe to append on the first update
  bool remove_self = false;

  static Probe* Create(const std::string& name) {
    auto* p = new Probe;
    p->name = name;
    InitGameObject(p, 9, 100, 100, 0, 0, 1.0f, 1.0f, 1.0f, 0, 0, 0);
    return p;
  }
  void DrawSelf() override { walk_log.push_back("draw " + name); }
  void UpdateSelf() override {
    walk_log.push_back("update " + name);
    if (!spawn.empty()) {
      Create(spawn);
      spawn.clear();
    }
    if (remove_self) RemoveObject(this);
  }
};

}  // namespace

class ObjectList_ : public GameTest {
 protected:
  // A 48 x 48 picture, red in its left half and green in its right, with its
  // handle at the centre as the game loads the block and the sack.
  Image SplitPicture(const std::string& relative_path) {
    std::vector<std::uint32_t> argb(48 * 48);
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 48; ++x) argb[y * 48 + x] = x < 24 ? 0xFFFF0000u : 0xFF00FF00u;
    }
    WritePicture("gfx/" + relative_path, 48, 48, argb);
    Image img = LoadImage("gfx\\" + relative_path);
    if (img != nullptr) CentreImageHandle(img);
    return img;
  }
  // The tile strip with every frame f a solid colour of its own, TileColour(f).
  void LoadTileStrip() {
    const int w = 48 * TileStripColumns, h = 48 * TileStripRows;
    std::vector<std::uint32_t> sheet(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        sheet[static_cast<std::size_t>(y) * w + x] =
            0xFF000000u | TileColour((y / 48) * TileStripColumns + x / 48);
      }
    }
    WritePicture("gfx/tiles.png", w, h, sheet);
    TilesImage = LoadImageStrip("gfx\\tiles.png", 48, 48, 0, TileStripCells);
  }
  static std::uint32_t TileColour(int f) {
    return (static_cast<std::uint32_t>(f + 1) << 16) | 0x4080u;
  }
  static std::uint32_t Pixel(int x, int y) { return headless::FramePixel(x, y) & 0xFFFFFFu; }
};

TEST_F(ObjectList_, AppendedDuringTheWalkIsVisitedInTheSameWalk) {
  walk_log.clear();
  Probe* a = Probe::Create("a");
  Probe::Create("b");
  a->spawn = "c";
  WalkObjects(true);
  EXPECT_EQ(walk_log, (std::vector<std::string>{"draw a", "update a", "draw b", "update b",
                                                "draw c", "update c"}));
  walk_log.clear();
  WalkObjects(false);
  EXPECT_EQ(walk_log, (std::vector<std::string>{"draw a", "draw b", "draw c"}));
}

TEST_F(ObjectList_, AnObjectRemovingItselfDoesNotDisturbTheWalk) {
  walk_log.clear();
  Probe::Create("a");
  Probe* b = Probe::Create("b");
  Probe::Create("c");
  b->remove_self = true;
  b->spawn = "d";
  WalkObjects(true);
  EXPECT_EQ(walk_log, (std::vector<std::string>{"draw a", "update a", "draw b", "update b",
                                                "draw c", "update c", "draw d", "update d"}));
  ASSERT_EQ(ObjectList.size(), 3u);
  walk_log.clear();
  WalkObjects(false);
  EXPECT_EQ(walk_log, (std::vector<std::string>{"draw a", "draw c", "draw d"}));
  // Outside a walk an object is unlinked at once.
  RemoveObject(ObjectList.front().get());
  EXPECT_EQ(ObjectList.size(), 2u);
}

TEST_F(ObjectList_, BreakBlockRemovesItselfMidWalk) {
  TileGrid[5][10] = TileIce;
  Probe::Create("before");
  BreakBlock::Create(CellToX(5), CellToY(10), 1.0f, 1.0f, 1.0f, IceCracking, 0.0f);
  Probe::Create("after");
  headless::AdvanceMs(2001);
  walk_log.clear();
  WalkObjects(true);
  EXPECT_EQ(walk_log, (std::vector<std::string>{"draw before", "update before", "draw after",
                                                "update after"}));
  EXPECT_EQ(ObjectList.size(), 2u);
  EXPECT_EQ(CountObjects(BreakBlockId), 0);
  EXPECT_EQ(TileGrid[5][10], TileEmpty);
  EXPECT_EQ(MarkGrid[5][10], 0);
}

TEST_F(ObjectList_, BlockIsCentredMarksItsCellAndCostsOne) {
  BlocksLeft = 3;
  Block* b = Block::Create(CellToX(4) + 5, CellToY(6) + 47, BlockCreateFrame, HeadNone, 0.0f, 0.0f,
                           1.0f, BlockGrowing);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->x, CellToX(4) + 5 + 24);
  EXPECT_EQ(b->y, CellToY(6) + 47 + 24);
  EXPECT_EQ(b->dx, CellToX(4) + 5);
  EXPECT_EQ(TileGrid[4][6], TileBlock);
  EXPECT_EQ(BlocksLeft, 2);
  EXPECT_EQ(ParticleList.size(), 5u);
  for (const tParticle& p : ParticleList) {
    EXPECT_EQ(p.color, "blue");
    EXPECT_EQ(p.x, static_cast<float>(b->x));
  }

  // Invisible when first drawn, full size after ten updates.
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(b->state, BlockGrowing) << "update " << i;
    b->UpdateSelf();
  }
  EXPECT_EQ(b->state, BlockSettled);
  EXPECT_FLOAT_EQ(b->XScale, 1.0f);
  EXPECT_FLOAT_EQ(b->YScale, 1.0f);
}

// A deployed block pops up from nothing centred in its cell: invisible in
// the frame it is made, half its size five frames later, full size after
// ten; its picture turns with its rotation, as in the break-up of the board.
TEST_F(ObjectList_, BlockPopsUpCentredInItsCellAndTurns) {
  BlockImage = SplitPicture("block.png");
  ASSERT_NE(BlockImage, nullptr);
  BlocksLeft = 3;
  Block* b = Block::Create(CellToX(5), CellToY(5), BlockCreateFrame, HeadNone, 0.0f, 0.0f, 1.0f,
                           BlockGrowing);
  const int cx = CellToX(5) + 24, cy = CellToY(5) + 24;
  const std::uint32_t red = 0xFF0000u, green = 0x00FF00u;
  struct Look {
    int walk;     // the walk of the list that draws it
    int inside;   // pixels from the centre that the picture covers
    int outside;  // pixels from the centre that it leaves dark
  } looks[] = {{1, 4, 4}, {6, 6, 18}, {11, 20, 28}};
  int walks = 0;
  for (const Look& l : looks) {
    while (walks < l.walk) {
      ClearScreen();
      WalkObjects(true);
      PresentFrame();
      ++walks;
    }
    const bool visible = l.walk > 1;
    EXPECT_EQ(Pixel(cx - l.inside, cy), visible ? red : 0u) << "walk " << l.walk;
    EXPECT_EQ(Pixel(cx + l.inside, cy), visible ? green : 0u) << "walk " << l.walk;
    EXPECT_EQ(Pixel(cx - l.outside, cy), 0u) << "walk " << l.walk;
    EXPECT_EQ(Pixel(cx + l.outside, cy), 0u) << "walk " << l.walk;
    EXPECT_EQ(Pixel(cx, cy - l.outside), 0u) << "walk " << l.walk;
  }
  EXPECT_EQ(b->state, BlockSettled);
  // Turned a quarter about its centre, the halves lie above and below.
  b->rotation = 90.0f;
  ClearScreen();
  b->DrawSelf();
  PresentFrame();
  const std::uint32_t above = Pixel(cx, cy - 16), below = Pixel(cx, cy + 16);
  EXPECT_TRUE((above == red && below == green) || (above == green && below == red))
      << std::hex << above << " above, " << below << " below";
}

TEST_F(ObjectList_, ASecondBreakBlockForTheSameCellIsRefused) {
  TileGrid[7][9] = TileIce;
  BreakBlock* first =
      BreakBlock::Create(CellToX(7), CellToY(9), 1.0f, 1.0f, 1.0f, IceCracking, 0.0f);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(MarkGrid[7][9], MarkBreakingIce);
  EXPECT_EQ(first->frame, TileIce);
  EXPECT_EQ(ParticleList.size(), 3u);
  EXPECT_EQ(
      BreakBlock::Create(CellToX(7) + 20, CellToY(9) + 3, 1.0f, 1.0f, 1.0f, IceCracking, 0.0f),
      nullptr);
  EXPECT_EQ(ObjectList.size(), 1u);
  EXPECT_EQ(ParticleList.size(), 3u);
}

// During the collapse, blocks fall with growing speed and spin one way in the
// left half of the screen (x = 512 included) and the other way in the right.
TEST_F(ObjectList_, CollapsingPiecesFallAndSpinByTheirHalf) {
  // Reaching the exit alone does not move them: a new block still grows and
  // stays in its cell until the board breaks up.
  PlayState = PlayStateLevelComplete;
  BoardCollapsing = 0;
  Block* waiting = Block::Create(CellToX(3), CellToY(3), BlockCreateFrame, HeadNone, 0.0f, 0.0f,
                                 1.0f, BlockGrowing);
  for (int i = 0; i < 30; ++i) waiting->UpdateSelf();
  EXPECT_EQ(waiting->y, CellToY(3) + 24);
  EXPECT_FLOAT_EQ(waiting->rotation, 0.0f);
  EXPECT_EQ(waiting->state, BlockSettled);
  BoardCollapsing = 1;
  struct Case {
    int x;
    float spin;
  } cases[] = {{100, 0.2f}, {512, 0.2f}, {513, -0.2f}, {900, -0.2f}};
  for (const Case& c : cases) {
    Block block;
    block.x = c.x;
    block.y = 300;
    block.rotation = 10.0f;
    for (int i = 0; i < 10; ++i) block.UpdateSelf();
    EXPECT_EQ(block.y, 300) << "whole pixels: no move while the speed is below 1";
    block.UpdateSelf();
    EXPECT_EQ(block.y, 301);
    EXPECT_NEAR(block.rotation, 10.0f + 11 * c.spin, 1e-3) << "x = " << c.x;
  }
  // Falling tiles (Anim) spin faster and fade out over 201 frames.
  Anim* left = Anim::Create(CellToX(2), CellToY(3), 4, 0, 1.0f, 1.0f, 1.0f, AnimFalling, 0.0f);
  Anim* right = Anim::Create(CellToX(20), CellToY(3), 4, 0, 1.0f, 1.0f, 1.0f, AnimFalling, 0.0f);
  int frames = 0;
  while (left->state == AnimFalling && frames < 1000) {
    left->UpdateSelf();
    right->UpdateSelf();
    ++frames;
  }
  EXPECT_EQ(frames, 201);
  EXPECT_EQ(right->state, AnimFinished);
  EXPECT_GT(left->y, 1536) << "far below the screen";
  EXPECT_NEAR(left->rotation, 201 * 0.3f, 0.01f);
  EXPECT_NEAR(right->rotation, 360.0f - 200 * 0.3f, 0.01f) << "wrapped from below 0 to 360";
}

TEST_F(ObjectList_, PickupRisesSpinsAndFinishesAfter34Frames) {
  Pickup* sack = Pickup::Create(200, 300, TileSack, 0, 1.0f, 1.0f, 1.0f, PickupRising, 1.0f);
  EXPECT_FLOAT_EQ(sack->rotation, 1.0f);
  int frames = 0;
  while (sack->state == PickupRising && frames < 100) {
    sack->UpdateSelf();
    ++frames;
  }
  EXPECT_EQ(frames, 34);
  EXPECT_EQ(sack->y, 300 - 34);
  // 15 degrees a frame from 1, back to 0 once past 360 in the 24th frame.
  EXPECT_FLOAT_EQ(sack->rotation, 150.0f);
  sack->UpdateSelf();
  EXPECT_EQ(sack->y, 300 - 34) << "a finished sack stays put";
}

TEST_F(ObjectList_, SnowmanIdlesForItsOwnTimeThenAnimates) {
  TilesImage = nullptr;
  Snowman* s = Snowman::Create(CellToX(3), CellToY(5), 94);
  ASSERT_GE(s->head, 1);
  ASSERT_LE(s->head, 5);
  const std::int64_t idle_ms = s->head * 1000;
  // Idle: the picture of its own code, whatever the frame count.
  headless::AdvanceMs(idle_ms - 1);
  for (int i = 0; i < 20; ++i) s->UpdateSelf();
  EXPECT_EQ(s->frame, 94);
  headless::AdvanceMs(1);
  // Then one step every 4 updates up to 96, back to 91 and a new idle period.
  std::vector<int> frames;
  for (int i = 0; i < 12; ++i) {
    s->UpdateSelf();
    frames.push_back(s->frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{94, 94, 94, 95, 95, 95, 95, 96, 96, 96, 96, 91}));
  EXPECT_EQ(s->state, static_cast<int>(NowMs()));
  for (int i = 0; i < 20; ++i) s->UpdateSelf();
  EXPECT_EQ(s->frame, TileSnowmanFirst) << "later cycles wait at the first picture";
}

TEST_F(ObjectList_, TreeSwaysEvery75Frames) {
  Tree* t = Tree::Create(CellToX(3), CellToY(5), TileTreeLast);
  std::vector<int> changes;
  int last = t->frame;
  for (int i = 1; i <= 300; ++i) {
    t->UpdateSelf();
    if (t->frame != last) {
      changes.push_back(i);
      last = t->frame;
    }
  }
  EXPECT_EQ(changes, (std::vector<int>{75, 150, 225, 300}));
  EXPECT_EQ(t->frame, TileTreeLast);
}

// A falling tile shows the strip frame it was given (already code - 1);
// snowmen and trees show their code's picture at the scene's opacity, and
// none at all once the board breaks up, while the falling tiles go on.
TEST_F(ObjectList_, FallingTilesAndDecorationsShowTheirTilePictures) {
  LoadTileStrip();
  ASSERT_NE(TilesImage, nullptr);
  Anim::Create(CellToX(2), CellToY(2), 49, 0, 1.0f, 1.0f, 1.0f, AnimFalling, 0.0f);
  Snowman::Create(CellToX(4), CellToY(2), 94);
  Tree::Create(CellToX(6), CellToY(2), TileTreeLast);
  struct Case {
    int column, picture;
    bool decoration;
  } cases[] = {{2, 49, false}, {4, 93, true}, {6, 98, true}};
  struct Scene {
    float alpha;
    int collapsing;
  } scenes[] = {{1.0f, 0}, {0.5f, 0}, {1.0f, 1}};
  for (const Scene& sc : scenes) {
    SceneAlpha = sc.alpha;
    BoardCollapsing = sc.collapsing;
    ClearScreen();
    SetAlpha(1.0f);
    WalkObjects(false);
    PresentFrame();
    for (const Case& c : cases) {
      const std::uint32_t pixel = Pixel(CellToX(c.column) + 24, CellToY(2) + 24);
      const std::string what = "column " + std::to_string(c.column) + ", scene alpha " +
                               std::to_string(sc.alpha) + ", collapsing " +
                               std::to_string(sc.collapsing);
      if (c.decoration && sc.collapsing != 0) {
        EXPECT_EQ(pixel, 0u) << what;
      } else if (c.decoration && sc.alpha < 1.0f) {
        EXPECT_NEAR(static_cast<int>(pixel >> 16),
                    static_cast<int>(TileColour(c.picture) >> 16) / 2, 2)
            << what;
      } else {
        EXPECT_EQ(pixel, TileColour(c.picture)) << what;
      }
    }
  }
  BoardCollapsing = 0;
}

// Each class's factory hands its own values to the common initialiser and
// appends the new object; rotations are cut toward zero to whole degrees.
TEST_F(ObjectList_, CreateFactoriesFillTheFieldsAndAppend) {
  headless::AdvanceMs(5000);
  const int now = static_cast<int>(NowMs());
  TileGrid[4][6] = TileIce;
  const tGameObject* made[] = {
      Player::Create(CellToX(2), CellToY(3), FrameStandLeft, HeadLeft),
      Block::Create(CellToX(3), CellToY(3), BlockCreateFrame, HeadNone, 0.0f, 0.25f, 0.5f,
                    BlockGrowing),
      Pickup::Create(200, 300, TileSack, 0, 1.0f, 0.5f, 0.75f, PickupRising, 7.9f),
      BreakBlock::Create(CellToX(4), CellToY(6), 0.5f, 1.0f, 0.25f, IceCracking, -7.9f),
      Anim::Create(50, 60, 4, 2, 1.0f, 1.0f, 0.5f, AnimFalling, 359.99f),
      Tree::Create(CellToX(6), CellToY(6), TileTreeLast),
  };
  struct Expect {
    int id, x, y, dx, dy, frame, head;
    float xscale, yscale, alpha;
    int state;
    float rotation;
    int timer, child_timer;
  } expected[] = {
      {PlayerId, CellToX(2), CellToY(3), CellToX(2), CellToY(3), FrameStandLeft, HeadLeft, 1, 1, 0,
       PlayerAppearing, 0, 0, 0},
      {BlockId, CellToX(3) + 24, CellToY(3) + 24, CellToX(3), CellToY(3), BlockCreateFrame,
       HeadNone, 0, 0.25f, 0.5f, BlockGrowing, 0, 0, 0},
      {PickupId, 200, 300, 200, 300, TileSack, 0, 1, 0.5f, 0.75f, PickupRising, 7, 0, 0},
      {BreakBlockId, CellToX(4), CellToY(6), CellToX(4), CellToY(6), TileIce, 0, 0.5f, 1, 0.25f,
       IceCracking, -7, now, now},
      {AnimId, 50, 60, 50, 60, 4, 2, 1, 1, 0.5f, AnimFalling, 359, 0, 0},
      {TreeId, CellToX(6), CellToY(6), CellToX(6), CellToY(6), TileTreeLast, 0, 1, 1, 1, 0, 1, 0,
       0},
  };
  ASSERT_EQ(ObjectList.size(), 6u);
  auto it = ObjectList.begin();
  for (std::size_t i = 0; i < 6; ++i, ++it) {
    const Expect& e = expected[i];
    const tGameObject& o = **it;
    EXPECT_EQ(&o, made[i]) << "appended in order of creation";
    EXPECT_EQ(o.id, e.id);
    EXPECT_EQ(o.x, e.x) << "id " << e.id;
    EXPECT_EQ(o.y, e.y) << "id " << e.id;
    EXPECT_EQ(o.dx, e.dx) << "id " << e.id;
    EXPECT_EQ(o.dy, e.dy) << "id " << e.id;
    EXPECT_EQ(o.frame, e.frame) << "id " << e.id;
    EXPECT_EQ(o.old_frame, e.frame) << "id " << e.id;
    EXPECT_EQ(o.head, e.head) << "id " << e.id;
    EXPECT_FLOAT_EQ(o.XScale, e.xscale) << "id " << e.id;
    EXPECT_FLOAT_EQ(o.YScale, e.yscale) << "id " << e.id;
    EXPECT_FLOAT_EQ(o.alpha, e.alpha) << "id " << e.id;
    EXPECT_EQ(o.state, e.state) << "id " << e.id;
    EXPECT_FLOAT_EQ(o.rotation, e.rotation) << "id " << e.id;
    EXPECT_EQ(o.timer, e.timer) << "id " << e.id;
    EXPECT_EQ(o.child_timer, e.child_timer) << "id " << e.id;
    EXPECT_FLOAT_EQ(o.velocity_y, 0.0f) << "id " << e.id;
  }
  // A snowman idles for its own 1 to 5 seconds from the moment it is made.
  const Snowman* s = Snowman::Create(CellToX(7), CellToY(6), 92);
  EXPECT_EQ(s->id, SnowmanId);
  EXPECT_EQ(s->frame, 92);
  EXPECT_EQ(s->state, now);
  EXPECT_GE(s->head, 1);
  EXPECT_LE(s->head, 5);
  EXPECT_FLOAT_EQ(s->alpha, 1.0f);
  // Over many snowmen every idle time from 1 to 5 seconds turns up.
  std::set<int> idles;
  for (int i = 0; i < 60; ++i) idles.insert(Snowman::Create(0, 0, TileSnowmanFirst)->head);
  EXPECT_EQ(idles, (std::set<int>{1, 2, 3, 4, 5}));
}

// The scaled pictures (sack, blocks, ice, falling tiles) put the drawing
// state back to full opacity, unit scale and no rotation after themselves.
TEST_F(ObjectList_, ScaledPicturesResetTheDrawingState) {
  Pickup* sack = Pickup::Create(200, 300, TileSack, 0, 2.0f, 3.0f, 0.4f, PickupRising, 45.0f);
  TileGrid[4][6] = TileIce;
  BreakBlock* ice =
      BreakBlock::Create(CellToX(4), CellToY(6), 0.5f, 0.5f, 0.3f, IceCracking, 30.0f);
  for (tGameObject* o : {static_cast<tGameObject*>(sack), static_cast<tGameObject*>(ice)}) {
    SetAlpha(0.9f);
    o->DrawSelf();
    const DrawState d = GetDrawState();
    EXPECT_FLOAT_EQ(d.alpha, 1.0f) << "id " << o->id;
    EXPECT_FLOAT_EQ(d.scale_x, 1.0f) << "id " << o->id;
    EXPECT_FLOAT_EQ(d.scale_y, 1.0f) << "id " << o->id;
    EXPECT_FLOAT_EQ(d.rotation, 0.0f) << "id " << o->id;
  }
}
