/*
 * Opens an SDL window and keeps the picture of a display in it by one of two routes, settled in
 * Open: textures on an SDL renderer, or a CPU scaler writing into the window's surface. Show
 * brings pixels_ up to date, wholly or in the changed parts, and Present carries those parts to
 * the window by the chosen route. Since pixels_ persists between calls, a partial update is right
 * only when `before` is what the last Show drew. Open must succeed before anything is shown.
 */
#include "window.hpp"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace monitor {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// Whether the renderer's OpenGL driver draws on the CPU: then drawing on the CPU ourselves costs a fraction.
bool RasterisesInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
  // Six characters are compared, so the OpenGL ES renderers, whose names begin the same way, are
  // examined too. Any other renderer has no GL name to ask for and counts as hardware.
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  // glGetString answers for the context current on this thread; Open calls this function straight
  // after creating the renderer.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (name == nullptr) return false;
  return std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "Software Rasterizer");
}

// Whether the kernel offers a graphics card's driver at all; without one, OpenGL could only draw on the CPU,
// and is not even loaded (it would cost the monitor a hundred megabytes).
bool HasGraphicsCard() {
  // With an error code passed in, a missing /dev/dri gives an empty loop and the answer false
  // instead of an exception.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

}  // namespace

bool Window::Open(const char* title, std::string& error) {
  // This size stands when the bounds of the desktop cannot be read.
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
  const char* choice = SDL_getenv("VPC_RENDERER");  // "software" or "accelerated", for tests of both
  // "accelerated" skips both the card check and the rasteriser check, "software" never creates a
  // renderer, and any other value or none leaves the choice to the two checks.
  bool keep = choice && std::strcmp(choice, "accelerated") == 0;
  bool software = (choice && std::strcmp(choice, "software") == 0) || (!keep && !HasGraphicsCard());
  if (!software) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (renderer_ && !keep && RasterisesInSoftware(renderer_)) {
      SDL_DestroyRenderer(renderer_);
      // Software() tests this pointer, so clearing it is what sends later drawing to the surface.
      renderer_ = nullptr;
    }
    if (renderer_) return true;
  }
  // The window's own pixels, sent straight to the desktop: not through a texture of a renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Also reached when no renderer could be created, so that failure alone does not make Open fail.
  if (SDL_GetWindowSurface(window_) == nullptr) {
    error = SDL_GetError();
    Close();
    return false;
  }
  return true;
}

