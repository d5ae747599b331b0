#include "display/chain_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "display/chain_words.h"

namespace display {

namespace {

constexpr int label_colour = 7;       // light grey
constexpr int resultant_colour = 15;  // bright white
// Across the aperture, left to right: light blue, light cyan, light green,
// yellow, light red, light magenta.
constexpr int band_colours[] = {9, 11, 10, 14, 12, 13};

int pixel(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

int band_colour(double sample_x, double radius) {
  const int bands = static_cast<int>(std::size(band_colours));
  const int band = static_cast<int>(std::floor((sample_x + radius) / (2 * radius) * bands));
  return band_colours[std::clamp(band, 0, bands - 1)];
}

void draw_resultant_ends(platform::Framebuffer& view, double x0, double y0, double x1, double y1) {
  const double length = std::hypot(x1 - x0, y1 - y0);
  if (length >= 12) {
    const double ux = (x1 - x0) / length, uy = (y1 - y0) / length;
    for (const double side : {-1.0, 1.0})
      view.draw_line(pixel(x1), pixel(y1), pixel(x1 - 9 * ux + side * 4 * uy),
                     pixel(y1 - 9 * uy - side * 4 * ux), resultant_colour);
  }
  view.draw_line(pixel(x0) - 3, pixel(y0), pixel(x0) + 3, pixel(y0), resultant_colour);
  view.draw_line(pixel(x0), pixel(y0) - 3, pixel(x0), pixel(y0) + 3, resultant_colour);
}

void draw_chain(platform::Framebuffer& view, const model::OpticalSetup& setup, int column,
                int rings, ChainOrder order) {
  view.clear(0);
  const Chain chain = chain_of(setup, column, rings, order);
  const double offset = model::column_offset(setup, static_cast<std::int16_t>(column));

  view.set_text_colour(label_colour);
  view.move_text_cursor(1, 1);
  view.print_line(chain_title(order));
  view.print_line(chain_place(column, offset, rings, setup.ring_count));
  view.print_line(chain_amplitude(chain.amplitude, chain.phasors.size()));

  const ChainLayout layout = layout_of(chain);
  const std::vector<double>& xs = layout.x;
  const std::vector<double>& ys = layout.y;
  const double scale = layout.scale;

  // The resultant under the chain (on the axis the two coincide), its head
  // over it where it is long enough to carry one, and the chain's start
  // marked.
  const double x0 = xs.front(), y0 = ys.front();
  const double x1 = xs.back(), y1 = ys.back();
  view.draw_line(pixel(x0), pixel(y0), pixel(x1), pixel(y1), resultant_colour);
  const double radius = setup.aperture_diameter / 2;
  for (std::size_t i = 0; i < chain.phasors.size(); ++i)
    view.draw_line(pixel(xs[i]), pixel(ys[i]), pixel(xs[i + 1]), pixel(ys[i + 1]),
                   band_colour(chain.phasors[i].sample_x, radius));

  draw_resultant_ends(view, x0, y0, x1, y1);

  // The scale: a bar of a round number of phasors, on row 29.
  const double bar = scale_bar_length(scale);
  const int bar_end = pixel(16 + bar * scale);
  view.draw_line(16, 456, bar_end, 456, label_colour);
  view.draw_line(16, 452, 16, 460, label_colour);
  view.draw_line(bar_end, 452, bar_end, 460, label_colour);
  view.move_text_cursor(29, bar_end / 8 + 3);
  view.print_line(chain_scale(bar));
  view.move_text_cursor(30, 1);
  view.print_line(chain_colour_key());
}

}  // namespace display
