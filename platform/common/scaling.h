// How the 640 x 480 picture, and the views beside it, fill a window or a
// page: the largest 4:3 area (for a view, of its own shape), centred on
// black. At whole multiples of 640 x 480 every program pixel is a square of
// screen pixels, exactly; between them the picture is first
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
// 8 for r = 1.15). Where that would take more than 8 (r below about 1.14,
// between 640 and 731 pixels wide), the enlarged picture would be too large
// for its worth: each output pixel takes the program pixel under its centre
// instead (nearest_under), which keeps the colours exact at the centres.
#ifndef DIFFRACTION_PLATFORM_COMMON_SCALING_H
#define DIFFRACTION_PLATFORM_COMMON_SCALING_H

#include <algorithm>
#include <cstddef>
#include <vector>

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
  // Whether each output pixel takes the image pixel under its centre
  // instead of both steps (just above the image's size, see above).
  bool nearest = false;
};

// The size of an image a platform shows: the picture, or a view of its own
// size.
struct ImageSize {
  int width = screen_width, height = screen_height;
};

// The fit of an image of size `image` in an output of `width` x `height`
// pixels: the largest area of its shape, by the rule above.
constexpr PictureFit fit_image(int width, int height, ImageSize image) {
  PictureFit fit;
  if (width <= 0 || height <= 0) return fit;
  // The largest area of the image's shape: full width or full height.
  if (width * image.height <= height * image.width) {
    fit.width = width;
    fit.height = width * image.height / image.width;
  } else {
    fit.height = height;
    fit.width = height * image.width / image.height;
  }
  fit.x = (width - fit.width) / 2;
  fit.y = (height - fit.height) / 2;
  // The next whole number at or above the ratio r, and at least r / (r - 1)
  // when r lies between 1 and 2, in integers: k (w - image width) >= w.
  int whole = (fit.width + image.width - 1) / image.width;
  if (whole < 1) whole = 1;
  if (fit.width > image.width && fit.width % image.width != 0)
    while (whole < 8 && whole * (fit.width - image.width) < fit.width) ++whole;
  fit.whole_scale = whole;
  fit.linear =
      !(fit.width == image.width * fit.whole_scale && fit.height == image.height * fit.whole_scale);
  fit.nearest = fit.linear && fit.width > image.width &&
                fit.whole_scale * (fit.width - image.width) < fit.width;
  return fit;
}

// The image pixel (a column or a row) under the centre of output pixel
// `output` of an area `area` output pixels long showing `image` pixels.
constexpr int nearest_under(int output, int area, int image) {
  return static_cast<int>((2L * output + 1) * image / (2L * area));
}

// The fit of the picture in an output of `width` x `height` pixels.
constexpr PictureFit fit_picture(int width, int height) { return fit_image(width, height, {}); }

// Views beside the picture or instead of it: the images shown side by side,
// left to right, the picture first when it is shown, then the views in their
// order; the output split into as many equal columns (to the pixel, the
// left ones narrower where it does not divide), each image fitted to its
// column by the rule above. On an output taller than wide they are stacked
// instead, top to bottom in equal rows.
// Instead of the picture with no view: the picture all the same.
enum class ViewPlace { beside, instead };
struct ShownFits {
  bool picture_shown = true;
  bool stacked = false;  // one above the other
  PictureFit picture;    // when shown
  std::vector<PictureFit> views;
};
inline ShownFits fit_shown(int width, int height, ViewPlace place,
                           const std::vector<ImageSize>& views) {
  const bool picture_shown = place == ViewPlace::beside || views.empty();
  const int first_view = picture_shown ? 1 : 0;
  const int count = first_view + static_cast<int>(views.size());
  auto arrange = [&](bool stacked) {
    ShownFits fits;
    fits.picture_shown = picture_shown;
    fits.stacked = stacked;
    const int length = stacked ? height : width;
    for (int i = 0; i < count; ++i) {
      const int start = i * length / count, end = (i + 1) * length / count;
      const bool picture = i < first_view;
      const ImageSize image =
          picture ? ImageSize{} : views[static_cast<std::size_t>(i - first_view)];
      PictureFit fit =
          stacked ? fit_image(width, end - start, image) : fit_image(end - start, height, image);
      (stacked ? fit.y : fit.x) += start;
      if (picture)
        fits.picture = fit;
      else
        fits.views.push_back(fit);
    }
    return fits;
  };
  return arrange(count > 1 && height > width);
}

