// The monitor's window: the picture of the display at 4:3, redrawn where the display changed.
//
// On a graphics card the picture is enlarged and presented through SDL's accelerated renderer. Where that
// renderer turns out to be a software rasteriser itself (Mesa's llvmpipe or softpipe: a desktop without a
// graphics driver, or a virtual X server), the picture is enlarged on the CPU into the window's own pixels
// instead, as SDL's software renderer does, and only the rectangles that changed are sent to the desktop.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "layout.hpp"
#include "scaler.hpp"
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

  // Whether the picture is enlarged on the CPU (see above).
  bool Software() const { return renderer_ == nullptr; }

  void ToggleFullscreen();

  // Shows the display: all of it when `before` is null, otherwise what differs from `before`, the copy
  // shown last. Nothing is presented when nothing differs.
  void Show(const DisplayCopy& display, const DisplayCopy* before);

  // Nanoseconds between two refreshes of the display the window is on.
  std::uint64_t RefreshNs() const;

 private:
  bool Prepare(SDL_Texture*& texture, int access, int width, int height, SDL_ScaleMode scale);
  void Present(const std::vector<Rect>& parts, bool whole);
  void PresentOnSurface(const std::vector<Rect>& parts, bool whole);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // null: the picture is drawn into the window's surface
  SDL_Texture* image_ = nullptr;      // the screen image, one texel per pixel
  SDL_Texture* enlarged_ = nullptr;   // the image enlarged by whole factors
  std::vector<std::uint32_t> pixels_;
  int width_ = 0, height_ = 0;  // of the screen image
  // The window's surface as last drawn, and the enlargement onto it.
  SDL_Surface* surface_ = nullptr;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  Layout layout_;
  Scaler scaler_;
  std::vector<std::uint32_t> part_;
  std::vector<SDL_Rect> sent_;
};

}  // namespace monitor
