// object_list_test.cpp - the object list walk, the common initialiser and
// the blocks, breaking ice blocks, pickups, falling tiles and decorations.
#include <gtest/gtest.h>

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

class ObjectList_ : public GameTest {};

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
  TileGrid[5][10] = 51;
  Probe::Create("before");
  BreakBlock::Create(CellToX(5), CellToY(10), 1.0f, 1.0f, 1.0f, 0, 0.0f);
  Probe::Create("after");
  headless::AdvanceMs(2001);
  walk_log.clear();
  WalkObjects(true);
  EXPECT_EQ(walk_log, (std::vector<std::string>{"draw before", "update before", "draw after",
                                                "update after"}));
  EXPECT_EQ(ObjectList.size(), 2u);
  EXPECT_EQ(CountObjects(4), 0);
  EXPECT_EQ(TileGrid[5][10], 0);
  EXPECT_EQ(MarkGrid[5][10], 0);
}

TEST_F(ObjectList_, BlockIsCentredMarksItsCellAndCostsOne) {
  BlocksLeft = 3;
  Block* b = Block::Create(CellToX(4) + 5, CellToY(6) + 47, 58, 0, 0.0f, 0.0f, 1.0f, 1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->x, CellToX(4) + 5 + 24);
  EXPECT_EQ(b->y, CellToY(6) + 47 + 24);
  EXPECT_EQ(b->dx, CellToX(4) + 5);
  EXPECT_EQ(TileGrid[4][6], 100);
  EXPECT_EQ(BlocksLeft, 2);
  EXPECT_EQ(ParticleList.size(), 5u);
  for (const tParticle& p : ParticleList) {
    EXPECT_EQ(p.color, "blue");
    EXPECT_EQ(p.x, static_cast<float>(b->x));
  }
  EXPECT_EQ(b->key_time, 0);

  // Invisible when first drawn, full size after ten updates.
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(b->state, 1) << "update " << i;
    b->UpdateSelf();
  }
  EXPECT_EQ(b->state, 0);
  EXPECT_FLOAT_EQ(b->XScale, 1.0f);
  EXPECT_FLOAT_EQ(b->YScale, 1.0f);
}

TEST_F(ObjectList_, ASecondBreakBlockForTheSameCellIsRefused) {
  TileGrid[7][9] = 51;
  BreakBlock* first = BreakBlock::Create(CellToX(7), CellToY(9), 1.0f, 1.0f, 1.0f, 0, 0.0f);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(MarkGrid[7][9], 51);
  EXPECT_EQ(first->frame, 51);
  EXPECT_EQ(ParticleList.size(), 3u);
  EXPECT_EQ(BreakBlock::Create(CellToX(7) + 20, CellToY(9) + 3, 1.0f, 1.0f, 1.0f, 0, 0.0f),
            nullptr);
  EXPECT_EQ(ObjectList.size(), 1u);
  EXPECT_EQ(ParticleList.size(), 3u);
}

// During the collapse, blocks fall with growing speed and spin one way in the
// left half of the screen (x = 512 included) and the other way in the right.
TEST_F(ObjectList_, CollapsingPiecesFallAndSpinByTheirHalf) {
  PlayState = 3;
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
  Anim* left = Anim::Create(CellToX(2), CellToY(3), 4, 0, 1.0f, 1.0f, 1.0f, 1, 0.0f);
  Anim* right = Anim::Create(CellToX(20), CellToY(3), 4, 0, 1.0f, 1.0f, 1.0f, 1, 0.0f);
  int frames = 0;
  while (left->state == 1 && frames < 1000) {
    left->UpdateSelf();
    right->UpdateSelf();
    ++frames;
  }
  EXPECT_EQ(frames, 201);
  EXPECT_EQ(right->state, -1);
  EXPECT_GT(left->y, 1536) << "far below the screen";
  EXPECT_LT(right->rotation, 360.0f);
  EXPECT_GT(right->rotation, 290.0f) << "wrapped from below 0 to 360";
}

TEST_F(ObjectList_, PickupRisesSpinsAndFinishesAfter34Frames) {
  Pickup* sack = Pickup::Create(200, 300, 112, 0, 1.0f, 1.0f, 1.0f, 1, 1.0f);
  EXPECT_FLOAT_EQ(sack->rotation, 1.0f);
  int frames = 0;
  while (sack->state == 1 && frames < 100) {
    sack->UpdateSelf();
    ++frames;
  }
  EXPECT_EQ(frames, 34);
  EXPECT_EQ(sack->y, 300 - 34);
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
  EXPECT_EQ(s->frame, 91) << "later cycles wait at 91";
}

TEST_F(ObjectList_, TreeSwaysEvery75Frames) {
  Tree* t = Tree::Create(CellToX(3), CellToY(5), 99);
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
  EXPECT_EQ(t->frame, 99);
}
