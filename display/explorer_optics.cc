#include "display/explorer_optics.h"

#include <algorithm>
#include <cmath>

#include "display/explorer_plot.h"
#include "display/explorer_views.h"
#include "model/slit_and_disc.h"
#include "platform/words_explorer.h"
#include "platform/words_optics.h"

namespace display {

namespace {

using namespace explorer_plot;

constexpr std::uint32_t slit_curve = 0xFF55FF, first_curve = 0x55FFFF, second_curve = 0xFF55FF,
                        sum_curve = 0xFFFF55;

}  // namespace

std::vector<double> slit_profile(const model::ExplorerPattern& pattern) {
  std::vector<double> slit;
  if (!pattern.computed) return slit;
  const model::ExplorerSetup& setup = pattern.request.setup;
  // The slit's samples follow the disc's rule: a phase step of at most
  // pi/20 between neighbours, at the farthest point.
  const model::OpticalSetup optics = model::sampled_setup(setup, model::fewest_rings);
  const double edge = pattern.request.half_width_mm + setup.diameter_mm / 2;
  const double sine = edge / std::hypot(edge, optics.screen_distance);
  const double needed =
      2 * sine * setup.diameter_mm / (optics.wavelength * model::phase_step_of_pi);
  const std::size_t samples = static_cast<std::size_t>(std::max(std::ceil(needed), 200.0));
  if (static_cast<double>(samples) * static_cast<double>(pattern.position_mm.size()) >
      model::phasor_budget)
    return slit;
  for (const double position : pattern.position_mm) {
    const double along = position / std::hypot(position, optics.screen_distance);
    const double angle = along * optics.aperture_diameter / optics.wavelength;
    const double amplitude = model::slit_resultant(optics, samples, angle, model::Paths::exact) /
                             static_cast<double>(samples);
    slit.push_back(amplitude * amplitude);
  }
  return slit;
}

void draw_slit_profile(Canvas& canvas, const Rect& area, const model::ExplorerPattern& pattern,
                       const std::vector<double>& slit, const ExplorerState& state) {
  const platform::OpticsWords::SlitProfile& said = platform::optics_words.slit_profile;
  fill_rect(canvas, area, background);
  const platform::ExplorerWords::Narrow& narrow = platform::explorer_words.narrow;
  draw_text(canvas, area.x + letter_width, area.y,
            fitting({said.title, narrow.slit_title}, area.width - 2 * letter_width), text);
  const Rect box = profile_box(area);
  if (box.width < 16 || box.height < 16 || !pattern.computed) return;
  draw_line(canvas, box.x, box.y + box.height, box.x + box.width - 1, box.y + box.height, axis);
  const double half = state.half_width_mm;
  const double measured = pattern.request.half_width_mm;
  draw_curve(canvas, box, across(box, half, pattern.intensity, measured), 1.0, intensity_curve,
             false);
  if (slit.size() == pattern.intensity.size()) {
    draw_curve(canvas, box, across(box, half, slit, measured), 1.0, slit_curve, true);
  } else {
    draw_why(canvas, box, {said.too_much});
  }
  const double distance = state.setup.distance_m * 1e3;
  const double slit_zero =
      distance * std::tan(std::asin(state.setup.wavelength_nm * 1e-6 / state.setup.diameter_mm));
  const int row = box.y + 4;
  const bool slit_shown = slit_zero <= half, disc_shown = pattern.airy_radius_mm <= half;
  LabelPlaces places;
  // Both marks' lines before their words, which keep off them.
  if (slit_shown)
    mark_line(canvas, box, places, column_of(box, half, slit_zero), slit_curve, false);
  if (disc_shown)
    mark_line(canvas, box, places, column_of(box, half, pattern.airy_radius_mm), intensity_curve,
              false);
  if (slit_shown) {
    const std::string mm = short_number(slit_zero);
    mark_words(canvas, box, places, column_of(box, half, slit_zero), row, row,
               {platform::fill(said.slit_zero, mm), platform::fill(narrow.slit_zero, mm),
                platform::fill(narrow.distance, mm)},
               slit_curve);
  }
  if (disc_shown) {
    const std::string mm = short_number(pattern.airy_radius_mm);
    mark_words(canvas, box, places, column_of(box, half, pattern.airy_radius_mm),
               row + letter_height, row,
               {platform::fill(said.disc_zero, mm), platform::fill(narrow.disc_zero, mm),
                platform::fill(narrow.distance, mm)},
               intensity_curve);
  }
}

TwoSourceText two_source_text(const TwoSourceScene& scene, const model::TwoSourceProfile& described,
                              int area_width) {
  const platform::OpticsWords::TwoSources& said = platform::optics_words.two_sources;
  const int width = area_width - 2 * letter_width;
  TwoSourceText words;
  words.title =
      wrapped(platform::fill(said.title, instrument_name(scene), target_name(scene)), width);
  words.lines = wrapped_lines({separation_text(scene), ratio_text(scene), dip_text(described),
                               verdict_text(scene, described)},
                              width);
  words.said_lines = words.lines.size();
  for (const std::string& sentence : notes_of(scene)) add_wrapped(words.lines, sentence, width);
  return words;
}

void draw_two_sources(Canvas& canvas, const Rect& area, const TwoSourceScene& scene,
                      const model::SourcePattern& pattern) {
  draw_two_sources(canvas, area, scene, pattern,
                   two_source_text(scene, described_profile(pattern, scene.choice), area.width));
}

void draw_two_sources(Canvas& canvas, const Rect& area, const TwoSourceScene& scene,
                      const model::SourcePattern& pattern, const TwoSourceText& words) {
  const platform::OpticsWords::TwoSources& said = platform::optics_words.two_sources;
  fill_rect(canvas, area, background);
  int row = area.y;
  for (const std::string& line : words.title) {
    draw_text(canvas, area.x + letter_width, row, line, text);
    row += letter_height;
  }
  // The span shown, in Rayleigh separations either side of the middle.
  const double half_span = scene.choice.separation / 2 + 1.8;
  // Under the views, room kept for five lines at least so that the views
  // keep their size.
  const std::vector<std::string>& lines = words.lines;
  const int reserved = std::max(static_cast<int>(lines.size()), 5);
  const int top = row + letter_height;
  const int height = area.y + area.height - top - letter_height - reserved * letter_height - 8;
  const int side = std::max(0, std::min(height, area.width * 2 / 5));
  const Rect image{area.x + letter_width, top + letter_height, side, side};
  const Rect plot{image.x + side + 2 * letter_width, top + letter_height,
                  area.x + area.width - (image.x + side + 3 * letter_width), side};
  if (side < 16 || plot.width < 16) return;
  draw_text(canvas, image.x, top,
            fitting({said.image_title, platform::explorer_words.narrow.source_image_title},
                    side + letter_width),
            text);
  draw_text(canvas, plot.x, top,
            fitting({said.profile_title, platform::explorer_words.narrow.source_profile_title},
                    plot.width),
            text);

  const model::TwoSourceProfile profile =
      model::two_source_profile(pattern, scene.choice, half_span, plot.width);
  const double peak = *std::max_element(profile.sum.begin(), profile.sum.end());
  const double top_value = 1.08 * peak;  // a margin over the highest curve
  // The image: each pixel the sum of the two round patterns at its
  // distances from the sources, in the explorer's linear display (as a
  // photograph shows it: the dip is seen as it is).
  const ExplorerState shown;
  const double half = scene.choice.separation / 2, ratio = scene.choice.ratio;
  const double per_pixel = 2 * half_span / std::max(side - 1, 1);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const double u = -half_span + x * per_pixel, v = (y - (side - 1) / 2.0) * per_pixel;
      const double sum =
          pattern(std::hypot(u + half, v)) + ratio * pattern(std::hypot(u - half, v));
      set_pixel(canvas, image.x + x, image.y + y, ring_colour(sum, peak, shown));
    }

  draw_line(canvas, plot.x, plot.y + plot.height, plot.x + plot.width - 1, plot.y + plot.height,
            axis);
  draw_curve(canvas, plot, profile.first, top_value, first_curve, true);
  draw_curve(canvas, plot, profile.second, top_value, second_curve, true);
  draw_curve(canvas, plot, profile.sum, top_value, sum_curve, false);
  if (profile.two_peaks) {
    // The trough's level, across the dip.
    const int level = plot.y + plot.height - 1 -
                      static_cast<int>(std::lround(profile.trough / top_value * (plot.height - 2)));
    const int from = plot.x + static_cast<int>((half_span - half) / (2 * half_span) * plot.width);
    const int to = plot.x + static_cast<int>((half_span + half) / (2 * half_span) * plot.width);
    for (int x = from; x <= to; x += 2) set_pixel(canvas, x, level, cursor);
  }

  row = image.y + side + letter_height / 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    draw_text(canvas, area.x + letter_width, row, lines[i], i < words.said_lines ? text : note);
    row += letter_height;
  }
}

}  // namespace display