// One view of the picture's size beside it (the chain of phasors): the
// output's left half and its right half (or its top and bottom halves), as
// fit_shown says.
struct PaneFit {
  PictureFit picture, view;
};
inline PaneFit fit_panes(int width, int height) {
  const ShownFits fits = fit_shown(width, height, ViewPlace::beside, {ImageSize{}});
  return {fits.picture, fits.views.front()};
}

// Whether a picture fitted as `fit` keeps every program pixel's exact colour
// at its centre by its two steps alone: at a whole scale, or where the
// whole-number stage reaches k >= r / (r - 1) (not between 640 and about
// 731 pixels wide, where that would take more than 8 and the nearest stage
// does it).
constexpr bool exact_at_centres(const PictureFit& fit) {
  return !fit.linear ||
         (fit.width >= screen_width && fit.whole_scale * (fit.width - screen_width) >= fit.width);
}

// The size a window opens at, for `panes` pictures (1, or 2 with a view of
// the picture's size beside it), in an area of `width` x `height` pixels
// (the screen's work area less the window's frame): the largest of the
// pictures' shape that fits and keeps them exact at every program pixel's
// centre, or the largest whole multiple where that is nearly as large (at
// least 90 % of the width: pixel-perfect then costs little room). The
// picture alone is never smaller than 640 x 480; panes are, reduced, where
// the area is too small for them, and stacked on an area taller than wide,
// as fit_shown places them.
struct WindowSize {
  int width = 0, height = 0;
};
constexpr WindowSize window_size(int width, int height, int panes) {
  if (panes > 1) {
    const bool stack = height > width;
    const PictureFit fit =
        stack ? fit_picture(width, height / panes) : fit_picture(width / panes, height);
    const int whole = fit.width / screen_width;
    WindowSize pane{fit.width, fit.height};
    if (whole >= 1 && whole * screen_width * 10 >= fit.width * 9)
      pane = {whole * screen_width, whole * screen_height};
    return stack ? WindowSize{pane.width, pane.height * panes}
                 : WindowSize{pane.width * panes, pane.height};
  }
  const PictureFit fit = fit_picture(width, height);
  const int whole = fit.width / screen_width > 1 ? fit.width / screen_width : 1;
  if (fit.width <= screen_width || whole * screen_width * 10 >= fit.width * 9 ||
      !exact_at_centres(fit))
    return {whole * screen_width, whole * screen_height};
  return {fit.width, fit.height};
}

// A window manager's frame around the window, in pixels.
struct Frame {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// The width a frame's sides may leave off the screen: a border of a pixel
// or two, never the title bar.
inline constexpr int frame_sides_off_screen = 8;

// The window's size in a work area of `width` x `height` pixels around
// which `frame` is drawn: window_size in the room the frame leaves. With
// views beside the picture, whose row spans a landscape screen's width, a
// whole multiple that fills the work area's width exactly is taken where
// only the frame's thin sides would then lie off the screen (1280 x 480 on
// a 1280-pixel screen, 2560 x 960 on a 2560-pixel one, not 2 pixels less).
constexpr WindowSize framed_window_size(int width, int height, Frame frame, int panes) {
  const int room_height = height - frame.top - frame.bottom;
  const WindowSize inside = window_size(width - frame.left - frame.right, room_height, panes);
  if (panes < 2 || frame.left + frame.right > frame_sides_off_screen) return inside;
  const WindowSize full = window_size(width, room_height, panes);
  const bool whole = full.width % screen_width == 0 && full.height % screen_height == 0;
  return whole && full.width > inside.width ? full : inside;
}

// The smallest a window may be made: 640 x 480 for the picture alone; with
// views, 640 x 480 a pane but never more than `first`, the size the window
// opened at to fit the screen.
constexpr WindowSize minimum_window_size(WindowSize first, int panes) {
  if (panes < 2) return {screen_width, screen_height};
  return {std::min(screen_width * panes, first.width), std::min(screen_height, first.height)};
}

// Where a window of `size` with `frame` lies centred, frame included, on a
// work area at (x, y) of `width` x `height`: the window's own top left. The
// title bar is kept on the screen.
struct WindowPlace {
  int x = 0, y = 0;
};
constexpr WindowPlace centred_window(int x, int y, int width, int height, WindowSize size,
                                     Frame frame) {
  const int framed_w = size.width + frame.left + frame.right;
  const int framed_h = size.height + frame.top + frame.bottom;
  const int left = (width - framed_w) / 2;
  return {x + (left >= -frame_sides_off_screen / 2 ? left : 0) + frame.left,
          y + std::max(0, (height - framed_h) / 2) + frame.top};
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
