// The explorer's model: values brought into range, and the pattern against
// the results the optics of a circular hole gives exactly: the Airy pattern
// where the Fresnel number is small, the on-axis amplitude of the near field,
// and the sampling's own rule (a phase step of at most pi/20).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "model/airy.h"
#include "model/explorer_pattern.h"
#include "model/explorer_setup.h"
#include "model/phasors.h"
#include "platform/common/parallel_for.h"

namespace model {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
using Q = SetupQuantity;

TEST(ExplorerSetup, AnyValueIsBroughtIntoRangeWithANote) {
  struct Row {
    Q quantity;
    double given;
    double kept;
  };
  const Row rows[] = {
      {Q::wavelength, 633, 633},  {Q::wavelength, 380, 380}, {Q::wavelength, 379.9, 380},
      {Q::wavelength, 900, 780},  {Q::wavelength, nan, 550}, {Q::wavelength, inf, 780},
      {Q::wavelength, -inf, 380}, {Q::diameter, -1, 0.05},   {Q::diameter, 0, 0.05},
      {Q::diameter, 1e300, 5},    {Q::diameter, 5, 5},       {Q::distance, 1e-300, 0.1},
      {Q::distance, 100.5, 100},  {Q::distance, -0.0, 0.1},  {Q::distance, 0.1, 0.1},
  };
  for (const Row& row : rows) {
    const SettledValue settled = settle(row.quantity, row.given);
    EXPECT_EQ(settled.value, row.kept) << row.given;
    // A note exactly when the value changed.
    EXPECT_EQ(settled.note.empty(), settled.value == row.given) << row.given;
  }
}

// A number out of range is settled as a number; text that is no number
// (which the profile tool refuses) gives the default.
TEST(ExplorerSetup, TextIsReadAsADecimalNumberOrGivesTheDefault) {
  struct Row {
    Q quantity;
    const char* text;
    double kept;
    bool noted, number;
  };
  const Row rows[] = {
      {Q::diameter, "0,5", 0.5, false, true},      {Q::diameter, " 0.5 ", 0.5, false, true},
      {Q::wavelength, "6.33e2", 633, false, true}, {Q::wavelength, "abc", 550, true, false},
      {Q::wavelength, "", 550, true, false},       {Q::wavelength, "nan", 550, true, false},
      {Q::wavelength, "inf", 550, true, false},    {Q::distance, "0x10", 100, true, false},
      {Q::distance, "1e999", 100, true, true},     {Q::distance, "-5", 0.1, true, true},
      {Q::diameter, "2 mm", 1, true, false},       {Q::diameter, "1,2,3", 1, true, false},
  };
  for (const Row& row : rows) {
    const SettledValue settled = settle_text(row.quantity, row.text);
    EXPECT_EQ(settled.value, row.kept) << row.text;
    EXPECT_EQ(!settled.note.empty(), row.noted) << row.text;
    EXPECT_EQ(settled.number, row.number) << row.text;
  }
}

TEST(ExplorerSetup, TheNotesSayWhatWasChanged) {
  EXPECT_EQ(settle(Q::diameter, 7).note,
            "Diam\u00e8tre\u00a0: 7\u00a0mm est hors de l'intervalle de 0,05\u00a0mm \u00e0 "
            "5\u00a0mm\u00a0; valeur retenue\u00a0: 5\u00a0mm.");
  EXPECT_EQ(settle(Q::distance, inf).note,
            "Distance\u00a0: l'infini est hors de l'intervalle de 0,1\u00a0m \u00e0 100\u00a0m"
            "\u00a0; valeur retenue\u00a0: 100\u00a0m.");
  // Control characters from an address are not passed on.
  EXPECT_EQ(settle_text(Q::wavelength, "\x1b[2J").note,
            "Longueur d'onde\u00a0: \u00ab\u202f?[2J\u202f\u00bb n'est pas un nombre\u00a0; "
            "valeur retenue\u00a0: 550\u00a0nm.");
  const SettledSetup all = settle_setup({nan, 0.5, 1e9});
  EXPECT_EQ(all.setup, (ExplorerSetup{550, 0.5, 100}));
  EXPECT_EQ(all.notes.size(), 2u);
}

// Numbers as the explorer writes them: a decimal comma, no trailing zeros,
// and, from five digits on, the whole part in groups of three.
TEST(ExplorerSetup, NumbersAreWrittenTheFrenchWay) {
  struct Row {
    double value;
    int decimals;
    const char* text;
  };
  const Row rows[] = {
      {0.05, 3, "0,05"},
      {100, 3, "100"},
      {-0.0001, 3, "0"},
      {1000, 0, "1000"},
      {9999.5, 1, "9999,5"},
      {25736, 0, "25\u202f736"},
      {-12345.25, 2, "-12\u202f345,25"},
      {1e8, 0, "100\u202f000\u202f000"},
      {7460732438639, 0, "7\u202f460\u202f732\u202f438\u202f639"},
  };
  for (const Row& row : rows) EXPECT_EQ(setup_number(row.value, row.decimals), row.text);
  EXPECT_EQ(with_unit(Q::distance, 100), "100\u00a0m");
}

// Set-ups of small Fresnel number (below 0.01): the profile is the Airy
// pattern of the aperture, within 1e-3 of the centre's intensity, its first
// zero at 1.21967 wavelength distance / diameter within half a point.
TEST(ExplorerPattern, FarFieldIsTheAiryPattern) {
  const ExplorerSetup setups[] = {{550, 1, 100}, {633, 0.2, 10}, {405, 0.5, 50}, {780, 1.5, 100}};
  for (const ExplorerSetup& setup : setups) {
    const double half_width =
        4 * airy_factor * setup.wavelength_nm * 1e-6 * setup.distance_m * 1e3 / setup.diameter_mm;
    const ExplorerPattern pattern = compute_pattern({setup, half_width, default_points});
    ASSERT_TRUE(pattern.computed);
    ASSERT_LT(pattern.fresnel_number, 0.01);
    const OpticalSetup optics = sampled_setup(setup, fewest_rings);
    double worst = 0;
    for (std::size_t i = 0; i < pattern.intensity.size(); ++i)
      worst = std::max(
          worst, std::fabs(pattern.intensity[i] / pattern.intensity[0] -
                           airy_intensity(optics, setup.diameter_mm / 2, pattern.position_mm[i])));
    EXPECT_LT(worst, 1e-3) << setup.wavelength_nm << " nm, " << setup.diameter_mm << " mm";
    const double column = half_width / (default_points - 1);
    EXPECT_NEAR(pattern.first_dark_mm, pattern.airy_radius_mm, column / 2);
    EXPECT_NEAR(pattern.airy_radius_mm,
                1.21967 * setup.wavelength_nm * 1e-6 * setup.distance_m * 1e3 / setup.diameter_mm,
                1e-12 * pattern.airy_radius_mm);
  }
}

// On the axis of a hole of radius a lit by a plane wave, the field is
// 1 - exp(i pi F), F = a^2 / (wavelength distance): in the sum's units
// |S| / N = |sin(pi F / 2)| / (pi F / 2), dark at F = 2 and 4.
TEST(ExplorerPattern, OnAxisAmplitudeOfTheNearField) {
  const double pi = 3.141592653589793;
  for (const double f : {0.1, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0}) {
    const double wavelength_mm = 550e-6, radius = 1;
    const ExplorerSetup setup{550, 2 * radius, radius * radius / (wavelength_mm * f) / 1e3};
    const ExplorerPattern pattern = compute_pattern({setup, 1e-3, 2});
    ASSERT_TRUE(pattern.computed);
    EXPECT_NEAR(pattern.fresnel_number, f, 1e-9 * f);
    const double exact = std::fabs(std::sin(pi * f / 2)) / (pi * f / 2);
    EXPECT_NEAR(pattern.amplitude[0], exact, 1e-3) << "F = " << f;
  }
}

// The rule the sampling is chosen by: between neighbouring samples, along
// a ring and from ring to ring, the phase moves by at most pi/20 at the
// farthest point of the profile.
TEST(ExplorerPattern, NeighbouringSamplesDifferByAtMostAPiOverTwentyStep) {
  const ExplorerSetup setups[] = {{550, 1, 100}, {405, 0.5, 0.5}, {633, 2, 1}, {780, 0.05, 0.1}};
  for (const ExplorerSetup& setup : setups) {
    const double farthest = setup.diameter_mm;
    const OpticalSetup optics = sampled_setup(setup, rings_needed(setup, farthest));
    const std::vector<Phasor> phasors = phasors_of(optics, farthest);
    const std::vector<std::size_t>& ends = optics.samples.ring_ends;
    double worst = 0;
    for (std::size_t k = 1; k < phasors.size(); ++k)
      if (std::find(ends.begin(), ends.end(), k) == ends.end())
        worst = std::max(worst, std::fabs(phasors[k].phase - phasors[k - 1].phase));
    // From ring to ring, across the step h: the gradient's bound times h.
    for (std::size_t ring = 1; ring < ends.size(); ++ring) {
      const Phasor& inner = phasors[ends[ring - 1] - 1];
      const Phasor& outer = phasors[ends[ring] - 1];
      const double rise = std::fabs(outer.phase - inner.phase);
      const double apart =
          std::hypot(outer.sample_x - inner.sample_x, outer.sample_y - inner.sample_y);
      worst = std::max(worst, rise * optics.sample_step / apart);
    }
    EXPECT_LE(worst, 3.141592653589793 / 20) << setup.diameter_mm << " mm";
  }
}

// A set-up beyond the budget is computed not at all, and says so.
TEST(ExplorerPattern, TooManyPhasorsGiveNoProfile) {
  const ExplorerPattern pattern = compute_pattern({{380, 5, 0.1}, 100, default_points});
  EXPECT_FALSE(pattern.computed);
  EXPECT_GT(pattern.phasors, phasor_budget);
  EXPECT_TRUE(pattern.intensity.empty());
  EXPECT_EQ(intensity_between(pattern, 0), 0);
}

// Spread over threads as the desktop spreads it, or cut into runs of about
// the same phasors, each summed on a cache of its own as the page's workers
// sum them and gathered, the profile is the same to the bit.
TEST(ExplorerPattern, OnThreadsOrInRunsTheSameToTheBit) {
  const PatternRequest request{{633, 2, 5}, 5, 60};
  const ExplorerPattern in_turn = compute_pattern(request);
  SamplingCache cache;
  const ExplorerPattern spread =
      compute_pattern(request, cache, [](int count, const std::function<void(int)>& body) {
        platform::parallel_for(count, body, 4);
      });
  ASSERT_TRUE(in_turn.computed);
  EXPECT_EQ(spread.amplitude, in_turn.amplitude);
  EXPECT_EQ(spread.first_dark_mm, in_turn.first_dark_mm);
  for (const int parts : {1, 3, 7, 80}) {
    ExplorerPattern gathered = plan_pattern(request);
    const std::vector<int> cuts = balanced_runs(gathered, parts);
    ASSERT_EQ(cuts.size(), static_cast<std::size_t>(parts) + 1);
    EXPECT_EQ(cuts.front(), 0);
    EXPECT_EQ(cuts.back(), request.points);
    for (std::size_t run = 0; run + 1 < cuts.size(); ++run) {
      ASSERT_LE(cuts[run], cuts[run + 1]) << parts;
      SamplingCache own;
      const std::vector<double> part = sum_points(gathered, cuts[run], cuts[run + 1], own);
      std::copy(part.begin(), part.end(), gathered.amplitude.begin() + cuts[run]);
    }
    SamplingCache own;
    finish_pattern(gathered, own);
    EXPECT_EQ(gathered.amplitude, in_turn.amplitude) << parts;
    EXPECT_EQ(gathered.intensity, in_turn.intensity) << parts;
    EXPECT_EQ(gathered.first_dark_mm, in_turn.first_dark_mm) << parts;
    EXPECT_EQ(gathered.most_samples, in_turn.most_samples) << parts;
  }
}

// The runs share the phasors evenly: each within one point's phasors of
// its share, though the far points cost several times the near ones.
TEST(ExplorerPattern, RunsShareThePhasorsEvenly) {
  const ExplorerPattern plan = plan_pattern({{500, 1, 0.25}, 1, default_points});
  ASSERT_TRUE(plan.computed);
  ASSERT_GT(plan.rings.back(), 2 * plan.rings.front());
  const auto phasors = [](int rings) { return 3.141592653589793 * rings * rings / 2; };
  for (const int parts : {2, 5, 8}) {
    const std::vector<int> cuts = balanced_runs(plan, parts);
    for (std::size_t run = 0; run + 1 < cuts.size(); ++run) {
      double sum = 0;
      for (int i = cuts[run]; i < cuts[run + 1]; ++i)
        sum += phasors(plan.rings[static_cast<std::size_t>(i)]);
      EXPECT_NEAR(sum, plan.phasors / parts, phasors(plan.rings.back())) << parts << " " << run;
    }
  }
}

// A preview takes a small part of the exact profile's phasors and shows
// the same pattern: the dark centre at a Fresnel number of 2, the Airy
// pattern's first ring far from the hole.
TEST(ExplorerPattern, APreviewIsCheapAndShowsThePattern) {
  for (const PatternRequest exact :
       {PatternRequest{{500, 1, 0.25}, 1, 21}, PatternRequest{{550, 1, 100}, 300, 21}}) {
    PatternRequest request = exact;
    request.preview = true;
    const ExplorerPattern preview = compute_pattern(request);
    const ExplorerPattern fine = compute_pattern(exact);
    ASSERT_TRUE(preview.computed);
    EXPECT_LT(preview.phasors, fine.phasors / 3) << exact.setup.distance_m;
    for (std::size_t i = 0; i < fine.intensity.size(); ++i)
      EXPECT_NEAR(preview.intensity[i], fine.intensity[i], 0.03) << i;
  }
  PatternRequest near{{500, 1, 0.25}, 1, 21, true};
  EXPECT_LT(compute_pattern(near).intensity.front(), 1e-3) << "the dark centre at F = 2";
  // Nearer, the exact profile is beyond the budget: no preview of it either,
  // and the same phasors said.
  const PatternRequest refused{{500, 2, 0.3}, 2, default_points};
  PatternRequest beyond = refused;
  beyond.preview = true;
  EXPECT_FALSE(compute_pattern(beyond).computed);
  EXPECT_EQ(compute_pattern(beyond).phasors, compute_pattern(refused).phasors);
}

// One cache over a session's many diameters (a drag across the slider)
// gives each pattern what a fresh cache gives, though it drops what it
// kept on the way (a pattern must never lose the samplings it holds).
TEST(ExplorerPattern, ACacheOverManyDiametersGivesWhatAFreshOneGives) {
  SamplingCache session;
  for (int step = 0; step <= 60; ++step) {
    const PatternRequest request{{550, 0.5 + 0.05 * step, 2}, 3, 24};
    const ExplorerPattern reused = compute_pattern(request, session);
    if (step % 20 != 0) continue;
    SamplingCache fresh;
    const ExplorerPattern alone = compute_pattern(request, fresh);
    ASSERT_TRUE(alone.computed);
    EXPECT_EQ(reused.amplitude, alone.amplitude) << request.setup.diameter_mm << " mm";
  }
}

// Over a drag through the deep near field (F from 3 to 6 through a 2 mm
// hole, by the hole's steps), the cache keeps its samples within its
// bound, beyond what one pattern holds, and still gives a fresh cache's
// profile.
TEST(ExplorerPattern, ACacheInTheNearFieldKeepsItsMemoryBounded) {
  SamplingCache session;
  std::size_t most = 0;
  for (int step = 0; step <= 24; ++step) {
    const PatternRequest request{{500, 1.4 + 0.035 * step, 0.33}, 2, 3};
    ASSERT_TRUE(compute_pattern(request, session).computed);
    most = std::max(most, session.samples_kept());
  }
  const PatternRequest last{{500, 1.4 + 0.035 * 24, 0.33}, 2, 3};
  SamplingCache fresh;
  const ExplorerPattern alone = compute_pattern(last, fresh);
  EXPECT_EQ(compute_pattern(last, session).amplitude, alone.amplitude);
  const std::size_t one = fresh.samples_kept();
  EXPECT_LE(most, 2 * SamplingCache::most_samples_kept + 2 * one);
}

}  // namespace
}  // namespace model
