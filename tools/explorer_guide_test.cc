// The numbers of the explorer's activity are the explorer's: each row sets
// the explorer as a student does (a wavelength's preset, a diameter, the
// distance, then « ajuster »), reads the first dark ring it shows, writes it
// as the page does (decimal comma) and looks for it in the activity and its
// answers.
#include <gtest/gtest.h>

#include <string>

#include "display/explorer_state.h"
#include "model/explorer_pattern.h"
#include "platform/words.h"
#include "tools/guide_numbers.h"

namespace {

using guide_numbers::french;

std::string contents(const std::string& name) {
  return guide_numbers::contents("docs/guide/" + name);
}

// The first dark ring the explorer shows for `setup`, in mm, at the scale
// « ajuster » gives.
double shown_ring(const model::ExplorerSetup& setup) {
  const model::ExplorerPattern pattern =
      model::compute_pattern({setup, display::fitted_scale(setup), model::default_points});
  return pattern.first_dark_mm;
}

// The centre's relative intensity as the read-out writes it, the cursor
// on the axis (display/explorer_views.cc).
std::string centre_read(const model::ExplorerSetup& setup) {
  const model::ExplorerPattern pattern =
      model::compute_pattern({setup, display::fitted_scale(setup), model::default_points});
  if (!pattern.computed) return "-";
  const double intensity = pattern.intensity.front();
  return model::setup_number(intensity, intensity < 0.01 ? 5 : 4);
}

TEST(ExplorerGuide, ItsNumbersAreTheExplorers) {
  const std::string activity = contents("explorateur.md"),
                    answers = contents("explorateur-corrige.md");
  for (const double wavelength : {633.0, 405.0}) {
    for (const double diameter : {0.2, 0.3, 0.5, 1.0, 2.0}) {
      const model::ExplorerSetup setup{wavelength, diameter, 100};
      const double ring = shown_ring(setup);
      const double theory = 1.22 * wavelength * 1e-6 * 100e3 / diameter;
      const std::string row = "| " + french(diameter, 1) + " | " + french(ring, 1) + " |";
      SCOPED_TRACE(row + " theory " + french(theory, 1));
      EXPECT_NE(answers.find(" | " + french(ring, 1) + " | "), std::string::npos)
          << "not in the answers";
      EXPECT_NEAR(ring, theory, 0.01 * theory) << "the explorer's ring strays from 1,22 λL/D";
    }
  }
  // The near field: the centre's intensity as the read-out writes it, in
  // the answers, and the set-up the activity asks for beyond the budget.
  for (const double distance : {100.0, 2.0, 1.5, 1.0, 0.8}) {
    const std::string read = centre_read({500, 2, distance});
    SCOPED_TRACE(read);
    EXPECT_NE(answers.find("| " + read + " |"), std::string::npos) << "not in the answers";
  }
  // F = 4: dark again, as the answers say; nearer, beyond the budget.
  EXPECT_EQ(centre_read({500, 2, 0.5}), "0");
  EXPECT_NE(answers.find("noir (intensité 0)"), std::string::npos);
  EXPECT_FALSE(model::compute_pattern({{500, 2, 0.3}, 2, model::default_points}).computed)
      << "the answers say that 0,3 m is beyond what the explorer computes";
  EXPECT_NE(answers.find(model::setup_number(model::phasor_budget / 1e6) + "\u00a0millions"),
            std::string::npos)
      << "the answers say the explorer's budget";
  // And quote, in guillemets, what the explorer writes then.
  const std::string too_much = platform::words.explorer.too_much.text();
  const std::string said = too_much.substr(0, too_much.find("\u00a0:"));
  EXPECT_TRUE(answers.find(said + "\u00a0\u00bb") != std::string::npos ||
              answers.find(said + "\u202f\u00bb") != std::string::npos)
      << "the answers quote the explorer's \"" << said << "\"";
  for (const char* asked :
       {"633\u00a0nm", "405\u00a0nm", "100\u00a0m", "500\u00a0nm", "0,8\u00a0m", "0,3\u00a0m"})
    EXPECT_NE(activity.find(asked), std::string::npos) << asked;
}

}  // namespace
