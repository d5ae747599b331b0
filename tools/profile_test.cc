// diffraction-profil writes the model's 321 columns as CSV: the rows hold
// the model's doubles and the ideal Airy pattern beside them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "display/profile_table.h"
#include "model/airy.h"
#include "model/optical_setup.h"
#include "model/phasor_sum.h"
#include "tools/profile_plot.h"

namespace {

// The lines of what `command` writes, each cut at its commas.
std::vector<std::vector<std::string>> run_profile(
    const std::string& command = DIFFRACTION_PROFILE) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::vector<std::vector<std::string>> rows;
  if (!pipe) return rows;
  char line[1024];
  while (std::fgets(line, sizeof line, pipe.get())) {
    std::vector<std::string> fields;
    std::stringstream text(std::string(line).substr(0, std::string(line).find('\n')));
    for (std::string field; std::getline(text, field, ',');) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

TEST(Profile, HeaderAnd321RowsOfTheModelsDoubles) {
  const auto rows = run_profile();
  ASSERT_EQ(rows.size(), 322u);
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{"column", "distance_mm", "sum_sin", "sum_cos", "amplitude",
                                      "intensity", "intensity_normalised", "airy_1mm"}));
  const model::OpticalSetup setup = model::compute_optical_setup();
  for (std::size_t column = 0; column <= 320; ++column) {
    SCOPED_TRACE(column);
    const auto& row = rows[column + 1];
    ASSERT_EQ(row.size(), 8u);
    EXPECT_EQ(std::stoi(row[0]), static_cast<int>(column));
    // 17 significant digits give the doubles back exactly.
    const model::PhasorSum sum =
        model::complete_sum(setup, model::column_offset(setup, static_cast<std::int16_t>(column)));
    EXPECT_EQ(std::strtod(row[1].c_str(), nullptr),
              model::column_offset(setup, static_cast<std::int16_t>(column)));
    EXPECT_EQ(std::strtod(row[2].c_str(), nullptr), sum.sum_sin);
    EXPECT_EQ(std::strtod(row[3].c_str(), nullptr), sum.sum_cos);
    EXPECT_EQ(std::strtod(row[4].c_str(), nullptr), sum.amplitude);
    EXPECT_EQ(std::strtod(row[5].c_str(), nullptr), sum.intensity);
  }
  // Known values: the axis, and the Airy radius (column 80, 67.08 mm).
  struct Known {
    std::size_t column;
    double distance, sum_sin, sum_cos, amplitude, intensity, normalised, airy;
  };
  const Known known[] = {
      {0, 0.0, 6.4548, 942.9705, 942.9926, 889235.11, 1.0, 1.0},
      {80, 67.08186006222252, -9.9943, 13.0779, 16.4596, 270.92, 270.92 / 889235.11, 0.0},
  };
  for (const Known& k : known) {
    SCOPED_TRACE(k.column);
    const auto& row = rows[k.column + 1];
    EXPECT_EQ(std::strtod(row[1].c_str(), nullptr), k.distance);
    EXPECT_NEAR(std::strtod(row[2].c_str(), nullptr), k.sum_sin, 1e-4);
    EXPECT_NEAR(std::strtod(row[3].c_str(), nullptr), k.sum_cos, 1e-4);
    EXPECT_NEAR(std::strtod(row[4].c_str(), nullptr), k.amplitude, 1e-4);
    EXPECT_NEAR(std::strtod(row[5].c_str(), nullptr), k.intensity, 1e-2);
    EXPECT_NEAR(std::strtod(row[6].c_str(), nullptr), k.normalised, 1e-7);
    // The first zero of J1 is at v = 3.8317: the Airy radius is dark.
    EXPECT_NEAR(std::strtod(row[7].c_str(), nullptr), k.airy, 1e-8);
  }
}

// Another set-up: values out of range brought to their bounds with a
// sentence, the model summed as the program sums it for that set-up, the
// columns over four of its Airy radii (its Airy pattern dark at column 80).
TEST(Profile, TheUsersSetUpBroughtIntoRange) {
  const std::string options = " --longueur-onde 900 --diametre 0,5 --distance 10";
  const auto rows = run_profile(DIFFRACTION_PROFILE + options);
  ASSERT_EQ(rows.size(), 322u);
  const model::OpticalSetup setup = display::sampled_setup({}, {780, 0.5, 10});
  // The program's step: 0.25 mm / 0.02 mm rounds, to even, to 12 rings.
  EXPECT_EQ(setup.sample_step, 0.02);
  EXPECT_EQ(setup.ring_count, 12);
  for (const std::size_t column : {0u, 80u, 200u, 320u}) {
    SCOPED_TRACE(column);
    const auto& row = rows[column + 1];
    const double offset = model::column_offset(setup, static_cast<std::int16_t>(column));
    EXPECT_EQ(std::strtod(row[1].c_str(), nullptr), offset);
    EXPECT_EQ(std::strtod(row[4].c_str(), nullptr), model::complete_sum(setup, offset).amplitude);
  }
  EXPECT_NEAR(std::strtod(rows[81][1].c_str(), nullptr), 1.21967 * 780e-6 * 10e3 / 0.5, 1e-3);
  EXPECT_NEAR(std::strtod(rows[81][7].c_str(), nullptr), 0, 1e-12);
  const auto said = run_profile(DIFFRACTION_PROFILE + options + " 2>&1 >/dev/null");
  ASSERT_EQ(said.size(), 1u);
  ASSERT_FALSE(said[0].empty());
  EXPECT_EQ(said[0][0],
            "diffraction-profil\u00a0: Longueur d'onde\u00a0: 900\u00a0nm est hors de "
            "l'intervalle de 380\u00a0nm \u00e0 780\u00a0nm\u00a0; valeur retenue\u00a0: "
            "780\u00a0nm.");
}

