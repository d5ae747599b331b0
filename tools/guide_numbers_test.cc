// Every number the guide and the worksheet's answers state is the tools':
// each row below says where a number comes from, computes it with the
// profile tool's code, writes it as the text does, and looks for it there.
// The lesson's own pages are checked in tools/lesson_numbers_test.cc.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/french_typography.h"
#include "tools/guide_numbers.h"

namespace {

using guide_numbers::airy_at;
using guide_numbers::french;
using guide_numbers::Model;
using guide_numbers::nbsp;
using guide_numbers::Number;
using test_support::extremum;

TEST(GuideNumbers, EveryNumberIsTheTools) {
  const Model m;
  const auto& rows = m.rows;
  auto bright = [&](double from, double to) {
    return extremum([&](double c) { return m.at(c); }, from, to, true);
  };
  auto airy_bright = [](double radius, double from, double to) {
    return extremum([radius](double c) { return airy_at(radius, c); }, from, to, true);
  };
  const double ring1 = bright(100, 118), ring2 = bright(170, 188), ring3 = bright(240, 258);
  const double airy1 = airy_bright(0.5, 100, 115), airy2 = airy_bright(0.5, 168, 184),
               airy3 = airy_bright(0.5, 235, 250);
  double worst49 = 0, worst50 = 0;
  for (const auto& r : rows) {
    worst49 = std::max(worst49, std::fabs(r.normalised - airy_at(0.49, r.column)));
    worst50 = std::max(worst50, std::fabs(r.normalised - airy_at(0.5, r.column)));
  }
  const double airy_zero_49 = extremum([](double c) { return airy_at(0.49, c); }, 75, 88, false);
  const double px_amp109 = rows[109].amplitude * 0.25, px_amp0 = rows[0].amplitude * 0.25;
  const double px_int109 = rows[109].intensity * static_cast<double>(0.00052f);
  const double px_int0 = rows[0].intensity * static_cast<double>(0.00052f);
  const std::vector<Number> numbers = {
      {"docs/guide/README.md", "colonne **81,7**" + std::string(),
       "the continuous profile's first minimum"},
      {"docs/guide/README.md",
       "colonne **" + std::to_string(m.grid_minimum()) + "** (" +
           french(rows[m.grid_minimum()].distance, 2) + nbsp + "mm)",
       "the grid's smallest amplitude"},
      {"docs/guide/README.md", "| " + french(worst49, 5) + " |", "largest gap to Airy, 0.49 mm"},
      {"docs/guide/README.md", "| " + french(worst50, 4) + " |", "largest gap to Airy, 0.5 mm"},
      {"docs/guide/README.md", "(" + french(airy_zero_49, 1) + " pour un rayon",
       "Airy's zero, 0.49 mm"},
      {"docs/guide/README.md", "colonne " + french(ring1, 1) + "\u202f; " + french(m.at(ring1), 5),
       "first bright ring"},
      {"docs/guide/README.md", "colonne " + french(ring2, 1) + "\u202f; " + french(m.at(ring2), 6),
       "second bright ring"},
      {"docs/guide/README.md", "colonne " + french(ring3, 1) + "\u202f; " + french(m.at(ring3), 6),
       "third bright ring"},
      {"docs/guide/README.md",
       "colonne " + french(airy1, 1) + "\u202f; " + french(airy_at(0.5, airy1), 5),
       "Airy's first bright ring"},
      {"docs/guide/README.md",
       "colonne " + french(airy2, 1) + "\u202f; " + french(airy_at(0.5, airy2), 6),
       "Airy's second bright ring"},
      {"docs/guide/README.md",
       "colonne " + french(airy3, 1) + "\u202f; " + french(airy_at(0.5, airy3), 6),
       "Airy's third bright ring"},
      {"docs/guide/README.md",
       french(100 * (m.at(ring2) / airy_at(0.5, airy2) - 1), 1) + nbsp + "%",
       "the second ring's excess"},
      {"docs/guide/README.md",
       french(std::round(px_amp109), 0) + "/" + french(std::round(px_amp0), 0),
       "the first bright ring's height on the picture, amplitude"},
      {"docs/guide/README.md",
       french(std::round(px_int109), 0) + "/" + french(std::round(px_int0), 0),
       "the same, intensity"},
      {"docs/guide/README.md", "flèche de\n" + french(rows[109].amplitude, 1),
       "the chain at column 109"},
      {"docs/guide/corrige.md", "amplitude " + french(rows[82].amplitude, 2), "the grid's minimum"},
      {"docs/guide/corrige.md", "x = " + french(rows[82].distance, 2) + nbsp + "mm",
       "its distance"},
      {"docs/guide/corrige.md", "**" + french(100 * rows[109].normalised, 1) + nbsp + "%**",
       "the first bright ring's intensity"},
      {"docs/guide/son.md",
       "colonne 82 à droite, " + french(rows[82].distance, 1) + nbsp + "mm" + nbsp + ": " +
           french(100 * rows[82].amplitude / rows[0].amplitude, 1) + nbsp + "%",
       "the first dark ring's step"},
      {"docs/guide/son.md", french(rows[80].distance, 1) + nbsp + "mm (colonne 80)",
       "the Airy radius"},
      {"docs/guide/son.md", french(rows[149].distance, 1) + nbsp + "mm, colonne 149",
       "the second dark ring"},
      {"docs/guide/son.md", french(100 * rows[109].amplitude / rows[0].amplitude, 0) + nbsp + "%",
       "the first bright ring's amplitude"},
      {"docs/guide/son.md",
       french(100 * (0.5 / std::sqrt(2 * 943 * 0.02 * 0.02 / std::acos(-1.0)) - 1), 1) + nbsp + "%",
       "the sampling's shift: the radius of 943 squares of 0.02 mm"},
  };
  // The dark rings the sound's page names are the grid's minima.
  for (const int column : {82, 149, 217, 284})
    EXPECT_TRUE(rows[column].amplitude < rows[column - 1].amplitude &&
                rows[column].amplitude < rows[column + 1].amplitude)
        << column;
  guide_numbers::expect_in_texts(numbers);
}

// Activity 3's tables: for each spacing of the circles, the points, the
// column foretold for the represented radius, the worksheet's interpolation
// and the continuous profile's minimum.
TEST(GuideNumbers, TheSamplingsTables) {
  struct Row {
    double step;
    bool middles;
  };
  std::vector<Number> numbers;
  for (const Row row : {Row{0.02, false}, Row{0.01, false}, Row{0.005, false}, Row{0.02, true},
                        Row{0.01, true}, Row{0.005, true}}) {
    const Model model({row.step, row.middles});
    const double radius = row.middles ? 0.5 : 0.5 - row.step / 2;
    const double foretold = 80 * 0.5 / radius;
    const std::string step = row.step == 0.005 ? french(row.step, 3) : french(row.step, 2);
    numbers.push_back(
        {"docs/guide/README.md",
         "| " + step + nbsp + "mm | " +
             french(static_cast<double>(model.setup.samples.sample_x.size()), 0) + " | colonne " +
             french(foretold, row.middles ? 0 : 1) + " | colonne " +
             french(model.interpolated_dark(), 1) + " | colonne " +
             french(model.dark(), row.middles ? 2 : 1) + " |",
         row.middles ? "a row with the circles in the middle" : "a row of the spacings"});
  }
  guide_numbers::expect_in_texts(numbers);
}

const char* const guide_texts[] = {"docs/guide/README.md",
                                   "docs/guide/fiche.md",
                                   "docs/guide/corrige.md",
                                   "docs/guide/seance.md",
                                   "docs/guide/experience.md",
                                   "docs/guide/son.md",
                                   "docs/guide/pourquoi-1-22.md",
                                   "docs/guide/rayleigh.md",
                                   "docs/guide/rayleigh-corrige.md",
                                   "docs/guide/explorateur.md",
                                   "docs/guide/explorateur-corrige.md"};

// French typography in the guide's texts (tests/french_typography.h),
// outside code; the typographic apostrophe in the text (the straight one
// stays in commands); a number and its unit on one line, which Markdown
// would otherwise join with a breakable space.
TEST(GuideNumbers, FrenchTypography) {
  for (const char* file : guide_texts) {
    SCOPED_TRACE(file);
    const std::string text = guide_numbers::contents(file);
    bool code = false;
    std::string previous;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string line = text.substr(start, end - start);
      if (line.rfind("```", 0) == 0) code = !code;
      if (code) continue;
      // Code spans are commands, not French.
      for (std::size_t a; (a = line.find('`')) != std::string::npos;) {
        const std::size_t b = line.find('`', a + 1);
        line.erase(a, b == std::string::npos ? std::string::npos : b - a + 1);
      }
      for (const std::string& fault : test_support::french_typography_faults(line))
        ADD_FAILURE() << fault << " in: " << line;
      if (line.find('\'') != std::string::npos)
        ADD_FAILURE() << "a straight apostrophe in: " << line;
      const std::size_t first = line.find_first_not_of(' ');
      const std::string begins = first == std::string::npos ? "" : line.substr(first) + " ";
      if (!previous.empty() && std::isdigit(static_cast<unsigned char>(previous.back())))
        for (const char* unit :
             {"mm ", "nm ", "µm ", "% ", "rad ", "mrad ", "min ", "m ", "km ", "s ", "h ", "Hz "})
          if (begins.rfind(unit, 0) == 0)
            ADD_FAILURE() << "a number and its unit on two lines: " << previous;
      previous = line;
    }
  }
}

// The sources link to each other's Markdown, which is there: read as they
// are, their links work; the guide's pages link to the pages written from
// them (tools/make_guide.sh).
TEST(GuideNumbers, TheSourcesLinksLeadToSources) {
  for (const char* file : guide_texts) {
    SCOPED_TRACE(file);
    const std::string text = guide_numbers::contents(file);
    for (std::size_t at = text.find("]("); at != std::string::npos; at = text.find("](", at + 1)) {
      const std::string target = text.substr(at + 2, text.find(')', at) - at - 2);
      EXPECT_FALSE(target.ends_with(".html")) << target;
      if (target.ends_with(".md")) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(DIFFRACTION_SOURCE_DIR) /
                                            "docs/guide" / target))
            << target;
      }
    }
  }
}

}  // namespace
