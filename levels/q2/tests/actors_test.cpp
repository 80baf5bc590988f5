// The bird's flight and the drop's reach, worked out in single precision as the level does.
#include "levels/q2/actors.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace quimbo {
namespace {

TEST(BirdStep, SpeedLaw) {
  Level2 level;  // not present: the steps move the bird without drawing it
  struct Case {
    int step;
    float speed;  // after the step
    float left;   // the bird's left edge after the step, to 0.05
  };
  const Case cases[] = {{1, 0.105f, 279.9f},  {80, 0.5f, 256.2f},    {81, 0.5f, 255.7f},  {90, 0.5f, 251.2f},
                        {91, 0.495f, 250.7f}, {179, 0.055f, 226.3f}, {269, 0.5f, 201.3f}, {270, 0.5f, 200.8f}};
  const Case* next = cases;
  for (int step = 1; step <= 670; ++step) {
    BirdStep(level);
    if (next != std::end(cases) && step == next->step) {
      EXPECT_NEAR(level.bv, next->speed, 1e-5) << step;
      EXPECT_NEAR(level.bx, next->left, 0.05) << step;
      ++next;
    }
    if (step == 80) {
      EXPECT_LT(level.bv, 0.5f);  // a hair below: the cap is reached in step 81, not before
    }
    if (step == 81) {
      EXPECT_EQ(level.bv, 0.5f);
    }
    if (step == 669) {
      EXPECT_GE(level.bx, 1.0f);
    }
  }
  EXPECT_LT(level.bx, 1.0f);  // gone after step 670
  EXPECT_EQ(level.by, 20);
}

TEST(BirdStep, AfterAHitTheSlowDownNoLongerApplies) {
  Level2 level;
  for (int step = 1; step <= 60; ++step) BirdStep(level);
  level.tick = 3999;
  for (int step = 0; step < 150; ++step) {
    float before = level.bv;
    BirdStep(level);
    EXPECT_GE(level.bv, before) << step;
  }
  EXPECT_EQ(level.bv, 0.5f);
}

TEST(BirdStep, WingImagesFollowTheCalls) {
  Level2 level;
  struct Case {
    int first, last, frame;
  };
  for (Case c : {Case{1, 19, 2}, {20, 29, 3}, {30, 39, 4}, {40, 49, 3}, {50, 59, 2}, {60, 69, 3}, {90, 99, 2}}) {
    while (level.tick < c.last) {
      BirdStep(level);
      if (level.tick >= c.first) {
        ASSERT_EQ(level.frame, c.frame) << level.tick;
      }
    }
  }
}

TEST(DropMeetsPlayer, Window) {
  constexpr Integer px = 100;
  struct Case {
    int dropX, dropY;
    bool meets;
  };
  for (Case c : {Case{px + 26, 153, true},
                 {px + 27, 153, false},
                 {px + 10, 153, true},
                 {px + 9, 153, false},
                 {px + 18, 152, false},
                 {px + 18, 159, true},
                 {px + 26, 159, true},
                 {px + 18, 160, false}}) {
    EXPECT_EQ(DropMeetsPlayer(static_cast<Integer>(c.dropX), static_cast<Integer>(c.dropY), px), c.meets)
        << c.dropX - px << " " << c.dropY;
  }
}

}  // namespace
}  // namespace quimbo
