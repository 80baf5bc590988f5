#include "common/player.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "common/display.hpp"
#include "common/drawing.hpp"
#include "pc/clock.hpp"
#include "pc/keyboard.hpp"
#include "pc/speaker.hpp"
#include "support/fresh_pc.hpp"

namespace quimbo {
namespace {

// Six 10 x 20 player images, solid inside and colour 0 on their outer rows and columns, as the
// game's figure is; image k is drawn in colour 100 + k so a test can tell which one stands.
ImageTable PlayerImages() {
  ImageTable table(kPlayerImages, kPlayerSlotBytes);
  for (int k = 1; k <= kPlayerImages; ++k) {
    std::uint8_t* image = table.data() + table.Slot(static_cast<Integer>(k));
    image[0] = 80;
    image[2] = 20;
    for (int y = 2; y < 18; ++y) {
      for (int x = 1; x < 9; ++x) image[4 + y * 10 + x] = static_cast<std::uint8_t>(100 + k);
    }
  }
  return table;
}

class PlayerTest : public testing::PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    SetGraphicsMode();
    FillBox(0, 170, 319, 175, 6);  // a floor: a figure at y 150 stands on it
    player = {.x = 100, .y = 150, .v = 0, .facing = kFacingRight, .image = 1, .walkCount = 0};
  }

  void Hold(std::uint8_t shift) { pc->keyboard.shift = shift; }

  // One game frame of the engine, with the key of this frame.
  void Frame(const Text& key = "") {
    WalkPlayer(player);
    TestGround(player, key);
    DrawFigures(player, images, 1, {});
    TestHeadroom(player);
  }

  std::uint64_t Tones() const { return pc->speaker.queued.load(); }

  ImageTable images = PlayerImages();
  PlayerState player;
};

TEST_F(PlayerTest, WalkingPicksAnImageEveryFourSteps) {
  struct Step {
    int frames;
    Integer x, image, walkCount;
  };
  struct Walk {
    std::uint8_t shift;
    Integer facing, firstImage;
    std::vector<Step> steps;
  };
  for (const Walk& w :
       {Walk{vpc::kRightShift, kFacingRight, 1, {{3, 103, 1, 3}, {1, 104, 2, 4}, {4, 108, 1, 0}, {4, 112, 2, 4}}},
        Walk{vpc::kLeftShift, kFacingLeft, 4, {{3, 97, 4, 3}, {1, 96, 5, 4}, {4, 92, 4, 0}, {4, 88, 5, 4}}}}) {
    SetUp();
    player.facing = w.facing;
    player.image = w.firstImage;
    Hold(w.shift);
    for (const Step& s : w.steps) {
      for (int i = 0; i < s.frames; ++i) Frame();
      EXPECT_EQ(player.x, s.x);
      EXPECT_EQ(player.image, s.image) << "at x " << player.x;
      EXPECT_EQ(player.walkCount, s.walkCount) << "at x " << player.x;
    }
  }
  Hold(vpc::kRightShift);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(player.image, 1);  // the count went on from 4 to 8: the first image of the new facing
  EXPECT_EQ(player.facing, kFacingRight);
}

// A jump start sets the count to 9: steps in the air count on and pick no image, and the jump image
// stays after landing until the 4th step on the ground.
TEST_F(PlayerTest, StepsInTheAirPickNoImage) {
  Hold(vpc::kRightShift);
  Frame("\r");
  EXPECT_EQ(player.walkCount, 9);  // the frame's step came before the jump start
  EXPECT_EQ(player.image, 3);
  int frames = 1;
  while (player.v != 0 && frames < 200) {
    Frame();
    ++frames;
    ASSERT_EQ(player.image, 3) << "frame " << frames << " of the flight";
  }
  EXPECT_EQ(player.walkCount, 0);  // the landing frame returned it to 0
  for (int step = 1; step <= 3; ++step) {
    Frame();
    EXPECT_EQ(player.image, 3) << "step " << step << " on the ground";
  }
  Frame();
  EXPECT_EQ(player.image, 2);
}

TEST_F(PlayerTest, EdgesAndWallsStopAStepWithoutChangingAnything) {
  struct Case {
    Integer x;
    std::uint8_t shift;
    int wallX;  // -1: none
  };
  for (Case c : {Case{0, vpc::kLeftShift, -1},
                 {310, vpc::kRightShift, -1},
                 {100, vpc::kLeftShift, 99},
                 {100, vpc::kRightShift, 110}}) {
    SetUp();
    if (c.wallX >= 0) SetPixel(c.wallX, 169, 6);  // beside the bottom row
    player.x = c.x;
    player.facing = kFacingRight == 1 && c.shift == vpc::kLeftShift ? kFacingRight : kFacingLeft;
    PlayerState before = player;
    Hold(c.shift);
    WalkPlayer(player);
    EXPECT_EQ(player.x, before.x) << c.x;
    EXPECT_EQ(player.facing, before.facing) << c.x;
    EXPECT_EQ(player.walkCount, before.walkCount) << c.x;
  }
  SetUp();
  SetPixel(110, 160, 6);  // between the probed rows: no wall for the figure
  Hold(vpc::kRightShift);
  WalkPlayer(player);
  EXPECT_EQ(player.x, 101);
}

TEST_F(PlayerTest, BothShiftKeysTryBothSteps) {
  Hold(vpc::kLeftShift | vpc::kRightShift);
  Frame();
  EXPECT_EQ(player.x, 100);
  EXPECT_EQ(player.facing, kFacingRight);
  EXPECT_EQ(player.walkCount, 2);
}

