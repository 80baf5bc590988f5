// Where the picture of the screen goes in the window: at 4:3, as large as fits, centred, black around it.
#pragma once

namespace monitor {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

struct Layout {
  Rect picture;  // in output pixels
  // The screen image is first enlarged by whole factors with sharp pixels, then smoothed to the picture's
  // size, so that no pixel comes out wider than its neighbours; when the two sizes agree it is not smoothed.
  int enlargedWidth = 0, enlargedHeight = 0;
  bool Smoothed() const { return enlargedWidth != picture.width || enlargedHeight != picture.height; }
};

Layout LayOut(int imageWidth, int imageHeight, int outputWidth, int outputHeight);

// The first window size: the largest whole multiple of 320 x 240 in most of the desktop, at least 640 x 480.
void FirstWindowSize(int desktopWidth, int desktopHeight, int& width, int& height);

}  // namespace monitor
