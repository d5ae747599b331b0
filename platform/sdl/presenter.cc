#include "platform/sdl/presenter.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>

#include "platform/common/scaling.h"

namespace sdl_platform {

namespace {

// Whether a graphics processor can draw: a render node the program may open
// and a window system that hands direct rendering out. Virtual displays
// (Xvfb, most virtual machines, remote desktops) have neither: a software
// OpenGL driver would start there, with its threads and gigabytes of address
// space, for a 640 x 480 picture.
bool hardware_rendering_available(bool direct_rendering) {
  for (int minor = 128; minor < 136; ++minor) {
    const std::string node = "/dev/dri/renderD" + std::to_string(minor);
    const int fd = ::open(node.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
      return direct_rendering;
    }
  }
  return false;
}

// The index of SDL's render driver `name`, or -1.
int render_driver(const char* name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

}  // namespace

const std::array<std::uint32_t, 16>& argb_palette() {
  static const std::array<std::uint32_t, 16> colours = [] {
    std::array<std::uint32_t, 16> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
      const platform::Rgb& c = platform::palette()[i];
      table[i] = 0xFF000000u | std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue;
    }
    return table;
  }();
  return colours;
}

bool Presenter::create_pane(Pane& pane) {
  pane.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   pane.size.width, pane.size.height);
  if (pane.texture == nullptr) return false;
  SDL_SetTextureScaleMode(pane.texture, SDL_ScaleModeNearest);
  return true;
}

void Presenter::destroy_pane(Pane& pane) {
  if (pane.nearest) SDL_DestroyTexture(std::exchange(pane.nearest, nullptr));
  pane.nearest_width = pane.nearest_height = 0;
  if (pane.enlarged) SDL_DestroyTexture(std::exchange(pane.enlarged, nullptr));
  if (pane.texture) SDL_DestroyTexture(std::exchange(pane.texture, nullptr));
  pane.enlarged_scale = 0;
}

bool Presenter::create(SDL_Window* window, bool direct_rendering,
                       const std::vector<display::ViewShape>& views) {
  views_.clear();
  for (const display::ViewShape& shape : views) {
    Pane pane;
    pane.size = {shape.width, shape.height};
    views_.push_back(std::move(pane));
  }
  SDL_DisplayMode mode{};
  const int refresh = SDL_GetCurrentDisplayMode(0, &mode) == 0 ? mode.refresh_rate : 0;
  struct Choice {
    int driver;
    Uint32 flags;
    // The software renderer draws into the window's own surface, which SDL
    // would otherwise build on an OpenGL renderer (recreating the window);
    // only where the window system has no surface of its own (Wayland) is
    // that the way.
    bool surface_on_opengl;
  };
  Choice choices[5];
  int count = 0;
  if (hardware_rendering_available(direct_rendering)) {
    if (refresh > 0)
      choices[count++] = {-1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, false};
    choices[count++] = {-1, SDL_RENDERER_ACCELERATED, false};
  }
  const int software = render_driver("software");
  choices[count++] = {software, SDL_RENDERER_SOFTWARE, false};
  choices[count++] = {software, SDL_RENDERER_SOFTWARE, true};
  choices[count++] = {-1, 0, true};  // whatever SDL has
  for (int i = 0; i < count && renderer_ == nullptr; ++i) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, choices[i].flags & SDL_RENDERER_PRESENTVSYNC ? "1" : "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, choices[i].surface_on_opengl ? "1" : "0");
    renderer_ = SDL_CreateRenderer(window, choices[i].driver, choices[i].flags);
    if (renderer_ == nullptr) continue;
    bool made = SDL_RenderTargetSupported(renderer_) && create_pane(picture_);
    for (Pane& pane : views_) made = made && create_pane(pane);
    if (!made) {
      destroy();
      continue;
    }
    SDL_RendererInfo info{};
    const bool vsync =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    refresh_rate_ = vsync ? refresh : 0;
  }
  return renderer_ != nullptr;
}

void Presenter::destroy() {
  destroy_pane(picture_);
  for (Pane& pane : views_) destroy_pane(pane);
  if (renderer_) SDL_DestroyRenderer(std::exchange(renderer_, nullptr));
}

void Presenter::targets_lost() {
  picture_.enlarged_scale = -1;
  for (Pane& pane : views_) pane.enlarged_scale = -1;
}

void Presenter::output_size(int& width, int& height) const {
  width = height = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &width, &height);
}

void Presenter::show(const platform::Framebuffer& screen, platform::ViewPlace place,
                     const std::vector<display::Canvas>& views) {
  if (renderer_ == nullptr) return;
  // Output pixels, so high-DPI displays stay sharp.
  int width = 0, height = 0;
  output_size(width, height);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  std::vector<platform::ImageSize> sizes;
  for (const Pane& pane : views_) sizes.push_back(pane.size);
  const platform::ShownFits fits = platform::fit_shown(width, height, place, sizes);
  if (fits.picture_shown) {
    fill_pane(picture_, screen, fits.picture.nearest);
    show_pane(picture_, fits.picture);
  }
  for (std::size_t i = 0; i < fits.views.size() && i < views.size(); ++i) {
    fill_pane(views_[i], views[i], fits.views[i].nearest);
    show_pane(views_[i], fits.views[i]);
  }
  SDL_RenderPresent(renderer_);
}

