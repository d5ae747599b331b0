// Every number the guide and the worksheet's answers state is the tools':
// each row below says where a number comes from, computes it with the
// profile tool's code, writes it as the text does, and looks for it there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "display/profile_table.h"
#include "model/airy.h"
#include "model/phasor_sum.h"
#include "tests/extremum.h"
#include "tests/french_typography.h"

namespace {

const std::string nbsp = "\u00a0";

std::string contents(const std::string& name) {
  std::ifstream in(std::filesystem::path(DIFFRACTION_SOURCE_DIR) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// `value` with `decimals` decimals, a decimal comma and thousands set apart
// by non-breaking spaces, as French typography writes it.
std::string french(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string digits = text, out;
  const std::size_t point = digits.find('.');
  const std::string whole = digits.substr(0, point);
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0 && whole[i - 1] != '-') out += nbsp;
    out += whole[i];
  }
  if (point != std::string::npos) out.append(",").append(digits, point + 1);
  return out;
}

using test_support::extremum;

struct Model {
  model::OpticalSetup setup;
  std::vector<display::ProfileRow> rows;
  double centre;
  explicit Model(display::Sampling sampling = {})
      : setup(display::sampled_setup(sampling)),
        rows(display::profile_rows(setup)),
        centre(model::complete_sum(setup, 0.0).intensity) {}
  // The normalised intensity at a column that need not be whole.
  double at(double column) const {
    const double distance = column / model::centre_x * model::compute_optical_setup().half_width;
    return model::complete_sum(setup, distance).intensity / centre;
  }
  double dark() const {
    return extremum([this](double c) { return at(c); }, 75, 88, false);
  }
  int grid_minimum() const {
    int best = 70;
    for (int c = 70; c <= 95; ++c)
      if (rows[c].amplitude < rows[best].amplitude) best = c;
    return best;
  }
};

double airy_at(double radius, double column) {
  const model::OpticalSetup setup = model::compute_optical_setup();
  return model::airy_intensity(setup, radius, column / model::centre_x * setup.half_width);
}

struct Number {
  const char* file;
  std::string text;   // as the file writes it, around the number
  const char* where;  // where it comes from
};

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
  const Model fine({0.01, false}), finer({0.005, false}), middles({0.02, true}),
      fine_middles({0.01, true}), finer_middles({0.005, true});
  auto samples = [](const Model& model) {
    return french(static_cast<double>(model.setup.samples.sample_x.size()), 0);
  };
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
      {"docs/guide/README.md", "| " + samples(fine) + " | colonne " + french(fine.dark(), 1),
       "--pas 0,01"},
      {"docs/guide/README.md", "| " + samples(finer) + " | colonne " + french(finer.dark(), 1),
       "--pas 0,005"},
      {"docs/guide/README.md", samples(middles) + "\u202f; colonne " + french(middles.dark(), 2),
       "--milieu"},
      {"docs/guide/README.md",
       samples(fine_middles) + "\u202f; colonne " + french(fine_middles.dark(), 2),
       "--pas 0,01 --milieu"},
      {"docs/guide/README.md",
       samples(finer_middles) + "\u202f; colonne " + french(finer_middles.dark(), 2),
       "--pas 0,005 --milieu"},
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
      {"docs/guide/corrige.md", french(std::atan(rows[82].distance / 100000.0), 7) + nbsp + "rad",
       "its angle"},
      {"docs/guide/corrige.md",
       french(100 * (rows[82].distance / rows[80].distance - 1), 1) + nbsp + "%",
       "the gap to the Airy radius"},
      {"docs/guide/corrige.md", "109\u202f; " + french(rows[109].normalised, 5), "column 109"},
      {"docs/guide/corrige.md", "179\u202f; " + french(rows[179].normalised, 6), "column 179"},
      {"docs/guide/corrige.md", "248\u202f; " + french(rows[248].normalised, 6), "column 248"},
      {"docs/guide/corrige.md",
       french(rows[0].amplitude, 3) + "² = " + french(rows[0].intensity, 0), "the centre, squared"},
      {"docs/guide/corrige.md",
       french(rows[109].amplitude, 3) + "² = " + french(rows[109].intensity, 0),
       "column 109, squared"},
      {"docs/guide/corrige.md", "**" + french(100 * rows[109].normalised, 1) + nbsp + "%**",
       "the first bright ring's intensity"},
  };
  for (const Number& number : numbers) {
    SCOPED_TRACE(std::string(number.where) + " in " + number.file);
    EXPECT_NE(contents(number.file).find(number.text), std::string::npos)
        << "not in the text: " << number.text;
  }
}

// French typography in the guide's texts (tests/french_typography.h),
// outside code.
TEST(GuideNumbers, FrenchTypography) {
  for (const char* file :
       {"docs/guide/README.md", "docs/guide/fiche.md", "docs/guide/corrige.md"}) {
    SCOPED_TRACE(file);
    const std::string text = contents(file);
    bool code = false;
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
    }
  }
}

}  // namespace
