// The picture in the window: the renderer chosen for the machine, the
// 640 x 480 colour numbers turned into a texture, and the two-stage scaling
// that fills the largest 4:3 area of the window as fit_picture says
// (pixel-perfect at whole multiples, sharp between them). Only shows: it
// reads no event and ends nothing.
#ifndef DIFFRACTION_PLATFORM_SDL_PRESENTER_H
#define DIFFRACTION_PLATFORM_SDL_PRESENTER_H

#include <array>
#include <cstdint>

#include "platform/common/framebuffer.h"
#include "platform/common/scaling.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace sdl_platform {

// The 16 colours as SDL's ARGB8888 pixels.
const std::array<std::uint32_t, 16>& argb_palette();

// One a window; it owns the renderer and its textures until destroy() or
// its end.
class Presenter {
 public:
  Presenter() = default;
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;
  ~Presenter() { destroy(); }

  // Makes the renderer for `window`, best first: with a graphics processor
  // (`direct_rendering` tells whether the window system hands it out) the
  // accelerated one, in step with the display's refresh where it reports
  // one; always, last, SDL's software renderer. False when none can draw.
  bool create(SDL_Window* window, bool direct_rendering);
  void destroy();

  // The refresh rate in Hz that presenting keeps step with, or 0 where a
  // frame is taken at any time.
  int refresh_rate() const { return refresh_rate_; }

  // Shows `screen` (its whole picture) in the window, or with `view` beside
  // it, each in its half (fit_panes).
  void show(const platform::Framebuffer& screen, const platform::Framebuffer* view = nullptr);
  // The window system dropped the renderer's targets: the enlarged stages
  // are made anew at the next show.
  void targets_lost();

  // The output's size in pixels (the window's, times the display's scale).
  void output_size(int& width, int& height) const;

 private:
  // One 640 x 480 picture and its enlarged stage for sharp scaling.
  struct Pane {
    SDL_Texture* texture = nullptr;
    SDL_Texture* enlarged = nullptr;
    int enlarged_scale = 0;
  };
  bool create_pane(Pane& pane);
  void destroy_pane(Pane& pane);
  void show_pane(Pane& pane, const platform::Framebuffer& picture, const platform::PictureFit& fit);

  SDL_Renderer* renderer_ = nullptr;
  Pane picture_, view_;
  int refresh_rate_ = 0;
};

}  // namespace sdl_platform

#endif
