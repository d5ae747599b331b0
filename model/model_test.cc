/*
 * Holds the optical set-up, the sampling of the aperture and the phasor sums to known numbers,
 * then compares the sums bit for bit with a plain rendering of the formulas. The tests look into a
 * summation through the two hooks of sum_phasors, one called for a sample and one at the end of a
 * ring, whose verdict can end the sum early. visit records what the hooks see, complete_sum gives
 * a whole sum, and plain_sum is the reference computed sample by sample. The tests compute their
 * own set-up, so those that alter it do not affect the others.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/optical_setup.h"
#include "model/phasor_sum.h"
#include "platform/memory/memory_platform.h"

namespace model {
namespace {

struct Sample {
  double x, y;
};

// What the hooks see in one summation: the samples in order, and how many
// samples each ring had (the samples between two after_ring calls).
struct Visit {
  std::vector<Sample> samples;
  std::vector<int> ring_sizes;
  PhasorSum sum;
};

// Runs one summation and records it. The default of 25 is the set-up's ring count, so the stop
// then comes at the last ring and the sum is complete; a smaller number cuts it short after that
// many rings.
Visit visit(int column, int stop_after_ring = 25) {
  const OpticalSetup setup = compute_optical_setup();
  Visit v;
  std::size_t seen = 0;
  v.sum = sum_phasors(
      setup, column_offset(setup, static_cast<std::int16_t>(column)),
      [&v](double x, double y) {
        v.samples.push_back({x, y});
      },
      [&] {
        // The ring's size is the growth of the sample list since the previous ring ended. It is
        // stored before the verdict is chosen, so the list's length is the number of rings
        // finished, counting the current one.
        v.ring_sizes.push_back(static_cast<int>(v.samples.size() - seen));
        seen = v.samples.size();
        return static_cast<int>(v.ring_sizes.size()) == stop_after_ring ? RingVerdict::stop
                                                                        : RingVerdict::go_on;
      });
  return v;
}

PhasorSum complete_sum(int column) {
  const OpticalSetup setup = compute_optical_setup();
  return complete_sum(setup, column_offset(setup, static_cast<std::int16_t>(column)));
}

// Compared as exact doubles, because the later bit-for-bit sums start from these values: a change
// in the last place here could shift them.
TEST(OpticalSetup, DerivedValuesAreTheExpectedDoubles) {
  const OpticalSetup s = compute_optical_setup();
  EXPECT_EQ(s.pi, 3.141592653589793);
  EXPECT_EQ(s.screen_distance, 100000.0);
  EXPECT_EQ(s.aperture_diameter, 1.0);
  EXPECT_EQ(s.wavelength, 0.00055);
  // One unit in the last place above the double nearest to 0.0006708185.
  EXPECT_EQ(s.airy_angle, 0.0006708185000000001);
  EXPECT_EQ(std::nextafter(0.0006708185, 1.0), s.airy_angle);
  // This is 100000 times the tangent of the angle: multiplying by the angle itself would give
  // 67.08185, about 1e-5 less.
  EXPECT_EQ(s.airy_radius, 67.08186006222252);
  EXPECT_EQ(s.span_factor, 4.0);
  EXPECT_EQ(s.half_width, 268.32744024889007);
  EXPECT_EQ(s.sample_step, 0.02);
  EXPECT_EQ(s.ring_count, 25);
}

TEST(ColumnOffset, EndsAndAiryRadius) {
  const OpticalSetup s = compute_optical_setup();
  EXPECT_EQ(column_offset(s, 0), 0.0);
  // One column is the half width over 320: 268.32744 / 320 = 0.83852. Column 80 is a quarter of
  // the way, which is the Airy radius because the span factor is 4.
  EXPECT_NEAR(column_offset(s, 1), 0.8385232508, 1e-10);
  EXPECT_EQ(column_offset(s, 80), s.airy_radius);
  EXPECT_EQ(column_offset(s, 320), s.half_width);
}

// Ring n has radius (n - 1) * 0.02 and takes about pi * (n - 1) samples, rounded, from 3 on the
// second ring to 75 on the last. The centre would get 0 by that rule and has 1 instead.
TEST(SamplingPattern, RingsAndSamplesInOrder) {
  const Visit v = visit(0);
  // Ring 5 has 13 samples, not 12: pi * 0.08 / 0.02 = 12.566 is rounded.
  const std::vector<int> expected_sizes = {1,  3,  6,  9,  13, 16, 19, 22, 25, 28, 31, 35, 38,
                                           41, 44, 47, 50, 53, 57, 60, 63, 66, 69, 72, 75};
  EXPECT_EQ(v.ring_sizes, expected_sizes);  // 25 after_ring calls
  ASSERT_EQ(v.samples.size(), 943u);

  struct Expected {
    std::size_t index;
    double x, y, tolerance;
  };
  // Samples sit in the middle of equal angle steps over a half circle. The second ring has 3, at
  // 30, 90 and 150 degrees, so its first is (0.02 cos 30, 0.02 sin 30) = (0.01732, 0.01). At 90
  // degrees x is zero only up to rounding, hence a tiny tolerance there rather than none.
  const Expected expected[] = {
      {0, 0.0, 0.0, 0.0},  // the centre, exactly
      {1, 0.0173205, 0.01, 1e-7},
      {2, 0.0, 0.02, 1e-17},
      {3, -0.0173205, 0.01, 1e-7},
      {943 - 75, 0.4798947, 0.0100524, 1e-7},  // first of the outer ring
      {943 - 75 + 37, 0.0, 0.48, 1e-15},       // its middle sample
      {942, -0.4798947, 0.0100524, 1e-7},      // the last of all
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.index);
    EXPECT_NEAR(v.samples[e.index].x, e.x, e.tolerance);
    EXPECT_NEAR(v.samples[e.index].y, e.y, e.tolerance);
  }
  // The sum covers the upper half of the aperture only. y enters the path length as a square, so a
  // mirrored sample would have the same phase.
  for (const Sample& s : v.samples) EXPECT_GE(s.y, 0.0);
}

// A column changes the offset added to x when the phase is computed, not the samples themselves,
// so one sampling pattern serves the whole scan. The two columns are the ends of the range.
TEST(SamplingPattern, SameSamplesAtEveryColumn) {
  const Visit centre = visit(0);
  const Visit edge = visit(320);
  ASSERT_EQ(centre.samples.size(), edge.samples.size());
  for (std::size_t i = 0; i < centre.samples.size(); ++i) {
    EXPECT_EQ(centre.samples[i].x, edge.samples[i].x);
    EXPECT_EQ(centre.samples[i].y, edge.samples[i].y);
  }
}

TEST(PhasorSum, CompleteSumsAtChosenColumns) {
  struct Row {
    int column;
    double sum_sin, sum_cos, intensity, amplitude;
  };
  // Near the centre the intensity is the stricter check: with sum_cos about 943, an error of 1e-4
  // in it would move the intensity by 2 * 943 * 1e-4 = 0.19, far more than the 1e-2 allowed.
  const Row rows[] = {
      {0, 6.4548, 942.9705, 889235.11, 942.9926},   {1, 44.2984, 941.6921, 888746.30, 942.7334},
      {2, 157.0328, 928.7744, 887281.20, 941.9561}, {80, -9.9943, 13.0779, 270.92, 16.4596},
      {160, -26.7376, -22.5413, 1223.01, 34.9716},  {240, -31.9632, -14.5934, 1234.61, 35.1371},
      {320, -7.0356, -25.4850, 698.98, 26.4383},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.column);
    const PhasorSum sum = complete_sum(row.column);
    EXPECT_NEAR(sum.sum_sin, row.sum_sin, 1e-4);
    EXPECT_NEAR(sum.sum_cos, row.sum_cos, 1e-4);
    EXPECT_NEAR(sum.intensity, row.intensity, 1e-2);
    EXPECT_NEAR(sum.amplitude, row.amplitude, 1e-4);
  }
}

TEST(PhasorSum, ExtremaAcrossTheScan) {
  std::vector<double> amplitude;
  for (int column = 0; column <= 320; ++column) amplitude.push_back(complete_sum(column).amplitude);

  // 943 phasors of length 1 add up to 943 only if their phases agree. Even on the axis the path
  // grows slightly towards the rim, so the sum stays just below.
  EXPECT_LT(amplitude[0], 943.0);
  for (int column = 1; column <= 320; ++column) EXPECT_LT(amplitude[column], amplitude[0]);

  struct Extremum {
    int column;
    double amplitude;
  };
  // The first four are the minima, the last four the maxima between them and beyond.
  const Extremum expected[] = {
      {82, 3.0188},    {149, 1.5927},  {217, 0.1359},  {284, 0.3740},
      {109, 124.4384}, {179, 61.4884}, {248, 37.6723}, {315, 27.0402},
  };
  std::vector<int> minima, maxima;
  // Columns 0 and 320 are left out, having a neighbour on one side only. Comparing the whole lists
  // afterwards also fails on an extra extremum, which checking the expected columns alone would
  // miss.
  for (int column = 1; column < 320; ++column) {
    const double a = amplitude[column];
    if (a < amplitude[column - 1] && a < amplitude[column + 1]) minima.push_back(column);
    if (a > amplitude[column - 1] && a > amplitude[column + 1]) maxima.push_back(column);
  }
  EXPECT_EQ(minima, (std::vector<int>{82, 149, 217, 284}));
  EXPECT_EQ(maxima, (std::vector<int>{109, 179, 248, 315}));
  for (const Extremum& e : expected) {
    SCOPED_TRACE(e.column);
    EXPECT_NEAR(amplitude[e.column], e.amplitude, 1e-4);
  }
}

TEST(PhasorSum, StoppedAfterTheFirstRingHoldsTheCentreAlone) {
  const Visit centre = visit(0, 1);
  EXPECT_EQ(centre.ring_sizes, std::vector<int>{1});
  // Exact equality holds on the axis: the path to the centre sample is the screen distance itself,
  // so the phase is 0. At the other columns the phase is not 0 and sin² + cos² is 1 only up to
  // rounding, hence the 1e-15 below.
  EXPECT_EQ(centre.sum.sum_sin, 0.0);
  EXPECT_EQ(centre.sum.sum_cos, 1.0);
  EXPECT_EQ(centre.sum.intensity, 1.0);
  EXPECT_EQ(centre.sum.amplitude, 1.0);
  for (int column : {1, 80, 320}) {
    SCOPED_TRACE(column);
    const Visit v = visit(column, 1);
    EXPECT_EQ(v.samples.size(), 1u);
    EXPECT_NEAR(v.sum.intensity, 1.0, 1e-15);
    EXPECT_NEAR(v.sum.amplitude, 1.0, 1e-15);
  }
}

// The summation written the plain way: every named quantity a double, each
// formula in its written order, the correctly rounded sine and cosine. Whatever
// makes the model faster must give these sums bit for bit.
PhasorSum plain_sum(const OpticalSetup& s, double offset, int rings_summed) {
  double sum_sin = 0, sum_cos = 0, ring_radius = 0;
  for (int ring = 1; ring <= rings_summed; ++ring) {
    const double ring_length = s.pi * ring_radius;
    int points = static_cast<int>(std::nearbyint(ring_length / s.sample_step));
    // The centre ring has length 0 and would get 0 points, which would skip its sample and divide
    // pi by zero below.
    if (ring_radius == 0.0) points = 1;
    const double angle_step = s.pi / points;
    // Starts half a step back so that the first addition lands on half a step. The angle, like the
    // ring radius, is accumulated by addition: multiplying by k could round differently and break
    // the bit-for-bit comparison.
    double sample_angle = -angle_step / 2.0;
    for (int k = 1; k <= points; ++k) {
      sample_angle = sample_angle + angle_step;
      const double sample_x = trig::cos(sample_angle) * ring_radius;
      const double sample_y = trig::sin(sample_angle) * ring_radius;
      const double offset_x = sample_x + offset;
      // Two roots in succession, first in the x-z plane and then with y. One root over the three
      // squares could differ in the last bit.
      const double xz_distance =
          std::sqrt(offset_x * offset_x + s.screen_distance * s.screen_distance);
      const double path_length = std::sqrt(sample_y * sample_y + xz_distance * xz_distance);
      const double path_difference = path_length - s.screen_distance;
      const double phase = ((2.0 * s.pi) * path_difference) / s.wavelength;
      sum_sin = trig::sin(phase) + sum_sin;
      sum_cos = trig::cos(phase) + sum_cos;
    }
    ring_radius = ring_radius + s.sample_step;
  }
  PhasorSum sum;
  sum.sum_sin = sum_sin;
  sum.sum_cos = sum_cos;
  sum.intensity = sum_cos * sum_cos + sum_sin * sum_sin;
  sum.amplitude = std::sqrt(sum_cos * sum_cos + sum_sin * sum_sin);
  return sum;
}

// A set-up no real run has, to show that a summation still raises the fault
// that the formulas make, at the sample that makes it: after on_sample for
// it and for no later sample.
TEST(PhasorSum, FaultsOfAnAbsurdSetUpAreRaisedAtTheirSample) {
  struct Row {
    const char* name;
    double screen_distance, wavelength;
    int column;
    int error;
  };
  const Row rows[] = {
      {"wavelength 0: division by zero", 100000.0, 0.0, 0, 11},
      {"screen 1e200 mm away: overflow", 1e200, 0.00055, 0, 6},
      {"phase beyond 2^31 for sin and cos", 100000.0, 1e-12, 320, 5},
      // Beyond 2^31 only from ring 16 on: a fault in the middle of a block.
      {"phase beyond 2^31 past the 15th ring", 100000.0, 1.3e-15, 0, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    OpticalSetup setup = compute_optical_setup();
    // The samples lie in the aperture and do not depend on the distance or the wavelength, so the
    // pattern already built stays valid for these rows.
    setup.screen_distance = row.screen_distance;
    setup.wavelength = row.wavelength;
    const double offset = column_offset(setup, static_cast<std::int16_t>(row.column));
    // The first sample whose phase, as the formulas give it, is at fault,
    // and the rings that end before it.
    std::size_t faulty = 0, rings_before = 0;
    const auto& pattern = setup.samples;
    // Written so that NaN ends the search as well, since any comparison with it is false: with
    // wavelength 0 the centre sample already gives 0 / 0. In the last row the first 15 rings hold
    // 331 samples and pass, so the search stops at index 331, with 15 rings ended before it.
    while (std::fabs(detail::PhaseFormula(setup, offset)(
               pattern.sample_x[faulty], pattern.sample_y[faulty])) <= trig_argument_limit)
      ++faulty;
    while (pattern.ring_ends[rings_before] <= faulty) ++rings_before;
    // The counters live outside the run, so they can still be read after the fatal error has ended
    // it.
    int samples = 0, rings = 0;
    const auto result = memory_platform::run({}, [&] {
      sum_phasors(
          setup, offset, [&](double, double) { ++samples; },
          [&] {
            ++rings;
            return RingVerdict::go_on;
          });
    });
    EXPECT_EQ(result.ending, memory_platform::Ending::fatal_error);
    EXPECT_EQ(result.error_number, row.error);
    // The hook has also been called for the faulty sample, hence one more than its index: 332 in
    // the last row. The ring it lies in never reports its end.
    EXPECT_EQ(samples, static_cast<int>(faulty) + 1);
    EXPECT_EQ(rings, static_cast<int>(rings_before));
  }
}

TEST(PhasorSum, EverySumBitForBitAsThePlainFormulasGiveIt) {
  const OpticalSetup setup = compute_optical_setup();
  // Comparing the bits is stricter than comparing doubles, for which 0.0 and -0.0 are equal.
  auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  // Every column complete (the 642 sums of a scan), and some stopped early.
  struct Case {
    int column, rings;
  };
  std::vector<Case> cases;
  for (int column = 0; column <= centre_x; ++column) cases.push_back({column, setup.ring_count});
  for (int rings : {1, 2, 5, 13, 24})
    for (int column : {0, 1, 80, 199, 320}) cases.push_back({column, rings});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << ", " << c.rings << " rings");
    const double offset = column_offset(setup, static_cast<std::int16_t>(c.column));
    int ring = 0;
    const PhasorSum got = sum_phasors(
        setup, offset, [](double, double) {},
        [&] { return ++ring == c.rings ? RingVerdict::stop : RingVerdict::go_on; });
    const PhasorSum want = plain_sum(setup, offset, c.rings);
    ASSERT_EQ(bits(got.sum_sin), bits(want.sum_sin)) << got.sum_sin << " " << want.sum_sin;
    ASSERT_EQ(bits(got.sum_cos), bits(want.sum_cos)) << got.sum_cos << " " << want.sum_cos;
    ASSERT_EQ(bits(got.intensity), bits(want.intensity));
    ASSERT_EQ(bits(got.amplitude), bits(want.amplitude));
  }
}

// A finer sampling than the program's, whose outer rings are several blocks
// long: the blocks still visit every sample once, in order, with after_ring
// at the end of each ring only, and the sums stay those of the formulas.
TEST(PhasorSum, RingsLongerThanABlockAsThePlainFormulasGiveThem) {
  OpticalSetup setup = compute_optical_setup();
  // 100 rings of 0.005 span the same 0.5 mm radius as 25 rings of 0.02. The pattern must be
  // rebuilt after both values are set, or the sum would still run over the coarse samples.
  setup.sample_step = 0.005;
  setup.ring_count = 100;
  setup.samples = sampling_pattern(setup);
  // Guards what the test relies on: the last ring has about pi * 99 = 311 samples, and these must
  // fill more than two blocks.
  ASSERT_GT(static_cast<std::size_t>(setup.samples.points_on_ring.back()),
            2 * SamplingPattern::block_capacity);
  auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  for (int rings : {1, 17, 99, 100}) {
    SCOPED_TRACE(testing::Message() << rings << " rings");
    const double offset = column_offset(setup, 80);
    std::vector<std::int32_t> ring_sizes;
    std::int32_t samples = 0;
    std::size_t index = 0;
    bool in_order = true;
    const PhasorSum got = sum_phasors(
        setup, offset,
        [&](double x, double y) {
          // `index` runs on through the whole pattern while `samples` restarts at each ring. A
          // sample skipped, repeated or out of turn makes the positions disagree, and the flag
          // stays false from then on.
          in_order =
              in_order && x == setup.samples.sample_x[index] && y == setup.samples.sample_y[index];
          ++index;
          ++samples;
        },
        [&] {
          ring_sizes.push_back(samples);
          samples = 0;
          return static_cast<int>(ring_sizes.size()) == rings ? RingVerdict::stop
                                                              : RingVerdict::go_on;
        });
    EXPECT_TRUE(in_order);
    // Sizes must match ring by ring for just the rings summed; a ring end reported at a block
    // boundary would split an entry in two.
    EXPECT_EQ(ring_sizes, std::vector<std::int32_t>(setup.samples.points_on_ring.begin(),
                                                    setup.samples.points_on_ring.begin() + rings));
    const PhasorSum want = plain_sum(setup, offset, rings);
    EXPECT_EQ(bits(got.sum_sin), bits(want.sum_sin));
    EXPECT_EQ(bits(got.sum_cos), bits(want.sum_cos));
  }
}

}  // namespace
}  // namespace model
