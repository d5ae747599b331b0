// Drawing on a full-colour canvas (view.h, PixelFormat::rgb): rectangles,
// lines and the text screen's 8 x 16 letters, with the few signs the
// explorer's words need beyond Latin-1 (the Greek lambda, the ligature oe,
// the arrows of the keys). Whatever lies off the canvas is skipped.
#ifndef DIFFRACTION_DISPLAY_EXPLORER_CANVAS_H
#define DIFFRACTION_DISPLAY_EXPLORER_CANVAS_H

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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

// The first of `forms` (the longest first) that fits in `width` pixels;
// the last when none does, cut to the width with « … ».
std::string fitting(std::initializer_list<std::string_view> forms, int width);
// `utf8` broken into lines of at most `width` pixels at its spaces (a word
// longer than the width is cut), none when the width holds no letter.
std::vector<std::string> wrapped(std::string_view utf8, int width);

// While one is alive, every text drawn on any canvas is noted with its
// box (and forgotten when a rectangle filled over it hides it whole), and
// every mark's vertical line with its own (one pixel wide), so that a test
// may check that each text lies on its canvas, that no two overlap and
// that no mark's line runs through a text.
struct DrawnText {
  Rect box;
  std::string text;
};
class TextLog {
 public:
  TextLog();
  ~TextLog();
  TextLog(const TextLog&) = delete;
  TextLog& operator=(const TextLog&) = delete;
  std::vector<DrawnText> drawn;
  std::vector<Rect> lines;
};
// Notes a mark's vertical line, `box` one pixel wide, in the TextLog alive.
void note_line(const Rect& box);

}  // namespace display

#endif
