// Level 9's rules on a fresh headless screen.
#include "levels/q9/level9.hpp"

#include <gtest/gtest.h>

#include "common/display.hpp"
#include "common/drawing.hpp"
#include "common/timing.hpp"
#include "support/fresh_pc.hpp"

namespace quimbo {
namespace {

TEST(Level9Growth, EveryKillMultipliesTheCountByOnePointThreeRoundedDown) {
  struct Case {
    Integer before, after;
  };
  for (Case c :
       {Case{1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 6}, {6, 7}, {7, 9}, {8, 10}, {9, 11}, {10, 12}, {20, 25}, {30, 38}}) {
    EXPECT_EQ(GrownRepeatCount(c.before), c.after) << c.before;
  }
}

class Level9Test : public testing::PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    SetGraphicsMode();
    StartLevel9(level);
    for (MonsterState& monster : level.monsters) monster.alive = 0;
    level.player.x = 150;  // out of every monster's reach
    level.player.y = 0;
  }

  MonsterState& Monster(int m) { return level.monsters[m - 1]; }

  void Shoot(Integer x, Single y, Integer dir, Single v) {
    level.shot = {};
    level.shot.flying = 1;
    level.shot.startTime = ClockSeconds();
    level.shot.x = x;
    level.shot.y = y;
    level.shot.dir = dir;
    level.shot.v = v;
  }

  Level9 level;
};

TEST_F(Level9Test, ShotBouncesOffTheScreenEdges) {
  struct Case {
    const char* what;
    Integer x;
    Single y, v;
    Integer dir;
    Integer newX, newDir;
    Single newV;
  };
  // Off the screen reads as solid: the side probes turn the shot back, the probes above and below
  // reverse its fall, and a shot on the last row gets no gravity.
  for (Case c : {Case{"fired left from column 0", -1, 100, 0, -1, 0, 1, 0},
                 {"fired right from column 310", 320, 100, 0, 1, 319, -1, 0},
                 {"at the left edge", 0, 100, 0, -1, 1, 1, 0.0099f},
                 {"at the right edge", 319, 100, 0, 1, 318, -1, 0.0099f},
                 {"rising into the top row", 50, 0.2f, -0.5f, 1, 51, 1, static_cast<Single>((0.5 + 0.01f) * 0.99f)},
                 {"falling onto the last row", 50, 199, 0.5f, 1, 51, 1, static_cast<Single>(-0.5 * 0.99f)}}) {
    Shoot(c.x, c.y, c.dir, c.v);
    MoveShot(level);
    EXPECT_EQ(level.shot.dir, c.newDir) << c.what;
    EXPECT_EQ(level.shot.x, c.newX) << c.what;
    EXPECT_FLOAT_EQ(level.shot.v, c.newV) << c.what;
  }
}

TEST_F(Level9Test, ShotFallsFreelyTowardsNearlyOneRowAFrame) {
  // Gravity and damping make the speed approach 0.99 rows a frame; the shot is held in open space.
  Shoot(20, 100, 1, 0);
  for (int i = 0; i < 500; ++i) {
    level.shot.x = 20;
    level.shot.y = 100;
    MoveShot(level);
  }
  EXPECT_GT(level.shot.v, 0.98f);
  EXPECT_LT(level.shot.v, 0.99f);
}

TEST_F(Level9Test, ShotHitsTheMonsterBoxButNotItsRightmostColumn) {
  struct Case {
    Integer x;
    double y;
    bool hit;
  };
  // The monster covers columns 100 to 109 and rows 50 to 69; the box is columns 100 to 108 and the rows
  // strictly between 49 and 69, at the place the shot has moved to.
  for (Case c : {Case{100, 59, true},
                 {99, 59, false},
                 {108, 59, true},
                 {109, 59, false},
                 {104, 49.1, true},
                 {104, 48.9, false},
                 {104, 68.9, true},
                 {104, 69.1, false}}) {
    Monster(1) = {.image = 1, .x = 100, .y = 50, .dir = 1, .alive = 1, .animCount = 0};
    level.n = 10;
    // One column short of the place, and as high as one frame of gravity (0.0099 rows) takes it down.
    Shoot(static_cast<Integer>(c.x - 1), static_cast<Single>(c.y - 0.0099), 1, 0);
    MoveShot(level);
    EXPECT_EQ(Monster(1).alive == 0, c.hit) << c.x << "," << c.y;
    EXPECT_EQ(level.n, c.hit ? 12 : 10);
    EXPECT_EQ(level.shot.flying, c.hit ? 0 : 1);
  }
}

