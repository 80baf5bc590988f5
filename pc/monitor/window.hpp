// The monitor's window: the picture of the display at 4:3, presented once per display refresh.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "layout.hpp"
#include "screen_image.hpp"

namespace monitor {

class Window {
 public:
  Window() = default;
  ~Window() { Close(); }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window; false with the reason in `error`.
  bool Open(const char* title, std::string& error);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }
  Uint32 Id() const { return SDL_GetWindowID(window_); }

  void ToggleFullscreen();

  // Draws the display and presents it (waiting for the display's refresh where the renderer does).
  void Show(const DisplayCopy& display);

  // Nanoseconds between two refreshes of the display the window is on.
  std::uint64_t RefreshNs() const;

 private:
  bool Prepare(SDL_Texture*& texture, int access, int width, int height, SDL_ScaleMode scale);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* image_ = nullptr;     // the screen image, one texel per pixel
  SDL_Texture* enlarged_ = nullptr;  // the image enlarged by whole factors
  std::vector<std::uint32_t> pixels_;
};

}  // namespace monitor
