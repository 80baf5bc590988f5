/*
 * Fits a 4:3 picture into the output in whole pixels and picks a first window size.
 */
#include "layout.hpp"

#include <algorithm>

namespace monitor {

Layout LayOut(int imageWidth, int imageHeight, int outputWidth, int outputHeight) {
  Layout layout;
  Rect& picture = layout.picture;
  if (outputWidth * 3 >= outputHeight * 4) {
    picture.height = outputHeight;
    // Adding 1 rounds to the nearest pixel; an output of 1920 x 1080 gives 4321 / 3 = 1440.
    picture.width = (outputHeight * 4 + 1) / 3;
  } else {
    picture.width = outputWidth;
    picture.height = (outputWidth * 3 + 2) / 4;
  }
  picture.width = std::clamp(picture.width, 1, std::max(outputWidth, 1));
  picture.height = std::clamp(picture.height, 1, std::max(outputHeight, 1));
  picture.x = (outputWidth - picture.width) / 2;
  picture.y = (outputHeight - picture.height) / 2;
  // The image size must not be 0. A 320 pixel image in a 1440 pixel picture is enlarged 4 times,
  // to 1280.
  layout.enlargedWidth = imageWidth * std::max(1, picture.width / imageWidth);
  layout.enlargedHeight = imageHeight * std::max(1, picture.height / imageHeight);
  return layout;
}

void FirstWindowSize(int desktopWidth, int desktopHeight, int& width, int& height) {
  int factor = std::min(desktopWidth * 85 / 100 / 320, desktopHeight * 85 / 100 / 240);
  factor = std::max(factor, 2);
  width = 320 * factor;
  height = 240 * factor;
}

}  // namespace monitor
