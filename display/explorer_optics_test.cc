// The explorer's slit and two sources: the slit's profile from its sums is
// the textbook's sinc^2 in the far field, and the two-source view's words
// say the verdict, its criterion and what bad input became.
#include "display/explorer_optics.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>

#include "platform/words_optics.h"

namespace display {
namespace {

TEST(ExplorerOptics, TheSlitsProfileIsSincSquaredInTheFarField) {
  model::PatternRequest request;  // the program's set-up, F = 0,018
  request.half_width_mm = 300;
  const model::ExplorerPattern pattern = model::compute_pattern(request);
  const std::vector<double> slit = slit_profile(pattern);
  ASSERT_EQ(slit.size(), pattern.position_mm.size());
  const double wavelength = 550e-6, width = 1, distance = 1e5;  // mm
  double worst = 0;
  for (std::size_t i = 0; i < slit.size(); ++i) {
    const double x = pattern.position_mm[i];
    const double u = std::numbers::pi * width / wavelength * x / std::hypot(x, distance);
    const double sinc = u == 0 ? 1 : std::sin(u) / u;
    worst = std::max(worst, std::fabs(slit[i] - sinc * sinc));
  }
  RecordProperty("largest_deviation_from_sinc_squared", testing::PrintToString(worst));
  EXPECT_LT(worst, 1e-4);
  // Its first zero, lambda L / D = 55 mm, before the disc's, 67,1 mm.
  const std::size_t at_55 = static_cast<std::size_t>(std::lround(55.0 / 300 * (slit.size() - 1)));
  EXPECT_LT(slit[at_55], 2e-3);
  EXPECT_GT(pattern.intensity[at_55], 0.02) << "the disc, at (2 J1(pi) / pi)^2 = 0,033";
}

TEST(ExplorerOptics, TheTwoSourceWordsSayTheVerdictAndTheNotes) {
  const platform::OpticsWords::TwoSources& said = platform::optics_words.two_sources;
  const model::SourcePattern pattern = model::program_pattern();
  struct Row {
    double separation, ratio;
    const char* verdict;
    std::size_t notes;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Row rows[] = {{1.5, 1, said.separated, 0},      {1.0, 1, said.just_separated, 0},
                      {0.9, 1, said.dip_still_seen, 0}, {0.5, 1, said.merged, 0},
                      {7, 1, said.separated, 1},        {nan, 0, said.just_separated, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.separation << " " << row.ratio);
    TwoSourceScene scene;
    scene.choice = model::bring_into_range(row.separation, row.ratio);
    const model::TwoSourceProfile profile = described_profile(pattern, scene.choice);
    EXPECT_EQ(verdict_text(scene, profile), row.verdict);
    EXPECT_EQ(notes_of(scene).size(), row.notes);
    // Said whole to a screen reader: each sentence begins with a capital,
    // never with the lower-case « écart » of the view's line.
    const std::string described = describe_two_sources(scene, profile);
    for (std::size_t stop = described.find(". "); stop != std::string::npos;
         stop = described.find(". ", stop + 1)) {
      const std::string_view next = std::string_view(described).substr(stop + 2);
      EXPECT_FALSE(std::islower(static_cast<unsigned char>(next.front())) ||
                   next.starts_with("\u00e9"))
          << described;
    }
  }
  // A target beyond the view's 3 keeps its verdict and is said to be
  // shown at 3, not refused: Mizar and Alcor through the eye.
  const TwoSourceScene mizar = scene_of(model::Instrument::eye, 0, 2.3);
  EXPECT_NEAR(mizar.target_separation, 11.8 / 1.003, 0.02);
  EXPECT_EQ(mizar.choice.separation, 3.0);
  EXPECT_TRUE(notes_of(mizar).empty());
  EXPECT_NE(separation_text(mizar).find("11,8"), std::string::npos) << separation_text(mizar);
  // The eye's pupil held to 2 to 7 mm.
  EXPECT_EQ(scene_of(model::Instrument::eye, -1, 9).diameter_mm, 7.0);
  EXPECT_EQ(scene_of(model::Instrument::eye, -1, nan).diameter_mm, 2.3);
}

// Angles as a student reads them, in the screen's Latin-1: mrad, or µrad
// when small, with a decimal comma; minutes and seconds of arc as a
// teacher writes them, never an exponent.
TEST(TwoSources, AnglesAreWrittenAsAStudentReadsThem) {
  struct Row {
    double radians;
    const char* mrad;
    const char* arc;
  };
  const double second = 1 / model::arc_seconds_per_radian;
  const Row rows[] = {
      {2.92e-4, "0,292\u00a0mrad", "1\u00a0min 0,2\u00a0s d'arc"},
      {708 * second, "3,43\u00a0mrad", "11\u00a0min 48\u00a0s d'arc"},
      {120 * second, "0,582\u00a0mrad", "2\u00a0min d'arc"},
      {119.97 * second, "0,582\u00a0mrad", "2\u00a0min d'arc"},
      {3.36e-6, "3,36\u00a0\u00b5rad", "0,693\u00a0s d'arc"},
      {2.8e-7, "0,28\u00a0\u00b5rad", "0,0578\u00a0s d'arc"},
      {0, "0\u00a0mrad", "0\u00a0s d'arc"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(radian_text(row.radians), row.mrad) << row.radians;
    EXPECT_EQ(arc_text(row.radians), row.arc) << row.radians;
  }
  // The eye at Rayleigh's separation, in the view's sentence.
  EXPECT_EQ(separation_text(TwoSourceScene{}),
            "\u00e9cart 1,00\u00a0\u00d7\u00a01,22\u00a0\u03bb/D = 0,292\u00a0mrad = "
            "1\u00a0min 0,2\u00a0s d'arc");
}

}  // namespace
}  // namespace display
