// The sine and cosine against MPFR's correctly rounded ones, bit for bit:
// every argument the model takes in a scan, a million random ones, the
// edges of the argument reduction and of the fast path. Built twice more
// against deliberately broken copies of the functions (a coefficient one
// ulp off; the rounding test made always to pass), where the same checks
// must find wrong results: DIFFRACTION_TRIG_MUTANT is then defined.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/correct_trig_testing.h"
#include "model/optical_setup.h"
#include "model/phasor_sum.h"

namespace model::trig {
namespace {

// MPFR's sin and cos of x rounded to nearest double.
SinCos reference(double x) {
  mpfr_t argument, result;
  mpfr_init2(argument, 53);
  mpfr_init2(result, 53);
  mpfr_set_d(argument, x, MPFR_RNDN);
  mpfr_sin(result, argument, MPFR_RNDN);
  const double s = mpfr_get_d(result, MPFR_RNDN);
  mpfr_cos(result, argument, MPFR_RNDN);
  const double c = mpfr_get_d(result, MPFR_RNDN);
  mpfr_clear(argument);
  mpfr_clear(result);
  return {s, c};
}

// How many of `arguments` a path gets wrong, the first few printed.
std::size_t wrong(const std::vector<double>& arguments,
                  void (*run)(const double*, double*, double*, std::size_t)) {
  std::vector<double> s(arguments.size()), c(arguments.size());
  run(arguments.data(), s.data(), c.data(), arguments.size());
  std::size_t count = 0;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const SinCos r = reference(arguments[k]);
    if (std::memcmp(&s[k], &r.sin, sizeof(double)) != 0 ||
        std::memcmp(&c[k], &r.cos, sizeof(double)) != 0) {
      if (++count <= 5)
        std::printf("x = %a: sin %a (MPFR %a), cos %a (MPFR %a)\n", arguments[k], s[k], r.sin, c[k],
                    r.cos);
    }
  }
  return count;
}

// Every phase of a complete scan and every sample's angle.
std::vector<double> scan_arguments() {
  const OpticalSetup setup = compute_optical_setup();
  const auto& pattern = setup.samples;
  const std::size_t samples = pattern.sample_x.size();
  std::vector<double> arguments(samples * (centre_x + 1));
  for (std::int16_t column = 0; column <= centre_x; ++column)
    detail::PhaseFormula(setup, column_offset(setup, column))
        .run(pattern.sample_x.data(), pattern.sample_y.data(), samples,
             &arguments[samples * static_cast<std::size_t>(column)]);
  // The samples' angles, as the set-up forms them.
  for (int ring = 1; ring <= static_cast<int>(pattern.points_on_ring.size()); ++ring) {
    const int points = pattern.points_on_ring[static_cast<std::size_t>(ring - 1)];
    const double angle_step = setup.pi / points;
    double angle = -angle_step / 2.0;
    for (int k = 1; k <= points; ++k) {
      angle = angle + angle_step;
      arguments.push_back(angle);
    }
  }
  return arguments;
}

// A million: most where the model's phases lie (|x| < 5000), the rest of
// every magnitude from 2^-30 to 2^31, both signs.
std::vector<double> random_arguments() {
  std::mt19937_64 generator(20261223);
  std::uniform_real_distribution<double> near(-5000.0, 5000.0), exponent(-30.0, 31.0);
  std::vector<double> arguments;
  for (int k = 0; k < 1000000; ++k) {
    if (k % 5 != 0) {
      arguments.push_back(near(generator));
    } else {
      const double x = std::exp2(exponent(generator));
      arguments.push_back(k % 2 ? -x : x);
    }
  }
  return arguments;
}

// The edges: the doubles nearest to multiples of pi/1024 (the table's
// points and the midpoints between them, where the reduction changes its
// k), of pi/4 further out, near the fast path's limit 2^22 and the model's
// 2^31, and the limits themselves; around each a few neighbours.
std::vector<double> edge_arguments() {
  std::vector<double> centres = {0x1p-27, 0x1p-26, 0x1p22, 0x1p31, 1.0, 0.5};
  mpfr_t step, multiple;
  mpfr_init2(step, 300);
  mpfr_init2(multiple, 300);
  auto near_multiples = [&](unsigned long divisor, long from, long to) {
    mpfr_const_pi(step, MPFR_RNDN);
    mpfr_div_ui(step, step, divisor, MPFR_RNDN);
    for (long k = from; k < to; ++k) {
      mpfr_mul_si(multiple, step, k, MPFR_RNDN);
      centres.push_back(mpfr_get_d(multiple, MPFR_RNDN));
    }
  };
  near_multiples(1024, 1, 30000);
  near_multiples(4, 1, 20000);
  near_multiples(4, 1L << 20, (1L << 20) + 2000);
  near_multiples(1024, 1367130551L - 1000, 1367130551L + 1000);  // about 2^22
  near_multiples(4, 2734261102L - 2000, 2734261102L);            // below 2^31
  mpfr_clear(step);
  mpfr_clear(multiple);
  std::vector<double> arguments;
  for (const double centre : centres) {
    double x = centre;
    for (int move = 0; move < 3; ++move) x = std::nextafter(x, 0.0);
    for (int move = 0; move < 7; ++move, x = std::nextafter(x, 1e300)) {
      if (std::fabs(x) > 0x1p31) continue;
      arguments.push_back(x);
      arguments.push_back(-x);
    }
  }
  return arguments;
}

// Hard cases for correct rounding over the fast path's whole range, from
// model/trig_hard_cases.txt (whose comments say where each kind comes
// from), each with the neighbours its line asks for. The first are those
// that the fast path most often leaves to the accurate one.
std::vector<double> hard_arguments() {
  const std::string path = std::string(DIFFRACTION_SOURCE_DIR) + "/model/trig_hard_cases.txt";
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) {
    ADD_FAILURE() << "cannot read " << path;
    return {};
  }
  std::vector<double> arguments;
  char line[200];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    double x = 0;
    int neighbours = 0;
    if (line[0] == '#' || std::sscanf(line, "%la %d", &x, &neighbours) != 2) continue;
    double below = x, above = x;
    arguments.push_back(x);
    arguments.push_back(-x);
    for (int d = 0; d < neighbours; ++d) {
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, 1.0);
      for (const double y : {below, above}) {
        arguments.push_back(y);
        arguments.push_back(-y);
      }
    }
  }
  std::fclose(file);
  return arguments;
}

