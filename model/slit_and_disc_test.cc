// The slit beside the disc: the slit's chain closes into one circle at
// lambda/a, the disc's first closes at 1,2197 lambda/a, and the program's
// set-up bends both only as far as its Fresnel number says.
#include "model/slit_and_disc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/airy.h"
#include "tests/extremum.h"

namespace model {
namespace {

// The Fresnel number a^2 / (lambda L) of `setup`.
double fresnel_number(const OpticalSetup& setup) {
  return setup.aperture_diameter * setup.aperture_diameter /
         (setup.wavelength * setup.screen_distance);
}

// In the far field, the slit's phasors at lambda/a turn by 1/N of a turn
// each: N of them make one closed circle, for any N. With the exact paths
// the quadratic part pi F u^2 of the phase (u across the slit from -1/2 to
// 1/2) keeps it open by F / (2 pi) of its length, to first order in F.
TEST(SlitAndDisc, TheSlitsChainClosesAtOneWavelengthPerWidth) {
  const OpticalSetup program = disc_setup();
  OpticalSetup near = program;
  near.screen_distance = program.screen_distance / 10;  // F = 0,18
  struct Row {
    const char* name;
    const OpticalSetup& setup;
    std::size_t samples;
    Paths paths;
    double tolerance;  // of the expected gap, relative; or of the length
  };
  const Row rows[] = {
      {"far field, 983 samples", program, 983, Paths::linear, 1e-9},
      {"far field, 10 samples", program, 10, Paths::linear, 1e-9},
      {"far field, 4000 samples", program, 4000, Paths::linear, 1e-9},
      {"program's distance, F = 0,018", program, 983, Paths::exact, 0.01},
      {"a tenth of it, F = 0,18", near, 983, Paths::exact, 0.05},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ApertureChain chain = slit_chain(row.setup, row.samples, 1.0, row.paths);
    const double length = static_cast<double>(row.samples);
    const double gap = chain.resultant / length;
    RecordProperty(row.name, testing::PrintToString(gap));
    EXPECT_NEAR(chain.central, row.paths == Paths::linear ? length : chain.central, 1e-9 * length);
    if (row.paths == Paths::linear) {
      EXPECT_LT(gap, row.tolerance);
      EXPECT_NEAR(chain.turns, (length - 1) / length, 1e-12);
    } else {
      const double expected = fresnel_number(row.setup) / (2 * std::numbers::pi);
      EXPECT_NEAR(gap, expected, row.tolerance * expected);
    }
  }
}

// The disc's chain at lambda/a is open, by the Airy amplitude 2 J1(pi)/pi
// of its central one, and closes first at 1,2197 lambda/a (the first zero
// of J1 over pi). The 25 rings of 0,02 mm place that zero at 1,2207
// lambda/a, within 1,5e-3 of it (the midpoint rule's error over a band);
// with the exact paths at the program's distance it moves by 3e-7.
TEST(SlitAndDisc, TheDiscsChainClosesFirstAtOnePointTwoTwoWavelengthsPerDiameter) {
  const OpticalSetup setup = disc_setup();
  const double first_zero = 3.8317059702075123 / std::numbers::pi;
  for (const Paths paths : {Paths::linear, Paths::exact}) {
    SCOPED_TRACE(paths == Paths::linear ? "far field" : "exact paths");
    const double at_one = disc_chain(setup, 1.0, paths).fraction();
    EXPECT_NEAR(at_one, 2 * bessel_j1(std::numbers::pi) / std::numbers::pi, 2e-3);
    const double zero = test_support::extremum(
        [&](double angle) { return disc_chain(setup, angle, paths).resultant; }, 1.1, 1.35, false);
    RecordProperty(paths == Paths::linear ? "zero_far_field" : "zero_exact",
                   testing::PrintToString(zero));
    EXPECT_NEAR(zero, first_zero, 1.5e-3);
    EXPECT_LT(disc_chain(setup, zero, paths).fraction(), 2e-3);
    // The phases spread over as many turns as the path difference across
    // the disc holds wavelengths, 1,22 at the dark ring; the outermost
    // samples, 0,49 mm from the centre, see 2 % less of it.
    EXPECT_NEAR(disc_chain(setup, zero, paths).turns, 0.98 * zero, 1e-3);
  }
}

// The program's own pattern, its first ring at the centre, covers a disc of
// radius 0,49 mm: its zero lies 2 % farther, as the picture's column 81,6.
TEST(SlitAndDisc, TheProgramsOwnSamplesPlaceTheZeroTwoPercentFarther) {
  const OpticalSetup setup = compute_optical_setup();
  const double zero = test_support::extremum(
      [&](double angle) { return disc_chain(setup, angle, Paths::linear).resultant; }, 1.1, 1.35,
      false);
  EXPECT_NEAR(zero, 3.8317059702075123 / std::numbers::pi * 0.5 / 0.49, 2e-3);
}

TEST(SlitAndDisc, BothChainsHaveTheSameLength) {
  const SlitAndDisc both = slit_and_disc(disc_setup(), 0.5);
  EXPECT_EQ(both.slit.phasors.size(), both.disc.phasors.size());
  EXPECT_EQ(both.disc.phasors.size(), disc_setup().samples.sample_x.size());
  // Sorted by phase, head to tail.
  for (std::size_t i = 1; i < both.disc.phasors.size(); ++i)
    EXPECT_LE(both.disc.phasors[i - 1].phase, both.disc.phasors[i].phase);
}

}  // namespace
}  // namespace model
