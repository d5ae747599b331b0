// The numbers the guide's pages on the slit and on Rayleigh's criterion
// state are the model's: each row computes one with the views' code, writes
// it as the text does (decimal comma), and looks for it in its page.
#include <gtest/gtest.h>

#include <string>

#include "model/explorer_pattern.h"
#include "model/resolution_presets.h"
#include "model/slit_and_disc.h"
#include "model/two_sources.h"
#include "tests/extremum.h"
#include "tools/guide_numbers.h"

namespace {

using guide_numbers::french;

TEST(OpticsGuide, ItsNumbersAreTheModels) {
  const model::OpticalSetup disc = model::disc_setup();
  const model::SourcePattern pattern = model::explorer_source_pattern();
  auto dip = [&](double separation, double ratio) {
    return model::two_source_profile(pattern, model::bring_into_range(separation, ratio), 3, 2001)
        .dip;
  };
  const double zero = test_support::extremum(
      [&](double t) { return model::disc_chain(disc, t, model::Paths::exact).resultant; }, 1.1,
      1.35, false);
  const model::SourcePattern sums = model::program_pattern();
  double sparrow_low = 0.5, sparrow_high = 1.0;
  for (int i = 0; i < 40; ++i) {
    const double mid = (sparrow_low + sparrow_high) / 2;
    // On the sums themselves: a curvature wants more than a table read
    // between its points.
    (model::middle_curvature(sums, mid) < 0 ? sparrow_low : sparrow_high) = mid;
  }
  const double arc_second = 1 / model::arc_seconds_per_radian;
  struct Row {
    const char* page;
    const char* what;
    std::string written;
  };
  const Row rows[] = {
      {"pourquoi-1-22.md", "the disc's samples",
       std::to_string(disc.samples.sample_x.size()) + "\u00a0points"},
      {"pourquoi-1-22.md", "the disc's resultant at lambda/a",
       french(100 * model::disc_chain(disc, 1, model::Paths::exact).fraction(), 0) + "\u00a0%"},
      {"pourquoi-1-22.md", "the slit's gap with the exact paths",
       french(100 * model::slit_chain(disc, 983, 1, model::Paths::exact).fraction(), 2) +
           "\u00a0%"},
      {"pourquoi-1-22.md", "the slit's resultant at 1,22",
       french(100 * model::slit_chain(disc, 983, 1.22, model::Paths::exact).fraction(), 0) +
           "\u00a0%"},
      {"pourquoi-1-22.md", "the disc's zero", french(zero, 4) + " λ"},
      {"rayleigh.md", "the dip at Rayleigh's separation", french(100 * dip(1, 1), 1) + "\u00a0%"},
      {"rayleigh-corrige.md", "the dip at Rayleigh's separation",
       french(100 * dip(1, 1), 1) + "\u00a0%"},
      {"rayleigh-corrige.md", "the trough at 1,5", french(100 * dip(1.5, 1), 0) + "\u00a0%"},
      {"rayleigh-corrige.md", "Sparrow's limit", french(sparrow_low, 3)},
      {"rayleigh-corrige.md", "Capella's trough through 2,4 m",
       french(100 * dip(0.05 * arc_second / model::rayleigh_angle(2400), 0.87), 0) + "\u00a0%"},
      {"rayleigh-corrige.md", "Mizar and Alcor's trough at 1,2",
       french(100 * dip(1.2, 0.21), 0) + "\u00a0%"},
      {"rayleigh-corrige.md", "the drop at Rayleigh's separation",
       "| " + french(100 * (1 - dip(1, 1)), 1) + "\u00a0% |"},
      {"rayleigh-corrige.md", "Mizar and Alcor's drop at Rayleigh's separation",
       "n’est plus que de " + french(100 * (1 - dip(1, 0.21)), 2) + "\u00a0%"},
      {"rayleigh-corrige.md", "Capella's drop through 2,4 m",
       "une baisse de " +
           french(100 * (1 - dip(0.05 * arc_second / model::rayleigh_angle(2400), 0.87)), 0) +
           "\u00a0%"},
      {"rayleigh-corrige.md", "the 60 mm refractor",
       french(model::rayleigh_angle(60) / arc_second, 2) + " secondes"},
      {"rayleigh-corrige.md", "the 200 mm telescope",
       french(model::rayleigh_angle(200) / arc_second, 2) + " seconde"},
      {"rayleigh-corrige.md", "the 2,4 m telescope",
       french(model::rayleigh_angle(2400) / arc_second, 3) + " seconde"},
      {"rayleigh-corrige.md", "headlights by day",
       french(1.30 / model::rayleigh_angle(2.3) / 1000, 1) + "\u00a0km"},
      {"rayleigh-corrige.md", "headlights by night",
       french(1.30 / model::rayleigh_angle(7) / 1000, 1) + "\u00a0km"},
  };
  for (const Row& row : rows)
    EXPECT_NE(guide_numbers::contents(std::string("docs/guide/") + row.page).find(row.written),
              std::string::npos)
        << row.page << ", " << row.what << ": " << row.written;
}

}  // namespace
