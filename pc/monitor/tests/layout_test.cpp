/*
 * Checks the window geometry: where a picture of a given size lands in an output area, and how
 * large the first window is on a given desktop. Both tests are tables of sizes worked out by hand.
 */
#include "pc/monitor/layout.hpp"

#include <gtest/gtest.h>

namespace monitor {
namespace {

TEST(Layout, PutsThePictureAtFourToThreeInTheMiddle) {
  struct Case {
    int imageWidth, imageHeight, outputWidth, outputHeight;
    Rect picture;
    int enlargedWidth, enlargedHeight;
  };
  // The enlarged size is the image times the whole factors that fit in the picture, at least 1.
  // For 1000 x 750 these are 3 and 3, giving 960 x 600; for 1440 x 1080 they are 4 and 5, giving
  // 1280 x 1000.
  const Case kCases[] = {
      {320, 200, 1600, 1200, {0, 0, 1600, 1200}, 1600, 1200},  // 5 x 6: whole pixels at 4:3
      {320, 200, 3200, 2400, {0, 0, 3200, 2400}, 3200, 2400},
      {320, 200, 1000, 1000, {0, 125, 1000, 750}, 960, 600},     // black above and below
      {320, 200, 1920, 1080, {240, 0, 1440, 1080}, 1280, 1000},  // black left and right
      {720, 400, 960, 720, {0, 0, 960, 720}, 720, 400},
      {720, 400, 500, 375, {0, 0, 500, 375}, 720, 400},  // smaller than the image
      {320, 200, 1, 1, {0, 0, 1, 1}, 320, 200},
  };
  for (const Case& c : kCases) {
    Layout layout = LayOut(c.imageWidth, c.imageHeight, c.outputWidth, c.outputHeight);
    EXPECT_EQ(layout.picture, c.picture) << c.outputWidth << " x " << c.outputHeight;
    EXPECT_EQ(layout.enlargedWidth, c.enlargedWidth) << c.outputWidth << " x " << c.outputHeight;
    EXPECT_EQ(layout.enlargedHeight, c.enlargedHeight) << c.outputWidth << " x " << c.outputHeight;
  }
  // At 1600 x 1200 the enlarged image fills the picture exactly; at 1000 x 1000 it must still be
  // stretched from 960 x 600 to 1000 x 750.
  EXPECT_FALSE(LayOut(320, 200, 1600, 1200).Smoothed());
  EXPECT_TRUE(LayOut(320, 200, 1000, 1000).Smoothed());
}

TEST(Layout, FirstWindowIsAWholeMultipleOf320By240) {
  struct Case {
    int desktopWidth, desktopHeight, width, height;
  };
  // The window stays clear of the desktop's edges where it can: 1920 x 1440 gets factor 5,
  // although 6 would just fit. The smallest desktop still gets factor 2, which fills it.
  for (Case c : {Case{1920, 1440, 1600, 1200},
                 {1920, 1080, 960, 720},
                 {3840, 2160, 2240, 1680},
                 {800, 600, 640, 480},
                 {640, 480, 640, 480}}) {
    int width = 0, height = 0;
    FirstWindowSize(c.desktopWidth, c.desktopHeight, width, height);
    EXPECT_EQ(width, c.width) << c.desktopWidth << " x " << c.desktopHeight;
    EXPECT_EQ(height, c.height) << c.desktopWidth << " x " << c.desktopHeight;
  }
}

}  // namespace
}  // namespace monitor
