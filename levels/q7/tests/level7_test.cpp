// Level 7's own rules on a fresh headless PC: the ghosts' contact windows, their moves and the pace.
#include <gtest/gtest.h>

#include "common/display.hpp"
#include "common/drawing.hpp"
#include "levels/q7/level7.hpp"
#include "support/fresh_pc.hpp"

namespace quimbo {
namespace {

TEST(Level7Contact, GhostsTouchWithinTheirWindows) {
  struct Case {
    Integer x;
    Single y;
    bool ghost1, ghost2;  // ghost 1 at column 100 on row 45; ghost 2 at column 100 on row 45 too
  };
  for (Case c : {Case{95, 45, true, true},
                 {115, 45, true, true},
                 {94, 45, false, true},
                 {116, 45, false, true},
                 {93, 45, false, false},
                 {117, 45, false, false},
                 {100, 24.5f, true, true},
                 {100, 65.5f, true, true},
                 {100, 24, false, false},
                 {100, 66, false, false},
                 {100, 25, true, true}}) {  // standing on the ghost's picture
    PlayerState player{.x = c.x, .y = c.y};
    EXPECT_EQ(GhostTouches(100, 45, 11, player), c.ghost1) << "x " << c.x << " y " << c.y;
    EXPECT_EQ(GhostTouches(100, 45, 12, player), c.ghost2) << "x " << c.x << " y " << c.y;
  }
}

TEST(Level7Pace, RepeatCountIsOneOrAtLeastThree) {
  struct Case {
    long passes;
    Integer n;
  };
  for (Case c : {Case{0, 1}, {4, 1}, {15, 1}, {25, 1}, {26, 3}, {35, 4}, {100, 10}}) {
    EXPECT_EQ(Level7RepeatCount(FrameRepeatCount(c.passes, 10)), c.n) << c.passes << " passes";
  }
  for (long passes = 0; passes < 1000; ++passes) ASSERT_NE(Level7RepeatCount(FrameRepeatCount(passes, 10)), 2);
}

class GhostStepTest : public testing::PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    SetGraphicsMode();
    level.player = {.x = 300, .y = 150};  // far from both ghosts
    level.ghostX[1] = 150;
    level.ghostDx[1] = 1;
    std::uint8_t* ghost = level.ghostImages.data();
    ghost[0] = 8 * kGhostSize;  // the width in bits
    ghost[2] = kGhostSize;
  }
  Level7 level;
};

TEST_F(GhostStepTest, Ghost1TurnsAtItsBoundsBeforeItMoves) {
  struct Case {
    Integer x, dx, wantX;
  };
  for (Case c : {Case{0, -1, 1}, {300, 1, 299}, {1, -1, 0}, {299, 1, 300}, {150, 0, 150}}) {
    level.ghostX[1] = c.x;
    level.ghostDx[1] = c.dx;
    level.ghostX[2] = 100;
    level.ghost2Y = 100;
    GhostStep(level);
    EXPECT_EQ(level.ghostX[1], c.wantX) << "from " << c.x;
  }
}

TEST_F(GhostStepTest, Ghost2TurnsAtWhatItsProbesMeet) {
  struct Case {
    int wallX, wallY;  // one solid pixel
    Integer dx, dy, wantX, wantY;
  };
  // Ghost 2 at (100, 100): its probes are rows 99 and 120 at columns 100 and 119, columns 99 and 120 at
  // rows 100 and 119.
  for (Case c : {Case{100, 99, 1, -1, 101, 101},
                 {119, 120, 1, 1, 101, 99},
                 {99, 119, -1, 1, 101, 101},
                 {120, 100, 1, 1, 99, 101},
                 {110, 99, 1, -1, 101, 99},    // between the probes: not seen
                 {99, 99, -1, -1, 99, 99}}) {  // the corner diagonally beside it: not seen either
    ClearScreen();
    SetPixel(c.wallX, c.wallY, 6);
    level.ghostX[2] = 100;
    level.ghost2Y = 100;
    level.ghostDx[2] = c.dx;
    level.ghost2Dy = c.dy;
    GhostStep(level);
    EXPECT_EQ(level.ghostX[2], c.wantX) << c.wallX << "," << c.wallY;
    EXPECT_EQ(level.ghost2Y, c.wantY) << c.wallX << "," << c.wallY;
  }
}

TEST_F(GhostStepTest, Ghost2PinchedAtAnEdgeStaysOnTheScreen) {
  struct Case {
    int wallX, wallY;  // a solid pixel on the side away from the edge
    Integer x, y, dx, dy, wantX, wantY, wantDx, wantDy;
  };
  for (Case c : {Case{20, 100, 0, 100, -1, 1, 0, 101, -1, 1},    // left edge
                 {299, 100, 300, 100, 1, 1, 300, 101, 1, 1},     // right edge
                 {100, 20, 100, 0, 1, -1, 101, 0, 1, -1},        // top edge
                 {100, 179, 100, 180, 1, 1, 101, 180, 1, 1}}) {  // bottom edge
    ClearScreen();
    SetPixel(c.wallX, c.wallY, 6);
    level.ghostX[2] = c.x;
    level.ghost2Y = c.y;
    level.ghostDx[2] = c.dx;
    level.ghost2Dy = c.dy;
    GhostStep(level);
    EXPECT_EQ(level.ghostX[2], c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(level.ghost2Y, c.wantY) << c.x << "," << c.y;
    EXPECT_EQ(level.ghostDx[2], c.wantDx) << c.x << "," << c.y;
    EXPECT_EQ(level.ghost2Dy, c.wantDy) << c.x << "," << c.y;
    // Drawn where it stands, the ghost stays on the screen.
    DrawImage(level.ghostX[2], level.ghost2Y, level.ghostImages, level.ghostImages.Slot(1));
  }
}

}  // namespace
}  // namespace quimbo
