#include "tests/expected_screen.h"

#include "display/plot.h"
#include "display/scan.h"
#include "model/phasor_sum.h"
#include "platform/memory/memory_platform.h"
#include "platform/platform.h"

namespace testing_support {

platform::Framebuffer expected_screen(std::optional<Stop> stop) {
  const auto drawing = [stop] {
    display::open_plot();
    const model::OpticalSetup setup = model::compute_optical_setup();
    display::draw_axes();
    const int last_column = stop ? stop->column : display::centre_x;
    for (int column = 0; column <= last_column; ++column) {
      const int rings = stop && column == stop->column ? stop->ring : 25;
      int ring = 0;
      const model::PhasorSum sum = model::sum_phasors(
          setup, model::column_offset(setup, static_cast<std::int16_t>(column)),
          display::mark_sample, [&ring, rings] {
            return ++ring == rings ? model::RingVerdict::stop : model::RingVerdict::go_on;
          });
      if (!(stop && stop->escape && column == stop->column))
        display::plot_column(static_cast<std::int16_t>(column), sum.amplitude,
                             sum.intensity);
    }
    if (!(stop && stop->escape)) {
      platform::set_text_colour(display::message_colour);
      platform::move_text_cursor(1, 1);
      platform::print_line(display::closing_message);
    }
    platform::end_program();
  };
  return memory_platform::run({}, drawing).screen;
}

const platform::Framebuffer& complete_screen() {
  static const platform::Framebuffer screen = expected_screen(std::nullopt);
  return screen;
}

}  // namespace testing_support
