// The picture in the window: the renderer chosen for the machine, the
// 640 x 480 colour numbers turned into a texture, and the two-stage scaling
// that fills the largest 4:3 area of the window as fit_picture says
// (pixel-perfect at whole multiples, sharp between them); with views, the
// picture and the views side by side, or the views alone, as fit_shown
// says, each by the same scaling. Only shows: it reads no event and ends
// nothing.
#ifndef DIFFRACTION_PLATFORM_SDL_PRESENTER_H
#define DIFFRACTION_PLATFORM_SDL_PRESENTER_H

#include <array>
#include <cstdint>
#include <vector>

#include "display/view.h"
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
  // one; always, last, SDL's software renderer. `views`: the shapes of the
  // views it will show, in their order. False when none can draw.
  bool create(SDL_Window* window, bool direct_rendering,
              const std::vector<display::ViewShape>& views = {});
  void destroy();

  // The refresh rate in Hz that presenting keeps step with, or 0 where a
  // frame is taken at any time.
  int refresh_rate() const { return refresh_rate_; }

  // Shows `screen` (its whole picture) in the window and `views` (of the
  // shapes given to create, in that order) beside it or instead of it.
  void show(const platform::Framebuffer& screen, platform::ViewPlace place = {},
            const std::vector<display::Canvas>& views = {});
  // The window system dropped the renderer's targets: the enlarged stages
  // are made anew at the next show.
  void targets_lost();

  // The output's size in pixels (the window's, times the display's scale).
  void output_size(int& width, int& height) const;

 private:
  // One picture (the screen's, or a view's of its own size), its enlarged
  // stage for sharp scaling, and its stage at the area's own size where
  // each output pixel takes the pixel under its centre.
  struct Pane {
    platform::ImageSize size;
    SDL_Texture* texture = nullptr;
    SDL_Texture* enlarged = nullptr;
    int enlarged_scale = 0;
    // The pixels last filled, row by row, kept only for the stage that
    // takes each output pixel from the one under its centre.
    std::vector<std::uint32_t> argb;
    SDL_Texture* nearest = nullptr;
    int nearest_width = 0, nearest_height = 0;
    std::vector<std::size_t> nearest_columns;  // the image's column under each output one
  };
  bool create_pane(Pane& pane);
  void destroy_pane(Pane& pane);
  // Copies colour numbers, or a full-colour view, into the pane's texture.
  // Converts the pane's image to the texture, and to `argb` too when
  // `keep` (the nearest stage reads it there).
  void fill_pane(Pane& pane, const platform::Framebuffer& picture, bool keep);
  void fill_pane(Pane& pane, const display::Canvas& canvas, bool keep);
  void show_pane(Pane& pane, const platform::PictureFit& fit);
  // The pane's pixels, each output pixel of `fit` the one under its centre.
  SDL_Texture* nearest_stage(Pane& pane, const platform::PictureFit& fit);

  SDL_Renderer* renderer_ = nullptr;
  Pane picture_;
  std::vector<Pane> views_;
  int refresh_rate_ = 0;
};

}  // namespace sdl_platform

#endif
