// The numbers of the lesson: the worksheet's answers, the guide's chain and
// interpolation, the lesson plan and the real experiment. Each row says
// where a number comes from, computes it with the tools' code (the profile,
// the chain of phasors, the optical set-up) or from the set-up's constants,
// writes it as the text does, and looks for it there.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "display/chain_geometry.h"
#include "tools/guide_numbers.h"

namespace {

using guide_numbers::french;
using guide_numbers::Model;
using guide_numbers::nbsp;
using guide_numbers::significant;

const std::string times_ten = nbsp + "\u00d7" + nbsp + "10";
const std::string narrow = "\u202f";

// 10 to a power as the texts write it: « 10⁻⁴ ».
std::string power_of_ten(int exponent) {
  static const char* const digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string out = "10";
  if (exponent < 0) out += "⁻";
  for (const char c : std::to_string(std::abs(exponent))) out += digits[c - '0'];
  return out;
}

// `value` in scientific notation with `decimals` decimals: « 6,71 × 10⁻⁴ ».
std::string scientific(double value, int decimals) {
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  return french(value / std::pow(10.0, exponent), decimals) + nbsp + "\u00d7" + nbsp +
         power_of_ten(exponent);
}

double turns(const Model& m, int column) {
  return display::chain_of(m.setup, column, m.setup.ring_count, display::ChainOrder::by_phase)
      .turns;
}

// The whole columns where the normalised intensity is larger than at both
// neighbours: the bright rings as a student reads them in the data.
std::vector<int> grid_maxima(const Model& m) {
  std::vector<int> found;
  for (std::size_t c = 1; c + 1 < m.rows.size(); ++c)
    if (m.rows[c].normalised > m.rows[c - 1].normalised &&
        m.rows[c].normalised > m.rows[c + 1].normalised)
      found.push_back(static_cast<int>(c));
  return found;
}

TEST(LessonNumbers, TheAnswersAndTheGuide) {
  const Model m;
  const auto& rows = m.rows;
  const model::OpticalSetup& setup = m.setup;
  const double per_diameter = setup.wavelength / setup.aperture_diameter;
  const double given = 1.22 * per_diameter, exact = model::airy_factor * per_diameter;
  const double column_mm = rows[1].distance;
  const int dark = m.grid_minimum(), c = m.before_zero();
  const double continuous = m.dark(), gap = rows[dark].distance / (given * setup.screen_distance);
  const int second = m.grid_minimum(140, 160);
  const double second_continuous =
      test_support::extremum([&m](double x) { return m.at(x); }, 140, 158, false);
  auto squared = [&](int column) {
    const double shown = std::round(rows[column].amplitude * 1000) / 1000;
    return french(shown, 3) + "² = " + french(shown * shown, 1) + ", et le fichier donne " +
           significant(rows[column].intensity, 6);
  };
  std::vector<guide_numbers::Number> numbers = {
      {"docs/guide/corrige.md",
       "θ = **" + scientific(std::atan(rows[dark].distance / setup.screen_distance), 3) + nbsp +
           "rad**",
       "the grid minimum's angle"},
      {"docs/guide/corrige.md", "1 = **" + scientific(given, 2) + nbsp + "rad**" + narrow + ";",
       "1,22 λ / d"},
      {"docs/guide/corrige.md", "**" + french(given * setup.screen_distance, 1) + nbsp + "mm**",
       "the Airy radius, with 1,22"},
      {"docs/guide/corrige.md",
       "θ = " + scientific(exact, 3) + nbsp + "rad et le rayon vaut " +
           french(exact * setup.screen_distance, 2) + nbsp + "mm, la colonne " +
           french(exact * setup.screen_distance / column_mm, 0),
       "the Airy radius, with the exact factor"},
      {"docs/guide/corrige.md",
       french(rows[dark].distance, 2) + " / " + french(given * setup.screen_distance, 1) + " = " +
           french(gap, 3) + nbsp + ": le modèle place",
       "the model's ratio"},
      {"docs/guide/corrige.md", "anneau **" + french(100 * (gap - 1), 1) + nbsp + "%** plus loin",
       "the model's gap"},
      {"docs/guide/corrige.md",
       french(column_mm, 4) + " / " + french(rows[80].distance, 2) + " = **" +
           french(100 * column_mm / rows[80].distance, 2) + nbsp + "%**",
       "one column in the Airy radius"},
      {"docs/guide/corrige.md",
       "colonne " + french(continuous, 1) + " (" + french(100 * (continuous / 80 - 1), 1) + nbsp +
           "% plus loin",
       "the continuous minimum"},
      {"docs/guide/corrige.md",
       "colonne " + std::to_string(dark) + narrow + "; ces " + french(dark - continuous, 1) +
           " colonne ajoutent " + french(100 * (dark - continuous) / 80, 1) + nbsp + "%",
       "what the grid adds"},
      {"docs/guide/corrige.md", squared(0), "the centre, squared"},
      {"docs/guide/corrige.md", squared(109), "column 109, squared"},
      {"docs/guide/corrige.md",
       french(rows[109].amplitude, 1) + " / " + french(rows[0].amplitude, 1) + " = **" +
           french(100 * rows[109].amplitude / rows[0].amplitude, 0) + nbsp + "%**",
       "the first bright ring's amplitude"},
      {"docs/guide/README.md",
       std::to_string(c) + ", " + std::to_string(c) + " + " + french(rows[c].amplitude, 3) +
           " / (" + french(rows[c].amplitude, 3) + " + " + french(rows[c + 1].amplitude, 3) +
           ") = " + french(m.interpolated_dark(), 1),
       "the interpolation's example"},
      {"docs/guide/README.md", "sur " + french(turns(m, dark), 1) + " tour, et non",
       "the chain's turns at the first dark ring"},
      {"docs/guide/README.md",
       "(colonne " + std::to_string(second) + ", " + french(rows[second].distance, 2) + nbsp +
           "mm" + narrow + "; le minimum du profil continu est à la colonne " +
           french(second_continuous, 1) + ")",
       "the second dark ring"},
      {"docs/guide/README.md",
       "sur " + french(turns(m, second), 1) + " tours et la chaîne se referme de nouveau " +
           "(amplitude " + french(rows[second].amplitude, 1) + ")",
       "the chain at the second dark ring"},
      {"docs/guide/fiche.md", french(column_mm, 4) + nbsp + "mm sur", "one column"},
  };
  // The bright rings: the worksheet's table, the answers' table, the four
  // that the logarithmic scale shows.
  const std::vector<int> maxima = grid_maxima(m);
  ASSERT_EQ(maxima.size(), 4u);
  const double airy_rings[] = {
      test_support::extremum([](double x) { return guide_numbers::airy_at(0.5, x); }, 100, 115,
                             true),
      test_support::extremum([](double x) { return guide_numbers::airy_at(0.5, x); }, 168, 184,
                             true),
      test_support::extremum([](double x) { return guide_numbers::airy_at(0.5, x); }, 235, 250,
                             true)};
  std::string columns, heights;
  for (std::size_t i = 0; i < maxima.size(); ++i) {
    const double value = rows[maxima[i]].normalised;
    const std::string separator = i == 0 ? "" : i + 1 == maxima.size() ? " et " : ", ";
    columns += separator + std::to_string(maxima[i]);
    heights += separator + significant(100 * value, 2) + nbsp + "%";
    if (i >= 3) continue;
    const double airy = guide_numbers::airy_at(0.5, airy_rings[i]);
    const std::string written_airy = i == 0 ? french(airy, 5) : french(airy, 6);
    numbers.push_back({"docs/guide/fiche.md", "| | | " + written_airy + " | |", "Airy's ring"});
    numbers.push_back({"docs/guide/corrige.md",
                       "| " + std::to_string(maxima[i]) + " | " + significant(value, 6) + " | " +
                           written_airy + " | " + guide_numbers::signed_percent(value / airy, 1) +
                           " |",
                       "a bright ring and its gap"});
  }
  numbers.push_back({"docs/guide/corrige.md", "**quatre anneaux brillants**", "the rings seen"});
  numbers.push_back(
      {"docs/guide/corrige.md", "colonnes " + columns + ", à " + heights, "the four bright rings"});
  guide_numbers::expect_in_texts(numbers);
}

TEST(LessonNumbers, ThePlanAndTheExperiment) {
  const Model m;
  const auto& rows = m.rows;
  const model::OpticalSetup& setup = m.setup;
  const double given = 1.22 * setup.wavelength / setup.aperture_diameter;
  const int dark = m.grid_minimum(), c = m.before_zero();
  const double angle = std::atan(rows[dark].distance / setup.screen_distance);
  // θ against tan θ at the first dark ring: the order of their gap.
  const int small_angle =
      static_cast<int>(std::floor(std::log10((std::tan(angle) - angle) / angle)));
  // A red class-2 laser, 650 nm, through a 100 µm hole.
  const double red = 650e-6, hole = 0.1, lab_angle = model::airy_factor * red / hole;
  auto fresnel = [](double radius, double wavelength, double distance) {
    return radius * radius / (wavelength * distance);
  };
  std::string radii;
  for (const double metres : {1.0, 1.5, 2.0})
    radii += (radii.empty() ? "R = "
              : metres < 2  ? ", "
                            : " et ") +
             french(lab_angle * metres * 1000, 1) + nbsp + "mm à " +
             french(metres, metres == 1.5 ? 1 : 0) + nbsp + "m";
  std::string hints;
  for (const int ring : grid_maxima(m))
    if (ring < 300)
      hints += (hints.empty() ? ""
                : ring > 200  ? " et "
                              : ", ") +
               std::to_string(static_cast<int>(std::lround(ring / 10.0) * 10));
  const std::vector<guide_numbers::Number> numbers = {
      {"docs/guide/seance.md",
       "lit " + french(std::floor(rows[0].amplitude), 0) + " au lieu de " +
           french(rows[0].amplitude, 3),
       "the number a comma splits"},
      {"docs/guide/seance.md",
       "la colonne " + std::to_string(dark) + " et x = " + french(rows[dark].distance, 2) + nbsp +
           "mm",
       "the first dark ring"},
      {"docs/guide/seance.md",
       "θ = " + scientific(given, 2) + nbsp + "rad et le rayon d’Airy, " +
           french(given * setup.screen_distance, 1) + nbsp + "mm, puis l’écart, " +
           french(100 * (rows[dark].distance / (given * setup.screen_distance) - 1), 1) + nbsp +
           "%",
       "the theory's answers"},
      {"docs/guide/seance.md",
       "à " + french(angle, 4) + nbsp + "rad, l’écart est de l’ordre de " +
           power_of_ten(small_angle),
       "small angles"},
      {"docs/guide/seance.md",
       "colonne " + std::to_string(dark) + " sur " + french(turns(m, dark), 1) + " tour",
       "the chain at the first dark ring"},
      {"docs/guide/seance.md",
       "c = " + std::to_string(c) + ", on trouve la colonne " + french(m.interpolated_dark(), 1) +
           ", c’est-à-dire " + french(m.interpolated_dark() * rows[1].distance, 1) + nbsp + "mm",
       "the interpolation"},
      {"docs/guide/seance.md", "vers les colonnes " + hints, "where the bright rings are"},
      {"docs/guide/seance.md",
       "1,22 × 550" + times_ten + "⁻⁹ / 0,1 = " + scientific(1.22 * 550e-9 / 0.1, 1) + nbsp + "rad",
       "Rayleigh's angle of a 100 mm lens"},
      {"docs/guide/experience.md",
       "vaut " +
           french(fresnel(setup.aperture_diameter / 2, setup.wavelength, setup.screen_distance), 4),
       "the simulation's Fresnel number"},
      {"docs/guide/experience.md",
       "Fresnel de " + french(fresnel(setup.aperture_diameter / 2, setup.wavelength, 2000), 2),
       "1 mm at 2 m"},
      {"docs/guide/experience.md", "Fresnel de " + french(fresnel(hole / 2, red, 2000), 4),
       "100 µm at 2 m"},
      {"docs/guide/experience.md",
       "θ = 1,22 λ / d = " + scientific(lab_angle, 2) + nbsp + "rad, soit " + radii +
           " (un diamètre de " + french(2 * lab_angle * 2000, 1) + nbsp + "mm)",
       "the laboratory's ring"},
      {"docs/guide/experience.md",
       "θ = " + scientific(angle, 3) + nbsp + "rad pour λ / d = " +
           scientific(setup.wavelength / setup.aperture_diameter, 1) + narrow +
           "; le laboratoire, pour λ / d = " + scientific(red / hole, 1) + ", un angle environ " +
           french(std::round(red / hole / (setup.wavelength / setup.aperture_diameter)), 0) +
           " fois plus grand",
       "the laboratory against the simulation"},
  };
  guide_numbers::expect_in_texts(numbers);
}

// The lesson plan's timetables: the hour from minute 0 to 60, the two hours
// from the minute the text leaves the first (50) to 120, each part starting
// where the one before ends (« 0 – 5 », unbreakable).
TEST(LessonNumbers, ThePlansMinutesFollowEachOther) {
  const std::string plan = guide_numbers::contents("docs/guide/seance.md");
  const std::size_t two_hours = plan.find("## Deux heures");
  ASSERT_NE(two_hours, std::string::npos);
  struct Table {
    std::string text;
    int first, last;
  };
  for (const Table& table :
       {Table{plan.substr(0, two_hours), 0, 60}, Table{plan.substr(two_hours), 50, 120}}) {
    const std::regex row("\\| (\\d+)\u00a0–\u00a0(\\d+) \\|");
    int at = table.first;
    bool any = false;
    for (std::sregex_iterator it(table.text.begin(), table.text.end(), row), end; it != end; ++it) {
      EXPECT_EQ(std::stoi((*it)[1]), at) << (*it)[0];
      at = std::stoi((*it)[2]);
      any = true;
    }
    EXPECT_TRUE(any);
    EXPECT_EQ(at, table.last);
  }
}

}  // namespace
