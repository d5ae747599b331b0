#include "tools/profile_plot.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "model/airy.h"
#include "platform/common/framebuffer.h"
#include "platform/words.h"
#include "tools/file_writer.h"
#include "tools/png_writer.h"

namespace tools {

double represented_radius(const display::Sampling& sampling, const model::OpticalSetup& setup) {
  const double first_ring = sampling.ring_middles ? sampling.step / 2 : 0.0;
  const double last_ring =
      first_ring + static_cast<double>(setup.ring_count - 1) * setup.sample_step;
  return std::round((last_ring + setup.sample_step / 2) * 1e4) / 1e4;
}

std::string legend_radius(double radius) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", radius);
  std::string written = text;
  while (written.size() > written.find('.') + 3 && written.back() == '0') written.pop_back();
  for (char& c : written)
    if (c == '.') c = *platform::words.decimal_separator;
  return written;
}

// The plot: columns 0 to 320 across x 0 to 639, the normalised intensity
// magnified 20 times (the secondary rings are faint) from row 430 upwards.
int write_plot(const std::string& out, const display::Sampling& sampling,
               const model::OpticalSetup& setup, const std::vector<display::ProfileRow>& rows) {
  // Off the stack: 300 KB (ulimit -s).
  const auto held = std::make_unique<platform::Framebuffer>();
  platform::Framebuffer& screen = *held;
  constexpr int baseline = 430, top = 60;
  constexpr double magnification = 20.0;
  auto row_of = [](double normalised) {
    return static_cast<int>(std::lround(baseline - normalised * magnification * (baseline - top)));
  };
  auto x_of = [](double column) { return static_cast<int>(std::lround(column * 639.0 / 320.0)); };
  const model::OpticalSetup program = model::compute_optical_setup();
  const platform::Words::Profile& said = platform::words.profile;
  // The axes: the zero of the intensity, and its graduations, 1 % to 4 % of
  // the centre's intensity (multiplied by 20, as the curves).
  screen.draw_line(0, baseline, 639, baseline, 8);
  screen.set_text_colour(7);
  for (int percent = 1; percent <= 4; ++percent) {
    const int y = row_of(percent / 100.0);
    for (int x = 0; x < 640; x += 8) screen.draw_line(x, y, x + 1, y, 8);
    screen.move_text_cursor(y / platform::cell_height + 1, 1);
    screen.print_line(platform::fill(said.percent, std::to_string(percent)));
  }
  // Every 40 columns a tick, labelled in columns and in mm; the Airy radius
  // (column 80) in full height.
  for (int column = 0; column <= 320; column += 40) {
    screen.draw_line(x_of(column), baseline, x_of(column), column == 80 ? top : baseline + 6, 8);
    if (column == 320) continue;
    const int cell = x_of(column) / platform::cell_width + 1;
    screen.move_text_cursor(28, cell);
    screen.print_line(std::to_string(column));
    char mm[16];
    std::snprintf(mm, sizeof mm, "%.1f",
                  model::column_offset(program, static_cast<std::int16_t>(column)));
    std::string text = mm;
    for (char& c : text)
      if (c == '.') c = ',';
    screen.move_text_cursor(29, cell);
    screen.print_line(text);
  }
  // The two ideal curves, finely sampled: the real aperture dashed in light
  // red, the disc the points stand for (0.49 mm for the program's) in light
  // cyan (told apart by their lines as well as their colours), then the
  // model's 321 points as white crosses.
  const double represented = represented_radius(sampling, setup);
  for (int step = 0; step <= 3200; ++step) {
    const double column = step / 10.0;
    const double distance = column / model::centre_x * program.half_width;
    const auto x = static_cast<float>(column * 639.0 / 320.0);
    if ((step / 30) % 2 == 0)
      screen.plot_point(x, static_cast<float>(row_of(model::airy_intensity(setup, 0.5, distance))),
                        12);
    screen.plot_point(
        x, static_cast<float>(row_of(model::airy_intensity(setup, represented, distance))), 11);
  }
  for (const display::ProfileRow& row : rows) {
    const int x = x_of(row.column), y = row_of(row.normalised);
    screen.draw_line(x - 1, y, x + 1, y, 15);
    screen.draw_line(x, y - 1, x, y + 1, 15);
  }
  screen.set_text_colour(15);
  screen.move_text_cursor(1, 2);
  screen.print_line(
      platform::fill(said.model_legend, std::to_string(setup.samples.sample_x.size())));
  screen.set_text_colour(12);
  screen.move_text_cursor(2, 2);
  screen.print_line(said.airy_legend);
  screen.set_text_colour(11);
  screen.move_text_cursor(3, 2);
  screen.print_line(platform::fill(said.inner_airy_legend, legend_radius(represented),
                                   std::to_string(setup.samples.sample_x.size())));
  screen.set_text_colour(7);
  screen.move_text_cursor(5, x_of(80) / platform::cell_width + 2);
  screen.print_line(said.airy_radius);
  screen.move_text_cursor(6, x_of(80) / platform::cell_width + 2);
  screen.print_line(said.peak_cut);
  screen.move_text_cursor(30, 1);
  screen.print_line(said.axis);
  return write_png(out, screen) ? 0 : write_failed;
}

}  // namespace tools