#ifndef DIFFRACTION_TRIG_MUTANT

TEST(CorrectTrig, HardCasesForRoundingAreCorrectlyRounded) {
  const std::vector<double> arguments = hard_arguments();
  EXPECT_GT(arguments.size(), 25000u);
  EXPECT_EQ(wrong(arguments, &sin_cos_block), 0u);
}

TEST(CorrectTrig, EveryArgumentOfAScanIsCorrectlyRounded) {
  EXPECT_EQ(wrong(scan_arguments(), &sin_cos_block), 0u);
}

TEST(CorrectTrig, AMillionRandomArgumentsAreCorrectlyRounded) {
  EXPECT_EQ(wrong(random_arguments(), &sin_cos_block), 0u);
}

TEST(CorrectTrig, TheEdgesOfTheReductionAreCorrectlyRounded) {
  EXPECT_EQ(wrong(edge_arguments(), &sin_cos_block), 0u);
}

// The accurate path alone (the fast one settles nearly everything, so it
// would otherwise be tested on few arguments).
TEST(CorrectTrig, TheAccuratePathAloneIsCorrectlyRounded) {
  std::vector<double> arguments = random_arguments();
  arguments.resize(20000);
  const std::vector<double> edges = edge_arguments();
  for (std::size_t k = 0; k < edges.size(); k += 7) arguments.push_back(edges[k]);
  auto accurate = [](const double* x, double* s, double* c, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) {
      const SinCos r = sin_cos_accurate(x[k]);
      s[k] = r.sin;
      c[k] = r.cos;
    }
  };
  EXPECT_EQ(wrong(arguments, accurate), 0u);
}

