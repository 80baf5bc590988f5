#include "program_run.hpp"

#include <gtest/gtest.h>

namespace monitor::testing {
namespace {

// A desktop's settings never reach a program of the tests: the test's own display and audio driver win.
TEST(ChildEnvironment, TheTestsOwnSettingsWinOverTheCallers) {
  std::vector<std::string> desktop = {
      "HOME=/home/a",   "DISPLAY=:0",    "WAYLAND_DISPLAY=wayland-0",  "SDL_AUDIODRIVER=pulse", "VPC_FD=7",
      "VPC_HEADLESS=1", "PATH=/usr/bin", "SDL_VIDEO_X11_VISUALID=0x21"};
  EXPECT_EQ(ChildEnvironment(desktop, {"DISPLAY=:99", "SDL_AUDIODRIVER=disk", "PATH=/bin"}),
            (std::vector<std::string>{"HOME=/home/a", "DISPLAY=:99", "SDL_AUDIODRIVER=disk", "PATH=/bin"}));
  EXPECT_EQ(ChildEnvironment(desktop, {}), (std::vector<std::string>{"HOME=/home/a", "PATH=/usr/bin"}));
}

}  // namespace
}  // namespace monitor::testing