TEST_F(Level9Test, KillClearsTheBoxAndEndsTheShot) {
  Monster(2) = {.image = 1, .x = 100, .y = 50, .dir = 1, .alive = 1, .animCount = 0};
  FillBox(95, 45, 114, 74, 7);
  Shoot(105, 60, 1, 0);
  SetPixel(105, 60, 10);
  level.n = 20;
  KillMonster(level, 2);
  EXPECT_EQ(Monster(2).alive, 0);
  EXPECT_EQ(level.shot.flying, 0);
  EXPECT_EQ(level.n, 25);
  for (int y = 45; y <= 74; ++y) {
    for (int x = 95; x <= 114; ++x) {
      bool inside = x >= 100 && x <= 109 && y >= 50 && y <= 69;
      EXPECT_EQ(ReadPixel(x, y), inside ? 0 : 7) << x << "," << y;
    }
  }
}

TEST_F(Level9Test, MonstersTurnAtTheScreenEdgesAndFallOneRowAFrame) {
  struct Case {
    const char* what;
    Integer x, y, dir;
    Integer newX, newY, newDir;
  };
  FillBox(0, 100, 319, 100, 6);  // a floor under monsters at row 80
  for (Case c : {Case{"left edge", 0, 80, -1, 1, 80, 1},
                 {"right edge", 310, 80, 1, 309, 80, -1},
                 {"in the air", 150, 20, 1, 151, 21, 1},
                 {"on the bottom row", 150, 180, -1, 149, 180, -1},
                 {"hanging over the floor's end by a column", 150, 80, 1, 151, 80, 1}}) {
    Monster(1) = {.image = 1, .x = c.x, .y = c.y, .dir = c.dir, .alive = 1, .animCount = 0};
    MoveMonster(level, 1);
    EXPECT_EQ(Monster(1).x, c.newX) << c.what;
    EXPECT_EQ(Monster(1).y, c.newY) << c.what;
    EXPECT_EQ(Monster(1).dir, c.newDir) << c.what;
  }
}

TEST_F(Level9Test, MonsterBoxedInAtTheLeftEdgeWaitsThere) {
  // Solid on both sides: the rule turns it left, and column 0 is as far as it goes.
  FillBox(10, 60, 10, 79, 6);
  Monster(1) = {.image = 1, .x = 0, .y = 60, .dir = 1, .alive = 1, .animCount = 0};
  for (int frame = 0; frame < 3; ++frame) {
    MoveMonster(level, 1);
    EXPECT_EQ(Monster(1).x, 0);
    EXPECT_EQ(Monster(1).dir, -1);
  }
  FillBox(10, 60, 10, 79, 0);  // once its right side is free it walks off again
  MoveMonster(level, 1);
  EXPECT_EQ(Monster(1).x, 1);
  EXPECT_EQ(Monster(1).dir, 1);
}

TEST_F(Level9Test, MonsterAnimationFollowsTheDirectionBeforeTheTurn) {
  Monster(4) = {.image = 1, .x = 150, .y = 180, .dir = -1, .alive = 1, .animCount = 0};
  std::vector<Integer> images;
  for (int frame = 0; frame < 8; ++frame) {
    MoveMonster(level, 4);
    images.push_back(Monster(4).image);
  }
  EXPECT_EQ(images, (std::vector<Integer>{1, 1, 1, 4, 4, 4, 4, 3}));
  EXPECT_EQ(Monster(4).animCount, 0);
}

TEST_F(Level9Test, PlayerStandingOnAMonsterIsNotTouched) {
  Monster(1) = {.image = 1, .x = 150, .y = 180, .dir = 1, .alive = 1, .animCount = 0};
  level.player.x = 150;
  level.player.y = 160;  // 20 rows above it: |dy| is not below 16
  MoveMonster(level, 1);
  EXPECT_EQ(Monster(1).x, 151);
}

}  // namespace
}  // namespace quimbo