// Every path this processor has gives the same bits as the baseline, on
// every argument of a scan and the random ones.
TEST(CorrectTrig, EveryVectorPathGivesTheBaselinesBits) {
  std::vector<double> arguments = scan_arguments();
  const std::vector<double> more = random_arguments();
  arguments.insert(arguments.end(), more.begin(), more.end());
  const std::size_t n = arguments.size();
  std::vector<double> base_sin(n), base_cos(n), s(n), c(n);
  const auto paths = block_paths();
  paths.back().run(arguments.data(), base_sin.data(), base_cos.data(), n, nullptr, nullptr);
  ASSERT_EQ(paths.back().name, "baseline");
  for (const BlockPath& path : paths) {
    if (!path.available) {
      std::printf("%s: not on this processor\n", std::string(path.name).c_str());
      continue;
    }
    path.run(arguments.data(), s.data(), c.data(), n, nullptr, nullptr);
    EXPECT_EQ(std::memcmp(s.data(), base_sin.data(), n * sizeof(double)), 0) << path.name;
    EXPECT_EQ(std::memcmp(c.data(), base_cos.data(), n * sizeof(double)), 0) << path.name;
  }
}

// The phases every path forms beside a block's sines and cosines are the
// phase formula's, bit for bit, whether the next block is longer, shorter
// or empty; the block's own results stay as they are, and its running sums
// are theirs added one after the other.
bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

TEST(CorrectTrig, ThePhasesFormedBesideAreTheFormulas) {
  const OpticalSetup setup = compute_optical_setup();
  const auto& pattern = setup.samples;
  const double* sample_x = pattern.sample_x.data();
  const double* sample_y = pattern.sample_y.data();
  const std::size_t samples = pattern.sample_x.size();
  struct Sizes {
    std::size_t block, next;
  };
  const Sizes sizes[] = {{80, 80}, {37, 80}, {80, 3}, {5, 0}, {1, 7}, {300, 290}, {0, 9}};
  for (const BlockPath& path : block_paths()) {
    if (!path.available) continue;
    for (const std::int16_t column : {0, 80, 320}) {
      const detail::PhaseFormula formula(setup, column_offset(setup, column));
      std::vector<double> phase(samples), want(samples);
      formula.run(sample_x, sample_y, samples, want.data());
      for (const Sizes& size : sizes) {
        SCOPED_TRACE(testing::Message() << path.name << ", column " << column << ", block "
                                        << size.block << ", next " << size.next);
        std::vector<double> next(size.next + 1, -1.0), s(size.block), c(size.block);
        std::vector<double> plain_s(size.block), plain_c(size.block);
        const NextPhases job = formula.next(sample_x + 400, sample_y + 400, size.next, next.data());
        std::vector<double> sin_after(size.block), cos_after(size.block);
        RunningSums sums{0.25, -3.0, sin_after.data(), cos_after.data()};
        path.run(want.data(), s.data(), c.data(), size.block, &job, &sums);
        path.run(want.data(), plain_s.data(), plain_c.data(), size.block, nullptr, nullptr);
        for (std::size_t k = 0; k < size.next; ++k)
          ASSERT_EQ(std::memcmp(&next[k], &want[400 + k], sizeof(double)), 0) << k;
        EXPECT_EQ(next[size.next], -1.0);  // nothing written past the block
        EXPECT_TRUE(same_bits(s, plain_s));
        EXPECT_TRUE(same_bits(c, plain_c));
        double sum_sin = 0.25, sum_cos = -3.0;
        for (std::size_t k = 0; k < size.block; ++k) {
          sum_sin = plain_s[k] + sum_sin;
          sum_cos = plain_c[k] + sum_cos;
          ASSERT_EQ(std::memcmp(&sin_after[k], &sum_sin, sizeof(double)), 0) << k;
          ASSERT_EQ(std::memcmp(&cos_after[k], &sum_cos, sizeof(double)), 0) << k;
        }
        EXPECT_EQ(std::memcmp(&sums.sin, &sum_sin, sizeof(double)), 0);
        EXPECT_EQ(std::memcmp(&sums.cos, &sum_cos, sizeof(double)), 0);
      }
    }
  }
}

