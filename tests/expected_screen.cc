#include "tests/expected_screen.h"

#include <utility>
#include <vector>

#include "display/plot.h"
#include "display/scan.h"
#include "model/phasor_sum.h"
#include "platform/memory/memory_platform.h"
#include "platform/platform.h"
#include "platform/words.h"

namespace test_support {

namespace {

// What every column's summation visits and what the complete sums are,
// computed once: the samples by ring, and each column's PhasorSum.
struct ModelValues {
  model::OpticalSetup setup = model::compute_optical_setup();
  std::vector<std::vector<std::pair<double, double>>> rings;
  std::vector<model::PhasorSum> complete;

  ModelValues() {
    rings.resize(1);
    model::sum_phasors(
        setup, 0.0,
        [this](double x, double y) {
          rings.back().push_back({x, y});
        },
        [this] {
          rings.emplace_back();
          return model::RingVerdict::go_on;
        });
    rings.pop_back();
    for (int column = 0; column <= display::centre_x; ++column)
      complete.push_back(sum(column, ring_count));
  }

  model::PhasorSum sum(int column, int rings_summed) const {
    int ring = 0;
    return model::sum_phasors(
        setup, model::column_offset(setup, static_cast<std::int16_t>(column)),
        [](double, double) {},
        [&ring, rings_summed] {
          return ++ring == rings_summed ? model::RingVerdict::stop : model::RingVerdict::go_on;
        });
  }
};

const ModelValues& model_values() {
  static const ModelValues values;
  return values;
}

}  // namespace

platform::Framebuffer expected_screen(std::optional<Stop> stop) {
  const ModelValues& values = model_values();
  // In the order the run draws: each column's marks, ring by ring, then its
  // four points, so that later marks cover earlier points as they do.
  const auto drawing = [&values, stop] {
    display::open_plot();
    display::draw_axes();
    const int last_column = stop ? stop->column : display::centre_x;
    for (int column = 0; column <= last_column; ++column) {
      const bool stopping = stop && column == stop->column;
      const int rings = stopping ? stop->ring : ring_count;
      for (int ring = 0; ring < rings; ++ring)
        for (auto [x, y] : values.rings[static_cast<std::size_t>(ring)]) display::mark_sample(x, y);
      if (stopping && stop->escape) break;
      const model::PhasorSum sum =
          stopping ? values.sum(column, rings) : values.complete[static_cast<std::size_t>(column)];
      display::plot_column(static_cast<std::int16_t>(column), sum.amplitude, sum.intensity);
    }
    if (!(stop && stop->escape)) {
      platform::set_text_colour(display::message_colour);
      platform::move_text_cursor(1, 1);
      platform::print_line(platform::words.closing_message);
    }
    platform::end_program();
  };
  return memory_platform::run({}, drawing).screen;
}

const platform::Framebuffer& complete_screen() {
  static const platform::Framebuffer screen = expected_screen(std::nullopt);
  return screen;
}

}  // namespace test_support
