#include "display/plot.h"

#include "platform/platform.h"

namespace display {

// A coordinate is one expression in double (the integer operand converted
// exactly), narrowed once to a 32-bit real when it is handed over; plot_point
// then rounds that value to a pixel. Narrowing first and rounding second is
// what puts the halfway rows 244.5 and 253.5 where they belong.

void open_plot() {
  platform::set_graphics_mode(graphics_mode);
  platform::clear_screen();
}

void draw_axes() {
  platform::draw_line(0, centre_y, screen_width - 1, centre_y, axis_colour);
  platform::draw_line(0, intensity_baseline, screen_width - 1, intensity_baseline, axis_colour);
}

void plot_column(std::int16_t column, double amplitude, double intensity) {
  // 16-bit sums and differences, as the screen columns are 16-bit integers.
  const auto right = static_cast<std::int16_t>(centre_x + column);
  const auto left = static_cast<std::int16_t>(centre_x - column);
  const float amplitude_row =
      static_cast<float>(static_cast<double>(centre_y) - amplitude * amplitude_scale);
  const float intensity_row =
      static_cast<float>(static_cast<double>(intensity_baseline) - intensity * intensity_scale);
  platform::plot_point(right, amplitude_row, curve_colour);
  platform::plot_point(left, amplitude_row, curve_colour);
  platform::plot_point(right, intensity_row, curve_colour);
  platform::plot_point(left, intensity_row, curve_colour);
}

}  // namespace display
