// What the explorer's views share: their colours, the box a profile is
// drawn in, how a distance is written on them.
#ifndef DIFFRACTION_DISPLAY_EXPLORER_PLOT_H
#define DIFFRACTION_DISPLAY_EXPLORER_PLOT_H

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "display/explorer_canvas.h"

namespace display::explorer_plot {

inline constexpr std::uint32_t background = 0x000000, text = 0xC0C0C0, axis = 0x808080,
                               grid = 0x303030, amplitude_curve = 0xFFFF55,
                               intensity_curve = 0x55FFFF, dark_mark = 0x55FF55,
                               airy_mark = 0xFF5555, cursor = 0xFFFFFF, note = 0xFFAA55,
                               outside = 0x181818, selected = 0x204060;

// A profile's area: its title row, the mrad labels' row, the box, the mm
// labels' row and the axes' names; an area too short for that row has the
// names in its title row (compact).
inline constexpr int compact_profile_below = 160;  // area height, pixels
inline bool compact_profile(const Rect& area) { return area.height < compact_profile_below; }
inline Rect profile_box(const Rect& area) {
  const int top = area.y + 2 * letter_height + 2;
  const int rows_below = compact_profile(area) ? 1 : 2;
  const int bottom = area.y + area.height - rows_below * letter_height - 4;
  return {area.x + letter_width, top, area.width - 2 * letter_width, bottom - top};
}

// The rings' square in its area, below the title row.
inline Rect rings_square(const Rect& area) {
  const int side = std::max(0, std::min(area.width, area.height - letter_height - 2));
  return {area.x + (area.width - side) / 2, area.y + letter_height + 2, side, side};
}

// Labels placed beside marks without covering one another: each goes to
// the right of its mark, else to its left, on the first of its rows, in
// the first of its forms (the longest first) that fits within its bounds
// and on no label placed before. A label that would run across another
// mark's line goes on past it, beside the farther line; only where no
// place is clear of the lines, across one. The marks' lines are drawn,
// and noted in `lines`, before any label is placed.
struct LabelPlaces {
  std::vector<Rect> taken;
  std::vector<int> lines;  // the marks' columns
  bool free(const Rect& box) const;
  // The left edge of words `width` wide from `left` on, moved past the
  // lines they would cross: rightwards for `side` > 0, else leftwards.
  int past_lines(int left, int width, int side) const;
  bool beside(Canvas& canvas, const Rect& within, int x, std::initializer_list<int> rows,
              std::initializer_list<std::string_view> forms, std::uint32_t colour);
};

// A vertical line over the box at column `x`, dotted (one pixel in three)
// or dashed (four in six), noted in `places`.
void mark_line(Canvas& canvas, const Rect& box, LabelPlaces& places, int x, std::uint32_t colour,
               bool dashes);
// A mark's words beside its column `x` at `row`, else at `other_row`,
// within the box.
void mark_words(Canvas& canvas, const Rect& box, LabelPlaces& places, int x, int row, int other_row,
                std::initializer_list<std::string_view> forms, std::uint32_t colour);

// The box's column of a screen position (mm) on a box from -`half_width`
// to +`half_width`.
int column_of(const Rect& box, double half_width, double position);

// A profile's values, taken evenly from the axis to `measured_mm`, one a
// column of the box from -`half_width` to +`half_width` (the same either
// side), linear between its points.
std::vector<double> across(const Rect& box, double half_width, const std::vector<double>& values,
                           double measured_mm);

// A curve through `values` at x from box.x on, 0 to `top` upwards, solid
// or dashed (4 pixels on, 3 off).
void draw_curve(Canvas& canvas, const Rect& box, const std::vector<double>& values, double top,
                std::uint32_t colour, bool dashes);

// `sentence` wrapped to `width`, its lines after `lines`.
void add_wrapped(std::vector<std::string>& lines, std::string_view sentence, int width);
// `sentences` wrapped to `width`, one after the other.
std::vector<std::string> wrapped_lines(std::initializer_list<std::string_view> sentences,
                                       int width);

// Sentences saying why nothing is drawn, wrapped and centred in the box,
// as many lines as it holds.
void draw_why(Canvas& canvas, const Rect& box, std::initializer_list<std::string_view> sentences);

// A number with about three significant digits, the language's decimal
// separator ("0,152", "67,1", "300").
std::string short_number(double value);

}  // namespace display::explorer_plot

#endif
