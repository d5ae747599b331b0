// Drawing on a full-colour canvas (view.h, PixelFormat::rgb): rectangles,
// lines and the text screen's 8 x 16 letters, with the few signs the
// explorer's words need beyond Latin-1 (the Greek lambda, the ligature oe,
// the arrows of the keys). Whatever lies off the canvas is skipped.
#ifndef DIFFRACTION_DISPLAY_EXPLORER_CANVAS_H
#define DIFFRACTION_DISPLAY_EXPLORER_CANVAS_H

#include <cstdint>
#include <string_view>

#include "display/view.h"

namespace display {

// An area of a canvas, in its pixels.
struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool contains(int px, int py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};

inline constexpr int letter_width = 8, letter_height = 16;

void set_pixel(Canvas& canvas, int x, int y, std::uint32_t colour);
void fill_rect(Canvas& canvas, const Rect& rect, std::uint32_t colour);
// Both ends included.
void draw_line(Canvas& canvas, int x0, int y0, int x1, int y1, std::uint32_t colour);

// The characters of `utf8` drawn from (x, y), the top left of the first;
// returns the width drawn. A character without a glyph is drawn as '?'.
int draw_text(Canvas& canvas, int x, int y, std::string_view utf8, std::uint32_t colour);
// The width `utf8` takes, in pixels.
int text_width(std::string_view utf8);

}  // namespace display

#endif