// The spreadsheet's file: semicolons, decimal commas, French names, and the
// plain file's values at 6 significant digits.
TEST(Profile, TheSpreadsheetsFileIsThePlainOneInFrench) {
  const auto rows = display::profile_rows(display::sampled_setup({}));
  std::stringstream french(display::spreadsheet_csv(rows)), plain(display::plain_csv(rows));
  std::string french_line, plain_line;
  std::getline(french, french_line);
  std::getline(plain, plain_line);
  EXPECT_EQ(french_line,
            "colonne;distance_mm;somme_sin;somme_cos;amplitude;intensit\u00e9;"
            "intensit\u00e9_relative;airy_1mm");
  int count = 0;
  while (std::getline(french, french_line) && std::getline(plain, plain_line)) {
    SCOPED_TRACE(french_line);
    ++count;
    EXPECT_EQ(french_line.find('.'), std::string::npos);
    std::stringstream f(french_line), p(plain_line);
    std::string a, b;
    int fields = 0;
    while (std::getline(f, a, ';') && std::getline(p, b, ',')) {
      ++fields;
      for (char& c : a)
        if (c == ',') c = '.';
      char six[64];
      std::snprintf(six, sizeof six, "%.6g", std::strtod(b.c_str(), nullptr));
      EXPECT_EQ(a, std::string(six));
    }
    EXPECT_EQ(fields, 8);
  }
  EXPECT_EQ(count, 321);
}

// The figure's solid curve and its legend are the disc the points stand
// for, however the aperture is sampled: half a step beyond the last ring.
TEST(Profile, TheLegendGivesTheDiscThePointsStandFor) {
  struct Row {
    display::Sampling sampling;
    const char* radius;  // as the legend writes it
    std::size_t points;
  };
  const Row rows[] = {
      {{}, "0,49", 943},              // 25 rings, the last at 0,48 mm
      {{0.02, true}, "0,50", 0},      // the last at 0,49 mm
      {{0.1, false}, "0,45", 32},     // 5 rings, the last at 0,4 mm
      {{0.005, false}, "0,4975", 0},  // 100 rings, the last at 0,495 mm
      {{0.01, true}, "0,50", 0},      // 50 rings, the last at 0,495 mm
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.radius);
    const model::OpticalSetup setup = display::sampled_setup(row.sampling);
    const double radius = tools::represented_radius(row.sampling, setup);
    EXPECT_EQ(tools::legend_radius(radius), row.radius);
    if (row.points != 0) {
      EXPECT_EQ(setup.samples.sample_x.size(), row.points);
    }
  }
  // The program's disc is 0.49 mm exactly, as its figure has always drawn.
  EXPECT_EQ(tools::represented_radius({}, display::sampled_setup({})), 0.49);
}

TEST(Airy, AgainstKnownValuesOfJ1) {
  // (2 J1(v)/v)^2 at v chosen through the distance; J1 from tables:
  // J1(1) = 0.4400505857, J1(2) = 0.5767248078, J1(5.1356) = -0.3396687428
  // (its first maximum after the zero, the first bright ring).
  const model::OpticalSetup setup = model::compute_optical_setup();
  const double k_a = 2.0 * setup.pi / setup.wavelength * 0.5;
  auto distance_for = [&](double v) {
    const double sine = v / k_a;
    return sine * setup.screen_distance / std::sqrt(1.0 - sine * sine);
  };
  struct Row {
    double v, j1;
  };
  for (const Row& row :
       {Row{1.0, 0.4400505857}, Row{2.0, 0.5767248078}, Row{5.1356223, -0.3396687428}}) {
    SCOPED_TRACE(row.v);
    const double expected = std::pow(2.0 * row.j1 / row.v, 2.0);
    EXPECT_NEAR(model::airy_intensity(setup, 0.5, distance_for(row.v)), expected, 1e-9);
  }
  // The first bright ring's height: 0.0175 of the centre.
  EXPECT_NEAR(model::airy_intensity(setup, 0.5, distance_for(5.1356223)), 0.01750, 5e-5);
}

}  // namespace
