// Test support: an X display of the test's own (Xvfb), and what a desktop user does to a window on it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace monitor::testing {

struct Screenshot {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  void SavePpm(const std::string& path) const;  // to look at when a test fails
};

class VirtualDisplay {
 public:
  static bool Available();  // whether Xvfb is installed

  // Starts Xvfb with one screen of the given size; throws when it does not come up.
  VirtualDisplay(int width, int height);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& Name() const { return name_; }  // for DISPLAY

  // The top-level window of process `pid`, once it has one (within `seconds`).
  std::optional<unsigned long> WindowOf(pid_t pid, double seconds);
  bool Exists(unsigned long window);
  void Size(unsigned long window, int& width, int& height);
  void Resize(unsigned long window, int width, int height);
  void Focus(unsigned long window);
  // What the window manager's close button does: asks the window to close.
  void Close(unsigned long window);
  Screenshot Capture(unsigned long window);

 private:
  pid_t server_ = -1;
  std::string name_;
  void* display_ = nullptr;  // Display*
};

}  // namespace monitor::testing
