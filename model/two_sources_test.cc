// Two sources through a disc: the dip between them at Rayleigh's separation,
// where it vanishes (Sparrow's limit), the verdicts, the presets' numbers
// and bad input, all from the model's own sums.
#include "model/two_sources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/airy.h"
#include "model/optical_setup.h"
#include "model/resolution_presets.h"

namespace model {
namespace {

const SourcePattern& pattern() {
  static const SourcePattern made = program_pattern();
  return made;
}

// The sums' pattern is the Airy pattern of the disc: the dip below rests on
// that, within 1e-3 of the peak.
TEST(TwoSources, OneSourcesPatternIsTheDiscs) {
  const OpticalSetup setup = compute_optical_setup();
  for (double angle = 0; angle <= 3; angle += 0.05) {
    const double sine = angle * airy_factor * setup.wavelength / setup.aperture_diameter;
    const double distance = setup.screen_distance * sine / std::sqrt(1 - sine * sine);
    EXPECT_NEAR(pattern()(angle), airy_intensity(setup, 0.5, distance), 1e-3) << angle;
  }
}

// At Rayleigh's separation the middle is 73,5 % of the peaks; the dip
// vanishes at Sparrow's limit, where the sum's curvature at the middle
// changes sign: near 0,78 Rayleigh separations.
TEST(TwoSources, TheDipAtRayleighAndWhereItVanishes) {
  const double at_rayleigh = middle_over_peak(pattern(), 1.0);
  RecordProperty("middle_over_peak_at_rayleigh", testing::PrintToString(at_rayleigh));
  EXPECT_NEAR(at_rayleigh, 0.735, 0.002);
  // The same from the explorer's sums, which the views draw.
  const double explorer = middle_over_peak(explorer_source_pattern(), 1.0);
  RecordProperty("explorer_middle_over_peak", testing::PrintToString(explorer));
  EXPECT_NEAR(explorer, 0.735, 0.002);

  EXPECT_LT(middle_curvature(pattern(), 0.77), 0) << "a single peak just inside";
  EXPECT_GT(middle_curvature(pattern(), 0.79), 0) << "a dip just outside";
  double low = 0.5, high = 1.0;
  for (int i = 0; i < 40; ++i) {
    const double mid = (low + high) / 2;
    (middle_curvature(pattern(), mid) < 0 ? low : high) = mid;
  }
  RecordProperty("sparrow_limit", testing::PrintToString(low));
  EXPECT_NEAR(low, 0.78, 0.01);
}

// The profile drawn finds the same dip on its curve, and none where the
// sources merge; with a fainter second source the lower peak is its own.
TEST(TwoSources, TheProfileFindsItsPeaksAndTrough) {
  struct Row {
    double separation, ratio;
    bool two_peaks;
  };
  const Row rows[] = {{1.0, 1.0, true},  {1.5, 1.0, true}, {0.7, 1.0, false},
                      {0.3, 1.0, false}, {1.5, 0.5, true}, {2.5, 0.1, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.separation << " " << row.ratio);
    const TwoSourceProfile profile =
        two_source_profile(pattern(), bring_into_range(row.separation, row.ratio), 3.0, 301);
    ASSERT_EQ(profile.sum.size(), 301u);
    EXPECT_EQ(profile.two_peaks, row.two_peaks);
    for (std::size_t i = 0; i < profile.sum.size(); ++i)
      EXPECT_EQ(profile.sum[i], profile.first[i] + profile.second[i]);
    if (!row.two_peaks) {
      EXPECT_EQ(profile.dip, 1.0);
      continue;
    }
    EXPECT_LT(profile.dip, 1.0);
    if (row.ratio == 1.0)
      EXPECT_NEAR(profile.dip, middle_over_peak(pattern(), row.separation), 1e-7);
    else
      EXPECT_NEAR(profile.peak, row.ratio, 0.05 * row.ratio) << "the fainter source's peak";
  }
}

TEST(TwoSources, VerdictsByRayleighsCriterion) {
  const std::pair<double, Verdict> rows[] = {
      {0.5, Verdict::merged},          {0.97, Verdict::merged},
      {0.99, Verdict::just_separated}, {1.0, Verdict::just_separated},
      {1.02, Verdict::just_separated}, {1.03, Verdict::separated},
      {3.0, Verdict::separated}};
  for (const auto& [separation, verdict] : rows)
    EXPECT_EQ(verdict_of(separation), verdict) << separation;
}

TEST(TwoSources, BadInputIsBroughtIntoRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  struct Row {
    double separation, ratio;
    double separation_then, ratio_then;
    Mended separation_mended, ratio_mended;
  };
  const Row rows[] = {
      {1.2, 0.5, 1.2, 0.5, Mended::nothing, Mended::nothing},
      {-1, 1, 0, 1, Mended::held, Mended::nothing},
      {5, 1, 3, 1, Mended::held, Mended::nothing},
      {infinity, 1, 3, 1, Mended::held, Mended::nothing},
      {nan, 1, default_separation, 1, Mended::not_number, Mended::nothing},
      {1, 0, 1, smallest_ratio, Mended::nothing, Mended::held},
      {1, -2, 1, smallest_ratio, Mended::nothing, Mended::held},
      {1, 2, 1, 1, Mended::nothing, Mended::held},
      {1, nan, 1, default_ratio, Mended::nothing, Mended::not_number},
      {nan, -infinity, default_separation, smallest_ratio, Mended::not_number, Mended::held},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.separation << " " << row.ratio);
    const TwoSourceChoice choice = bring_into_range(row.separation, row.ratio);
    EXPECT_EQ(choice.separation, row.separation_then);
    EXPECT_EQ(choice.ratio, row.ratio_then);
    EXPECT_EQ(choice.separation_mended, row.separation_mended);
    EXPECT_EQ(choice.ratio_mended, row.ratio_mended);
  }
}

// The resolutions the guide states (1,22 x 550 nm / D), and the targets'
// separations as their sources give them.
TEST(TwoSources, PresetsGiveTheSeparationsTheyState) {
  struct Resolution {
    Instrument instrument;
    double stated, unit;  // the Rayleigh angle in `unit` radians
  };
  const double arc_minute = 1 / arc_minutes_per_radian, arc_second = 1 / arc_seconds_per_radian;
  const Resolution resolutions[] = {{Instrument::eye, 1.00, arc_minute},
                                    {Instrument::refractor_60, 2.31, arc_second},
                                    {Instrument::telescope_200, 0.69, arc_second},
                                    {Instrument::space_telescope, 0.058, arc_second}};
  for (const Resolution& row : resolutions) {
    const double angle = rayleigh_angle(preset_of(row.instrument).diameter) / row.unit;
    EXPECT_NEAR(angle, row.stated, 0.006 * row.stated) << static_cast<int>(row.instrument);
  }
  EXPECT_EQ(preset_of(Instrument::eye).smallest, 2.0);
  EXPECT_EQ(preset_of(Instrument::eye).largest, 7.0);

  struct Stated {
    Instrument instrument;
    std::size_t index;
    double separation, unit;
    double rayleigh_units;  // at the preset's diameter
  };
  const Stated targets[] = {
      {Instrument::eye, 0, 11.8, arc_minute, 11.8 / 1.003},
      {Instrument::eye, 1, 208, arc_second, 208 / 60.17},
      {Instrument::eye, 2, 14.4, arc_second, 14.4 / 60.17},
      {Instrument::eye, 4, 1.3 / 5000, 1, 2.6e-4 / 2.917e-4},
      {Instrument::refractor_60, 1, 2.35, arc_second, 2.35 / 2.306},
      {Instrument::telescope_200, 1, 0.84, arc_second, 0.84 / 0.6919},
      {Instrument::space_telescope, 1, 0.05, arc_second, 0.05 / 0.05766},
  };
  for (const Stated& row : targets) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(row.instrument) << " " << row.index);
    const TargetPreset& target = targets_of(row.instrument)[row.index];
    EXPECT_NEAR(target.separation / row.unit, row.separation, 1e-9 * row.separation);
    EXPECT_NEAR(in_rayleigh_units(target.separation, preset_of(row.instrument).diameter),
                row.rayleigh_units, 2e-3 * row.rayleigh_units);
    EXPECT_GT(target.ratio, 0);
    EXPECT_LE(target.ratio, 1);
  }
}

}  // namespace
}  // namespace model