TEST_F(PlayerTest, JumpRisesAboutEighteenRowsAndLandsAfter84Frames) {
  Frame("\r");
  EXPECT_EQ(player.image, 3);
  EXPECT_FLOAT_EQ(player.v, -0.83f);
  EXPECT_FLOAT_EQ(player.y, 150 - 0.83f);  // the jump frame already moves
  float top = player.y;
  int frames = 0;
  while (player.v != 0 && frames < 200) {
    Frame(frames == 0 ? "\r" : "");  // Enter while airborne is lost
    top = std::min(top, player.y);
    ++frames;
  }
  EXPECT_EQ(frames, 84);
  EXPECT_NEAR(player.y, 150, 1e-3);
  EXPECT_NEAR(150 - top, 17.64, 0.01);
  EXPECT_EQ(player.image, 3);  // the jump image stays until the fourth step on the ground
  EXPECT_EQ(player.walkCount, 0);
}

TEST_F(PlayerTest, FallingSpeedStopsAtTheFirstValueNotBelowOne) {
  player.y = 20;
  for (int i = 0; i < 100; ++i) TestGround(player, "");
  EXPECT_FLOAT_EQ(player.v, 1.02f);
  player.v = -0.83f;
  for (int i = 0; i < 200; ++i) TestGround(player, "");
  EXPECT_NEAR(player.v, 1.01f, 1e-6);
}

TEST_F(PlayerTest, HeadRoomTurnsARisingFigureBackWithATone) {
  player.y = 0.4f;  // the head probe reads above the screen
  player.v = -0.5f;
  TestHeadroom(player);
  EXPECT_FLOAT_EQ(player.y, 1.4f);
  EXPECT_FLOAT_EQ(player.v, 0.5f);
  EXPECT_EQ(Tones(), 1u);
  // Standing under something solid: down a row per frame, a tone each time, until the head is free.
  FillBox(100, 149, 109, 149, 6);
  player = {.x = 100, .y = 150, .v = 0, .facing = 1, .image = 1, .walkCount = 0};
  TestHeadroom(player);
  EXPECT_FLOAT_EQ(player.y, 151);
  TestHeadroom(player);
  EXPECT_FLOAT_EQ(player.y, 151);
  EXPECT_EQ(Tones(), 2u);
}

TEST_F(PlayerTest, JumpUnderACeilingEndsInTheSameFrame) {
  FillBox(100, 149, 109, 149, 6);
  Frame("\r");
  EXPECT_FLOAT_EQ(player.y, 151);
  EXPECT_FLOAT_EQ(player.v, 0.83f);
  Frame();
  EXPECT_EQ(player.v, 0);
}

TEST_F(PlayerTest, BottomOfTheScreenCarriesTheFigure) {
  ClearScreen();
  player.y = 179.5f;
  TestGround(player, "");
  EXPECT_EQ(player.v, 0);
}

TEST(FrameRepeatCount, PassesOverTheDivisorRoundedHalvesToEven) {
  struct Case {
    long passes;
    int divisor;
    int want;
  };
  for (Case c : {Case{4, 10, 1},
                 {14, 10, 1},
                 {15, 10, 2},
                 {25, 10, 2},
                 {35, 10, 4},
                 {45, 10, 4},
                 {26, 10, 3},
                 {9, 20, 1},
                 {10, 20, 1},
                 {30, 20, 2},
                 {50, 20, 2},
                 {70, 20, 4},
                 {0, 10, 1}}) {
    EXPECT_EQ(FrameRepeatCount(c.passes, c.divisor), c.want) << c.passes << "/" << c.divisor;
  }
}

TEST_F(PlayerTest, CalibrationStaysOnTheScreenAndCreepsDown) {
  ClearScreen();
  PlayerState fresh;
  Integer n = CalibrateSpeed(fresh, images, 10, 20, 3, 10);
  EXPECT_GE(n, 1);
  EXPECT_GT(fresh.y, 0.1f);         // it moved the figure's own y
  EXPECT_EQ(images.data()[0], 80);  // the black image grabbed into slot 1
  EXPECT_EQ(images.data()[4 + 55], 0);
}

// One calibration of the 10 x 20 figure on a new virtual PC started at `timeOfDay`: its n, and the
// session time it took.
Integer CalibrateAt(const char* timeOfDay, double* took) {
  testing::FreshPc(timeOfDay);
  SetGraphicsMode();
  ImageTable images(kPlayerImages, kPlayerSlotBytes);
  PlayerState player;
  std::uint64_t before = vpc::SessionNs();
  Integer n = CalibrateSpeed(player, images, kPlayerWidth, kPlayerHeight, 3, 10);
  *took = static_cast<double>(vpc::SessionNs() - before) / 1e9;
  return n;
}

// Started just before midnight, when the clock falls back to 0, the calibration still counts about 0.2 s
// and finds the n of noon. A calibration that waited for the next day would run into the session's limit,
// whose power-off ends the process with 0; so the child reports its own success with 42.
TEST(CalibrateSpeed, CountsAcrossMidnight) {
  auto calibrate = [] {
    setenv("VPC_LIMIT", "20", 1);
    double noonTook = 0, midnightTook = 0;
    Integer noon = CalibrateAt("12:00:00.00", &noonTook);
    Integer midnight = CalibrateAt("23:59:59.90", &midnightTook);
    std::fprintf(stderr, "n %d at noon in %.3f s, %d at midnight in %.3f s\n", noon, noonTook, midnight, midnightTook);
    std::exit(std::abs(midnight - noon) <= 1 && midnightTook > 0.15 && midnightTook < 0.3 ? 42 : 1);
  };
  EXPECT_EXIT(calibrate(), ::testing::ExitedWithCode(42), "");
}

}  // namespace
}  // namespace quimbo