namespace {

// `width` x `height` pixels, `argb_of(i)` the i-th row by row, written once:
// into the texture directly, or into `kept` and uploaded from there.
template <class ArgbOf>
void fill_texture(SDL_Texture* texture, int width, int height, ArgbOf argb_of, bool keep,
                  std::vector<std::uint32_t>& kept) {
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (keep) {
    kept.resize(count);
    for (std::size_t i = 0; i < count; ++i) kept[i] = argb_of(i);
    SDL_UpdateTexture(texture, nullptr, kept.data(),
                      width * static_cast<int>(sizeof(std::uint32_t)));
    return;
  }
  kept.clear();
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(pixels) + y * pitch);
    const std::size_t first = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) row[x] = argb_of(first + static_cast<std::size_t>(x));
  }
  SDL_UnlockTexture(texture);
}

}  // namespace

void Presenter::fill_pane(Pane& pane, const platform::Framebuffer& picture, bool keep) {
  const auto& argb = argb_palette();
  const auto& source = picture.pixels();
  fill_texture(
      pane.texture, platform::screen_width, platform::screen_height,
      [&](std::size_t i) { return argb[source[i]]; }, keep, pane.argb);
}

void Presenter::fill_pane(Pane& pane, const display::Canvas& canvas, bool keep) {
  if (canvas.shape.format == display::PixelFormat::palette)
    return fill_pane(pane, canvas.screen, keep);
  fill_texture(
      pane.texture, canvas.shape.width, canvas.shape.height,
      [&](std::size_t i) { return 0xFF000000u | canvas.rgb[i]; }, keep, pane.argb);
}

SDL_Texture* Presenter::nearest_stage(Pane& pane, const platform::PictureFit& fit) {
  if (pane.nearest_width != fit.width || pane.nearest_height != fit.height) {
    if (pane.nearest) SDL_DestroyTexture(pane.nearest);
    pane.nearest = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, fit.width, fit.height);
    pane.nearest_width = pane.nearest ? fit.width : 0;
    pane.nearest_height = pane.nearest ? fit.height : 0;
    if (pane.nearest) SDL_SetTextureScaleMode(pane.nearest, SDL_ScaleModeNearest);
    pane.nearest_columns.resize(static_cast<std::size_t>(pane.nearest_width));
    for (int x = 0; x < pane.nearest_width; ++x)
      pane.nearest_columns[static_cast<std::size_t>(x)] =
          static_cast<std::size_t>(platform::nearest_under(x, fit.width, pane.size.width));
  }
  void* pixels = nullptr;
  int pitch = 0;
  const std::size_t image_width = static_cast<std::size_t>(pane.size.width);
  if (pane.nearest == nullptr || pane.argb.size() < image_width * pane.size.height ||
      SDL_LockTexture(pane.nearest, nullptr, &pixels, &pitch) != 0)
    return nullptr;
  const std::vector<std::size_t>& columns = pane.nearest_columns;
  for (int y = 0; y < fit.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(pixels) + y * pitch);
    const std::uint32_t* from = &pane.argb[static_cast<std::size_t>(platform::nearest_under(
                                               y, fit.height, pane.size.height)) *
                                           image_width];
    for (std::size_t x = 0; x < columns.size(); ++x) row[x] = from[columns[x]];
  }
  SDL_UnlockTexture(pane.nearest);
  return pane.nearest;
}

void Presenter::show_pane(Pane& pane, const platform::PictureFit& fit) {
  const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
  SDL_Texture* shown = pane.texture;
  // Just above the image's size: each output pixel the one under its
  // centre, made here (SDL's nearest scaling rounds its own way).
  if (fit.nearest) {
    if (SDL_Texture* nearest = nearest_stage(pane, fit)) {
      SDL_RenderCopy(renderer_, nearest, nullptr, &target);
      return;
    }
  }
  if (fit.linear) {
    // Enlarged by a whole number with nearest pixels, then once, linearly,
    // to the area.
    if (pane.enlarged_scale != fit.whole_scale) {
      if (pane.enlarged) SDL_DestroyTexture(pane.enlarged);
      pane.enlarged =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                            pane.size.width * fit.whole_scale, pane.size.height * fit.whole_scale);
      pane.enlarged_scale = pane.enlarged ? fit.whole_scale : 0;
      if (pane.enlarged) SDL_SetTextureScaleMode(pane.enlarged, SDL_ScaleModeLinear);
    }
    if (pane.enlarged && SDL_SetRenderTarget(renderer_, pane.enlarged) == 0) {
      SDL_RenderCopy(renderer_, pane.texture, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      shown = pane.enlarged;
    }
  }
  SDL_RenderCopy(renderer_, shown, nullptr, &target);
}

}  // namespace sdl_platform
