// The physics of the picture, which no pixel test sees: the model's
// normalised intensity is the Airy pattern of a disc of radius 0.49 mm (the
// strip its 25 rings of samples, 0.02 mm apart, cover), its first dark ring
// lies between columns 81 and 82, and its secondary rings have the textbook
// heights.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "model/airy.h"
#include "model/optical_setup.h"
#include "model/phasor_sum.h"
#include "tests/extremum.h"

namespace model {
namespace {

// The normalised intensity at a column that need not be whole: the
// continuous profile the screen's columns sample.
struct Profile {
  OpticalSetup setup = compute_optical_setup();
  double centre = at_offset(0.0);

  double at_offset(double offset) const { return complete_sum(setup, offset).intensity; }
  double operator()(double column) const {
    return at_offset(column / centre_x * setup.half_width) / centre;
  }
};

using test_support::extremum;

TEST(Physics, NormalisedIntensityIsTheAiryPatternOfA049MillimetreDisc) {
  const Profile profile;
  double worst = 0, worst_real = 0;
  for (int column = 0; column <= centre_x; ++column) {
    const double distance = column_offset(profile.setup, static_cast<std::int16_t>(column));
    const double ideal = airy_intensity(profile.setup, 0.49, distance);
    worst = std::max(worst, std::fabs(profile(column) - ideal));
    worst_real = std::max(
        worst_real, std::fabs(profile(column) - airy_intensity(profile.setup, 0.5, distance)));
  }
  RecordProperty("largest_deviation_from_0_49_mm", testing::PrintToString(worst));
  RecordProperty("largest_deviation_from_0_5_mm", testing::PrintToString(worst_real));
  EXPECT_LT(worst, 1e-3);
  // The real aperture's pattern is farther: the sampling shows.
  EXPECT_GT(worst_real, 10 * worst);
}

TEST(Physics, FirstDarkRingBetweenColumns81And82) {
  const Profile profile;
  const double dark = extremum(profile, 78, 86, false);
  RecordProperty("first_dark_ring_column", testing::PrintToString(dark));
  EXPECT_GT(dark, 81.0);
  EXPECT_LT(dark, 82.0);
}

TEST(Physics, SecondaryRingsHaveTheTextbookHeights) {
  const Profile profile;
  struct Ring {
    double from, to, height;
  };
  // Around the grid's maxima at columns 109, 179 and 248.
  const Ring rings[] = {{100, 118, 0.0175}, {170, 188, 0.0042}, {240, 258, 0.0016}};
  for (const Ring& ring : rings) {
    SCOPED_TRACE(ring.height);
    const double column = extremum(profile, ring.from, ring.to, true);
    RecordProperty("ring_" + testing::PrintToString(ring.height),
                   testing::PrintToString(column) + " " + testing::PrintToString(profile(column)));
    EXPECT_NEAR(profile(column), ring.height, 0.03 * ring.height) << "at column " << column;
  }
}

}  // namespace
}  // namespace model