// Works from the inside out: destroying a renderer frees its textures, so they must go before it,
// and the window goes last. The surface belongs to the window and is only forgotten. The null
// checks let this run after a failed Open and again from the destructor.
void Window::Close() {
  if (enlarged_) SDL_DestroyTexture(enlarged_);
  if (image_) SDL_DestroyTexture(image_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  enlarged_ = image_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  surface_ = nullptr;
}

void Window::ToggleFullscreen() {
  // The state is read from the window each time, so it holds even if something other than this
  // method changed it.
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::uint64_t Window::RefreshNs() const {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  // SDL reports a rate of 0 when it does not know it; that and a failed query count as 60 Hz, or
  // 16,666,666 ns. The check also keeps the division below from dividing by zero.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
    return 1'000'000'000 / 60;
  }
  return 1'000'000'000ull / static_cast<unsigned>(mode.refresh_rate);
}

// Makes `texture` one of the given size and kind, recreating it only when that changes.
bool Window::Prepare(SDL_Texture*& texture, int access, int width, int height, SDL_ScaleMode scale) {
  int w = 0, h = 0, a = 0;
  // `scale` is not compared, as it is set only on creation: a given texture must be requested with
  // the same scale mode every time.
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

void Window::Show(const DisplayCopy& display, const DisplayCopy* before) {
  // Without earlier pixels, or across a change of mode, there is nothing a partial update could
  // build on.
  bool whole = before == nullptr || before->mode != display.mode || pixels_.empty();
  std::vector<Rect> parts;
  if (whole) {
    DrawScreen(display, pixels_, width_, height_);
    parts.push_back({0, 0, width_, height_});
  } else {
    parts = ChangedParts(display, *before);
    // Returns before Present, so a window that was resized or uncovered is repainted only when
    // something differs or `before` is null.
    if (parts.empty()) return;
    DrawParts(display, parts, pixels_);
  }
  Present(parts, whole);
}

void Window::Present(const std::vector<Rect>& parts, bool whole) {
  if (Software()) {
    PresentOnSurface(parts, whole);
    return;
  }
  if (!Prepare(image_, SDL_TEXTUREACCESS_STREAMING, width_, height_, SDL_ScaleModeNearest)) return;
  for (const Rect& part : parts) {
    SDL_Rect rect{part.x, part.y, part.width, part.height};
    // The source starts at the part's first pixel, but the pitch is that of a full image row. In
    // an image 640 wide, a part at (8, 2) starts at pixel 1288 with a pitch of 2560 bytes.
    SDL_UpdateTexture(image_, &rect, pixels_.data() + part.y * width_ + part.x,
                      width_ * static_cast<int>(sizeof(std::uint32_t)));
  }
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  Layout layout = LayOut(width_, height_, outputWidth, outputHeight);
  SDL_Rect picture{layout.picture.x, layout.picture.y, layout.picture.width, layout.picture.height};
  SDL_Texture* shown = image_;
  // Enlarges in two steps: nearest-neighbour into enlarged_, then linear filtering to the final
  // size. If that texture cannot be made, image_ is stretched directly.
  if (layout.Smoothed() &&
      Prepare(enlarged_, SDL_TEXTUREACCESS_TARGET, layout.enlargedWidth, layout.enlargedHeight, SDL_ScaleModeLinear)) {
    SDL_SetRenderTarget(renderer_, enlarged_);
    SDL_RenderCopy(renderer_, image_, nullptr, nullptr);
    // Back to the window, or the clear and the final copy would go into the texture.
    SDL_SetRenderTarget(renderer_, nullptr);
    shown = enlarged_;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // A presented back buffer keeps no dependable contents, so the bars and the full picture are
  // drawn again even for a small change.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, shown, nullptr, &picture);
  SDL_RenderPresent(renderer_);
}

void Window::PresentOnSurface(const std::vector<Rect>& parts, bool whole) {
  // A resized window has a new surface, which starts out empty.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  Layout layout = LayOut(width_, height_, surface->w, surface->h);
  // The sizes are compared as well as the pointer, since a new surface may be allocated at the old
  // address. Any difference makes the scaler and what was drawn before useless, so everything is
  // redrawn.
  if (surface != surface_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_ ||
      !(layout.picture == layout_.picture) || layout.enlargedWidth != layout_.enlargedWidth ||
      layout.enlargedHeight != layout_.enlargedHeight) {
    surface_ = surface;
    surfaceWidth_ = surface->w;
    surfaceHeight_ = surface->h;
    layout_ = layout;
    scaler_ = Scaler(width_, height_, layout);
    whole = true;
  }
  std::vector<Rect> wholePicture;
  if (whole) {
    // The black fill gives the bars around the picture but also wipes the picture, so the full
    // image has to replace `parts` below.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    wholePicture.push_back({0, 0, width_, height_});
  }
  sent_.clear();
  for (const Rect& part : whole ? wholePicture : parts) {
    // Goes from image pixels to the rectangle of the enlarged picture that they affect, measured
    // from the picture's corner; the picture's offset is added below.
    Rect reach = scaler_.Reach(part);
    if (reach.width <= 0 || reach.height <= 0) continue;
    part_.resize(static_cast<std::size_t>(reach.width) * static_cast<std::size_t>(reach.height));
    scaler_.Draw(pixels_.data(), reach, part_.data(), reach.width);
    int x = layout_.picture.x + reach.x, y = layout_.picture.y + reach.y;
    // With the picture at (40, 0), a reach at (10, 20) and 4 bytes a pixel, the target is 20 rows
    // of pitch bytes plus 200 bytes in.
    auto* target = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch +
                   x * surface->format->BytesPerPixel;
    // The surface may use another pixel format and pad its rows, so each side is given its own
    // format and pitch.
    SDL_ConvertPixels(reach.width, reach.height, SDL_PIXELFORMAT_ARGB8888, part_.data(),
                      reach.width * static_cast<int>(sizeof(std::uint32_t)), surface->format->format, target,
                      surface->pitch);
    sent_.push_back({x, y, reach.width, reach.height});
  }
  // A whole redraw must send the bars too, which no rectangle in sent_ covers.
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (!sent_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size()));
  }
}

}  // namespace monitor
