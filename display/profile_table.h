// The numbers behind the picture, for the profile tool and the web page's
// downloads alike: the model summed column by column as the program sums
// it, with the ideal Airy pattern of the 1 mm aperture beside it, as CSV for
// programs and as a French spreadsheet's file.
#ifndef DIFFRACTION_DISPLAY_PROFILE_TABLE_H
#define DIFFRACTION_DISPLAY_PROFILE_TABLE_H

#include <string>
#include <vector>

#include "model/explorer_setup.h"
#include "model/optical_setup.h"

namespace display {

// How the aperture is sampled: the program's own pattern by default; a
// finer step, or rings in the middle of their bands (radii (j - 1/2) step),
// to see what the sampling does to the pattern.
struct Sampling {
  double step = 0.02;         // mm between rings, and between samples on a ring
  bool ring_middles = false;  // rings at (j - 1/2) step rather than (j - 1) step
};

// The set-up of the program, sampled as `sampling` says; with `chosen`, the
// light, the aperture and the distance of that set-up instead of the
// program's (settled: model/explorer_setup.h), the observation points over
// four of its Airy radii as the program's are over four of its own.
model::OpticalSetup sampled_setup(const Sampling& sampling,
                                  const model::ExplorerSetup& chosen = {});

struct ProfileRow {
  int column = 0;
  double distance = 0;  // mm from the axis on the observation screen
  double sum_sin = 0, sum_cos = 0, amplitude = 0, intensity = 0;
  double normalised = 0;  // intensity / intensity of column 0
  double airy = 0;        // (2 J1(v) / v)^2 for the aperture (the program's: 1 mm)
};

// The 321 columns.
std::vector<ProfileRow> profile_rows(const model::OpticalSetup& setup);

// CSV for programs: a comma between fields, a decimal point, 17 significant
// digits (the model's doubles exactly), English names in the header.
std::string plain_csv(const std::vector<ProfileRow>& rows);
// CSV for a spreadsheet in French: a semicolon between fields, a decimal
// comma, 6 significant digits, French names in the header; opened as
// numbers without any import setting.
std::string spreadsheet_csv(const std::vector<ProfileRow>& rows);

}  // namespace display

#endif
