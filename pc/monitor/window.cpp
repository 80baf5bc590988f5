#include "window.hpp"

namespace monitor {

bool Window::Open(const char* title, std::string& error) {
  SDL_Rect desktop{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(0, &desktop);
  int width = 0, height = 0;
  FirstWindowSize(desktop.w, desktop.h, width, height);
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    error = SDL_GetError();
    Close();
    return false;
  }
  return true;
}

void Window::Close() {
  if (enlarged_) SDL_DestroyTexture(enlarged_);
  if (image_) SDL_DestroyTexture(image_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  enlarged_ = image_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

void Window::ToggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::uint64_t Window::RefreshNs() const {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
    return 1'000'000'000 / 60;
  }
  return 1'000'000'000ull / static_cast<unsigned>(mode.refresh_rate);
}

// Makes `texture` one of the given size and kind, recreating it only when that changes.
bool Window::Prepare(SDL_Texture*& texture, int access, int width, int height, SDL_ScaleMode scale) {
  int w = 0, h = 0, a = 0;
  if (texture && (SDL_QueryTexture(texture, nullptr, &a, &w, &h) != 0 || w != width || h != height || a != access)) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  if (!texture) {
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, width, height);
    if (!texture) return false;
    SDL_SetTextureScaleMode(texture, scale);
  }
  return true;
}

void Window::Show(const DisplayCopy& display) {
  int width = 0, height = 0;
  DrawScreen(display, pixels_, width, height);
  if (!Prepare(image_, SDL_TEXTUREACCESS_STREAMING, width, height, SDL_ScaleModeNearest)) return;
  SDL_UpdateTexture(image_, nullptr, pixels_.data(), width * static_cast<int>(sizeof(std::uint32_t)));

  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  Layout layout = LayOut(width, height, outputWidth, outputHeight);
  SDL_Rect picture{layout.picture.x, layout.picture.y, layout.picture.width, layout.picture.height};
  SDL_Texture* shown = image_;
  if (layout.Smoothed() &&
      Prepare(enlarged_, SDL_TEXTUREACCESS_TARGET, layout.enlargedWidth, layout.enlargedHeight, SDL_ScaleModeLinear)) {
    SDL_SetRenderTarget(renderer_, enlarged_);
    SDL_RenderCopy(renderer_, image_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    shown = enlarged_;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, shown, nullptr, &picture);
  SDL_RenderPresent(renderer_);
}

}  // namespace monitor
