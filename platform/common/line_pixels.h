// The pixels of a straight line, by Bresenham's rule: every pixel from one
// end to the other, both included, so that a clipped line keeps exactly the
// pixels it would have on a larger screen. For the 16-colour screen and the
// views' full-colour canvases alike.
#ifndef DIFFRACTION_PLATFORM_COMMON_LINE_PIXELS_H
#define DIFFRACTION_PLATFORM_COMMON_LINE_PIXELS_H

#include <cstdlib>

namespace platform {

// plot(x, y) for each pixel of the line from (x1, y1) to (x2, y2), in order.
template <class Plot>
void line_pixels(int x1, int y1, int x2, int y2, Plot&& plot) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int step_x = x1 < x2 ? 1 : -1;
  const int step_y = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    plot(x1, y1);
    if (x1 == x2 && y1 == y2) return;
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x1 += step_x;
    }
    if (doubled <= dx) {
      error += dx;
      y1 += step_y;
    }
  }
}

}  // namespace platform

#endif
