// The rings' image and the chain of phasors at the cursor
// (explorer_views.h).
#include <algorithm>
#include <cmath>
#include <vector>

#include "display/chain_geometry.h"
#include "display/explorer_colour.h"
#include "display/explorer_plot.h"
#include "display/explorer_views.h"
#include "platform/common/framebuffer.h"
#include "platform/words.h"
#include "platform/words_explorer.h"

namespace display {

namespace {

using namespace explorer_plot;

// The light's level on the screen for an intensity relative to the peak,
// times the exposure, as the display says (explorer_state.h); above 1 it
// saturates.
double level(double relative, DisplayMode display) {
  // Written as a negated test so that a NaN gives black as zero does, and so that the logarithm
  // below never sees zero.
  if (!(relative > 0)) return 0;
  switch (display) {
    case DisplayMode::linear: return relative;
    // A relative level of 1 gives 1, and one lower by `log_decades` powers of ten gives 0;
    // anything fainter would go negative and is held at 0.
    case DisplayMode::logarithmic: return std::max(0.0, 1 + std::log10(relative) / log_decades);
    case DisplayMode::eye: break;
  }
  // The eye's mode leaves the switch for this cube root, which lifts faint light: 0.001 of the
  // peak comes out at 0.1.
  return std::cbrt(relative);
}

}  // namespace

// The exposure multiplies the intensity before the display's curve is applied, so it shifts the
// logarithmic display by a constant and scales the linear one. A peak of zero gives black instead
// of a division by zero.
std::uint32_t ring_colour(double intensity, double peak, const ExplorerState& state) {
  const double relative = peak > 0 ? intensity / peak * state.exposure() : 0.0;
  const double y = level(relative, state.display);
  const LinearRgb light = light_colour(state.setup.wavelength_nm);
  return to_rgb8({light.red * y, light.green * y, light.blue * y});
}

void draw_rings(Canvas& canvas, const Rect& area, const model::ExplorerPattern& pattern,
                const ExplorerState& state) {
  const platform::Words::Explorer& said = platform::words.explorer;
  fill_rect(canvas, area, background);
  const platform::ExplorerWords::Narrow& narrow = platform::explorer_words.narrow;
  const char* display = said.display_modes[static_cast<int>(state.display)];
  const std::string exposure = model::setup_number(state.exposure(), 0);
  draw_text(canvas, area.x, area.y,
            fitting({platform::fill(said.rings_title, display, exposure),
                     platform::fill(narrow.rings_title, display, exposure),
                     platform::fill(narrow.rings_exposure, exposure)},
                    area.width),
            text);
  const Rect square = rings_square(area);
  // One pixel would make the divisor `square.width - 1` zero just below; the title is already
  // drawn by then.
  if (square.width < 2) return;
  // An even width puts the centre between two pixels: 204 gives 101.5. The centres of the first
  // and last columns then lie exactly at minus and plus `half_width_mm`.
  const double centre = (square.width - 1) / 2.0;
  const double mm_per_pixel = 2 * state.half_width_mm / (square.width - 1);
  // One colour for each quarter of a pixel of radius, taken at its middle,
  // then each pixel from the quarter its centre lies in: the profile is
  // round.
  constexpr int per_pixel = 4;
  // The farthest pixels are the corners. For a side of 204, 101.5 * sqrt(2) * 4 is about 574.2, so
  // `most` is 576 and the largest index read, 574, stays inside the table.
  const int most = static_cast<int>(std::ceil(centre * std::sqrt(2.0) * per_pixel)) + 1;
  std::vector<std::uint32_t> by_radius(static_cast<std::size_t>(most) + 1);
  for (int k = 0; k <= most; ++k) {
    const double mm = (k + 0.5) * mm_per_pixel / per_pixel;
    // Radii past the half width, which fall in the square's corners, take the `outside` colour, as
    // does the whole square when the pattern was not computed.
    by_radius[static_cast<std::size_t>(k)] =
        mm > state.half_width_mm * (1 + 1e-9) || !pattern.computed
            ? outside
            : ring_colour(model::intensity_between(pattern, mm), pattern.peak_intensity, state);
  }
  // Each pixel's distance from the centre in quarters of a pixel.
  for (int y = 0; y < square.width; ++y) {
    const double dy = (y - centre) * per_pixel;
    for (int x = 0; x < square.width; ++x) {
      const double dx = (x - centre) * per_pixel;
      const double r = std::sqrt(dx * dx + dy * dy);
      // The cast truncates, so a distance of 10.7 quarters reads entry 10, whose colour was taken
      // at 10.5.
      set_pixel(canvas, square.x + x, square.y + y, by_radius[static_cast<std::size_t>(r)]);
    }
  }
  // The cursor: its circle, dotted, and its point on the axis.
  const double radius = std::fabs(state.cursor_mm()) / mm_per_pixel;
  const int cx = square.x + static_cast<int>(std::lround(centre));
  const int cy = square.y + static_cast<int>(std::lround(centre));
  for (int degree = 0; degree < 360; degree += 3) {
    const double a = degree * 3.141592653589793 / 180;
    set_pixel(canvas, cx + static_cast<int>(std::lround(radius * std::cos(a))),
              cy + static_cast<int>(std::lround(radius * std::sin(a))), cursor);
  }
  // The circle uses the cursor's absolute distance, but this point keeps its sign, so it shows
  // which side of the axis the cursor is on.
  const int px = cx + static_cast<int>(std::lround(state.cursor_mm() / mm_per_pixel));
  draw_line(canvas, px - 4, cy, px + 4, cy, cursor);
  draw_line(canvas, px, cy - 4, px, cy + 4, cursor);
}

// Sums the light at the cursor's point, lays its phasors end to end, and fits the resulting path
// into the area with one scale and a common centre.
void draw_cursor_chain(Canvas& canvas, const Rect& area, const model::ExplorerPattern& pattern,
                       const ExplorerState& state, model::SamplingCache& cache) {
  fill_rect(canvas, area, background);
  draw_text(
      canvas, area.x, area.y,
      fitting({platform::words.explorer.chain_title, platform::explorer_words.narrow.chain_title},
              area.width),
      text);
  const Rect inner{area.x + 4, area.y + letter_height + 4, area.width - 8,
                   area.height - letter_height - 8};
  if (!pattern.computed || inner.width < 8 || inner.height < 8) return;
  // The pattern is the same either side of the axis, so a negative cursor reads the point at its
  // absolute index.
  const model::PointSum point = model::point_sum(pattern, std::abs(state.cursor), cache);
  const model::OpticalSetup& setup = *point.setup;
  const Chain chain = chain_at(setup, point.offset_mm, setup.ring_count, ChainOrder::by_phase);
  const auto [min_x, max_x] = std::minmax_element(chain.x.begin(), chain.x.end());
  const auto [min_y, max_y] = std::minmax_element(chain.y.begin(), chain.y.end());
  // The floor of 1 avoids dividing by zero when the chain has no extent in a direction, and keeps
  // a tiny chain from being blown up to fill the area.
  const double width = std::max(*max_x - *min_x, 1.0), height = std::max(*max_y - *min_y, 1.0);
  // The smaller ratio serves both directions, so angles stay true: a chain 200 by 50 in a box 201
  // by 101 takes min(1, 2) = 1.
  const double scale = std::min((inner.width - 1) / width, (inner.height - 1) / height);
  const double mid_x = (*min_x + *max_x) / 2, mid_y = (*min_y + *max_y) / 2;
  auto px = [&](double x) {
    return static_cast<int>(std::lround(inner.x + (inner.width - 1) / 2.0 + (x - mid_x) * scale));
  };
  auto py = [&](double y) {
    // Subtracted because rows grow downwards while the chain's y grows upwards.
    return static_cast<int>(std::lround(inner.y + (inner.height - 1) / 2.0 - (y - mid_y) * scale));
  };
  // Coloured by the sample's place across the aperture, as the program's
  // chain (chain_drawing.cc): blue on the left to magenta on the right.
  constexpr int band_colours[] = {9, 11, 10, 14, 12, 13};
  const double radius = setup.aperture_diameter / 2;
  for (std::size_t i = 0; i < chain.phasors.size(); ++i) {
    // A sample at the centre gives 0.5 * 6 = 3; one at the right edge gives 6, which the clamp
    // brings back to the last band.
    const int band = std::clamp(
        static_cast<int>(std::floor((chain.phasors[i].sample_x + radius) / (2 * radius) * 6)), 0,
        5);
    const platform::Rgb c = platform::palette()[static_cast<std::size_t>(band_colours[band])];
    // Phasor `i` runs from point `i` to point `i + 1`, so the chain must hold one more point than
    // it has phasors.
    draw_line(canvas, px(chain.x[i]), py(chain.y[i]), px(chain.x[i + 1]), py(chain.y[i + 1]),
              std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue);
  }
  // From the chain's start to its end, this is the phasors' sum, drawn last so that it lies over
  // them.
  draw_line(canvas, px(chain.x.front()), py(chain.y.front()), px(chain.x.back()),
            py(chain.y.back()), cursor);
}

}  // namespace display
