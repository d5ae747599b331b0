// How the 640 x 480 picture fills a window or a page: the largest 4:3 area,
// centred on black. At whole multiples of 640 x 480 every program pixel is a
// square of screen pixels, exactly; between them the picture is first
// enlarged by a whole number with nearest pixels, then brought once, with
// linear filtering, to the area, so that every program pixel keeps its exact
// colour at its centre and edges soften by at most one screen pixel. Below
// 640 x 480 it is reduced smoothly, so that no one-pixel line or letter
// vanishes.
//
// The whole number is the next one above the ratio r of the area to the
// picture, or more where r is below 2: the screen pixel at a program pixel's
// centre filters k / r enlarged pixels, and they all belong to that program
// pixel only when k / r <= k - 1, that is k >= r / (r - 1) (3 for r = 1.69,
// 8 for r = 1.15). Above 8 the enlarged picture would be too large for its
// worth; so close to 1, the softening is slight.
#ifndef DIFFRACTION_PLATFORM_COMMON_SCALING_H
#define DIFFRACTION_PLATFORM_COMMON_SCALING_H

#include "platform/platform.h"

namespace platform {

struct PictureFit {
  // The area in output pixels.
  int x = 0, y = 0, width = 0, height = 0;
  // The whole-number enlargement with nearest pixels (1: none).
  int whole_scale = 1;
  // Whether the last step, to the area, filters linearly: false when the
  // area is exactly whole_scale times the picture.
  bool linear = false;
};

// The fit of the picture in an output of `width` x `height` pixels.
constexpr PictureFit fit_picture(int width, int height) {
  PictureFit fit;
  if (width <= 0 || height <= 0) return fit;
  // The largest 4:3 area: full width or full height.
  if (width * 3 <= height * 4) {
    fit.width = width;
    fit.height = width * 3 / 4;
  } else {
    fit.height = height;
    fit.width = height * 4 / 3;
  }
  fit.x = (width - fit.width) / 2;
  fit.y = (height - fit.height) / 2;
  // The next whole number at or above the ratio r, and at least r / (r - 1)
  // when r lies between 1 and 2, in integers: k (w - 640) >= w.
  int whole = (fit.width + screen_width - 1) / screen_width;
  if (whole < 1) whole = 1;
  if (fit.width > screen_width && fit.width % screen_width != 0)
    while (whole < 8 && whole * (fit.width - screen_width) < fit.width) ++whole;
  fit.whole_scale = whole;
  fit.linear = !(fit.width == screen_width * fit.whole_scale &&
                 fit.height == screen_height * fit.whole_scale);
  return fit;
}

// With a view beside the picture (the chain of phasors): the output split
// into a left and a right half, the picture fitted to the left one and the
// view, also 640 x 480, to the right one, each by the rule above.
struct PaneFit {
  PictureFit picture, view;
};
constexpr PaneFit fit_panes(int width, int height) {
  const int half = width / 2;
  PaneFit fit{fit_picture(half, height), fit_picture(width - half, height)};
  fit.view.x += half;
  return fit;
}

// Whether a picture fitted as `fit` keeps every program pixel's exact colour
// at its centre: at a whole scale, or where the whole-number stage reaches
// k >= r / (r - 1) (not between 640 and about 731 pixels wide, where that
// would take more than 8).
constexpr bool exact_at_centres(const PictureFit& fit) {
  return !fit.linear || (fit.width >= screen_width &&
                         fit.whole_scale * (fit.width - screen_width) >= fit.width);
}

// The size a window opens at, for `panes` pictures side by side (1, or 2
// with a view beside the picture), in an area of `width` x `height` pixels
// (the screen's work area less the window's frame): the largest of the
// pictures' shape that fits and keeps them exact at every program pixel's
// centre, or the largest whole multiple where that is nearly as large (at
// least 90 % of the width: pixel-perfect then costs little room). Never
// smaller than 640 x 480 a pane.
struct WindowSize {
  int width = 0, height = 0;
};
constexpr WindowSize window_size(int width, int height, int panes) {
  const PictureFit fit = fit_picture(width / panes, height);
  const int whole = fit.width / screen_width > 1 ? fit.width / screen_width : 1;
  if (fit.width <= screen_width || whole * screen_width * 10 >= fit.width * 9 ||
      !exact_at_centres(fit))
    return {whole * screen_width * panes, whole * screen_height};
  return {fit.width * panes, fit.height};
}

// The program pixel (x, y) under the output point (output_x, output_y) of a
// picture fitted as `fit` says; false when the point is off the picture.
constexpr bool pixel_under(const PictureFit& fit, double output_x, double output_y, int& x,
                           int& y) {
  if (fit.width <= 0 || fit.height <= 0 || output_x < fit.x || output_y < fit.y) return false;
  x = static_cast<int>((output_x - fit.x) * screen_width / fit.width);
  y = static_cast<int>((output_y - fit.y) * screen_height / fit.height);
  return x < screen_width && y < screen_height;
}

}  // namespace platform

#endif