// Where the accurate path settles some values of a block, the running sums
// are formed again with them: hard cases for rounding among ordinary
// arguments, on every path.
TEST(CorrectTrig, RunningSumsTakeTheValuesTheAccuratePathSettles) {
  std::vector<double> arguments = hard_arguments();
  arguments.resize(600);
  const std::vector<double> more = scan_arguments();
  for (std::size_t k = 0; k < arguments.size(); k += 3) arguments[k] = more[k * 97];
  const std::size_t n = arguments.size();
  for (const BlockPath& path : block_paths()) {
    if (!path.available) continue;
    SCOPED_TRACE(path.name);
    std::vector<double> s(n), c(n), sin_after(n), cos_after(n);
    RunningSums sums{1.0, 2.0, sin_after.data(), cos_after.data()};
    const std::size_t before = accurate_calls();
    path.run(arguments.data(), s.data(), c.data(), n, nullptr, &sums);
    EXPECT_GT(accurate_calls() - before, 10u);
    double sum_sin = 1.0, sum_cos = 2.0;
    for (std::size_t k = 0; k < n; ++k) {
      const SinCos r = reference(arguments[k]);
      sum_sin = r.sin + sum_sin;
      sum_cos = r.cos + sum_cos;
      ASSERT_EQ(std::memcmp(&sin_after[k], &sum_sin, sizeof(double)), 0) << k;
      ASSERT_EQ(std::memcmp(&cos_after[k], &sum_cos, sizeof(double)), 0) << k;
    }
    EXPECT_EQ(std::memcmp(&sums.sin, &sum_sin, sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(&sums.cos, &sum_cos, sizeof(double)), 0);
  }
}

// The rare arguments the fast path leaves: few in a scan, so that its cost
// is the fast path's.
TEST(CorrectTrig, AScanLeavesFewArgumentsToTheAccuratePath) {
  const std::vector<double> arguments = scan_arguments();
  std::vector<double> s(arguments.size()), c(arguments.size());
  const std::size_t before = accurate_calls();
  sin_cos_block(arguments.data(), s.data(), c.data(), arguments.size());
  EXPECT_LT(accurate_calls() - before, 100u);
}

// Out of range or not finite: NaN, which the model never lets in.
TEST(CorrectTrig, ArgumentsOutOfRangeGiveNaN) {
  for (const double x : {0x1p31 * 1.5, -1e300, double(INFINITY), double(NAN)}) {
    const SinCos r = sin_cos(x);
    EXPECT_TRUE(std::isnan(r.sin) && std::isnan(r.cos)) << x;
  }
  EXPECT_EQ(sin_cos(0.0).sin, 0.0);
  EXPECT_TRUE(std::signbit(sin_cos(-0.0).sin));
  EXPECT_EQ(sin_cos(-0.0).cos, 1.0);
}

// The set-up's arc tangent and tangent are the standard library's, each
// taken once of a constant: both are the correctly rounded values.
TEST(CorrectTrig, TheSetUpsArcTangentAndTangentAreCorrectlyRounded) {
  const OpticalSetup setup = compute_optical_setup();
  mpfr_t argument, result;
  mpfr_init2(argument, 53);
  mpfr_init2(result, 53);
  mpfr_set_d(argument, 1.0, MPFR_RNDN);
  mpfr_atan(result, argument, MPFR_RNDN);
  EXPECT_EQ(std::atan(1.0), mpfr_get_d(result, MPFR_RNDN));
  mpfr_set_d(argument, setup.airy_angle, MPFR_RNDN);
  mpfr_tan(result, argument, MPFR_RNDN);
  EXPECT_EQ(std::tan(setup.airy_angle), mpfr_get_d(result, MPFR_RNDN));
  mpfr_clear(argument);
  mpfr_clear(result);
}

#else

// A broken copy must be caught by the checks above.
TEST(CorrectTrigMutant, TheChecksFindWrongResults) {
  std::vector<double> arguments = scan_arguments();
  for (const auto& more : {random_arguments(), edge_arguments(), hard_arguments()})
    arguments.insert(arguments.end(), more.begin(), more.end());
  EXPECT_GT(wrong(arguments, &sin_cos_block), 0u);
}

#endif

}  // namespace
}  // namespace model::trig
