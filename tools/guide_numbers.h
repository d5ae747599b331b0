// For the tests of the guide's numbers: the guide's files, numbers written
// as French typography writes them, the model's profile at any column, and
// a table of numbers looked for in the texts.
#ifndef DIFFRACTION_TOOLS_GUIDE_NUMBERS_H
#define DIFFRACTION_TOOLS_GUIDE_NUMBERS_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "display/profile_table.h"
#include "model/airy.h"
#include "model/phasor_sum.h"
#include "tests/extremum.h"

namespace guide_numbers {

inline const std::string nbsp = "\u00a0";

inline std::string contents(const std::string& name) {
  std::ifstream in(std::filesystem::path(DIFFRACTION_SOURCE_DIR) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// `value` with `decimals` decimals, a decimal comma and thousands set apart
// by non-breaking spaces, as French typography writes it.
inline std::string french(double value, int decimals) {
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

// `value` at `digits` significant digits, as the spreadsheet's file gives it
// (digits = 6) and the texts copy it.
inline std::string significant(double value, int digits) {
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  return french(value, std::max(0, digits - 1 - magnitude));
}

// A relative gap in per cent with its sign, the minus sign U+2212: « +2,3 % ».
inline std::string signed_percent(double ratio, int decimals) {
  const double percent = 100 * (ratio - 1);
  return (percent < 0 ? "\u2212" : "+") + french(std::fabs(percent), decimals) + nbsp + "%";
}

// The profile of a sampling: its rows as the profile tool writes them, and
// the phasor sum at any column.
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
  // The first dark ring of the continuous profile.
  double dark() const {
    return test_support::extremum([this](double c) { return at(c); }, 75, 88, false);
  }
  // The whole column of the smallest amplitude between `from` and `to`.
  int grid_minimum(int from = 70, int to = 95) const {
    int best = from;
    for (int c = from; c <= to; ++c)
      if (rows[c].amplitude < rows[best].amplitude) best = c;
    return best;
  }
  // The column c before the first dark ring's zero, as a student picks it:
  // the smallest amplitude or its left neighbour, the smaller of its two.
  int before_zero() const {
    const int c = grid_minimum();
    return rows[c - 1].amplitude < rows[c + 1].amplitude ? c - 1 : c;
  }
  // The zero between c and c + 1 by the worksheet's linear interpolation
  // of the amplitude: c + a(c) / (a(c) + a(c + 1)).
  double interpolated_dark() const {
    const int c = before_zero();
    return c + rows[c].amplitude / (rows[c].amplitude + rows[c + 1].amplitude);
  }
};

inline double airy_at(double radius, double column) {
  const model::OpticalSetup setup = model::compute_optical_setup();
  return model::airy_intensity(setup, radius, column / model::centre_x * setup.half_width);
}

struct Number {
  const char* file;
  std::string text;   // as the file writes it, around the number
  const char* where;  // where it comes from
};

// `text` with its line breaks and runs of spaces as one space: Markdown
// reads them so, and a number may fall on a line's end.
inline std::string joined(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const char d = c == '\n' ? ' ' : c;
    if (d != ' ' || out.empty() || out.back() != ' ') out += d;
  }
  return out;
}

inline void expect_in_texts(const std::vector<Number>& numbers) {
  for (const Number& number : numbers) {
    SCOPED_TRACE(std::string(number.where) + " in " + number.file);
    EXPECT_NE(joined(contents(number.file)).find(joined(number.text)), std::string::npos)
        << "not in the text: " << number.text;
  }
}

}  // namespace guide_numbers

#endif
