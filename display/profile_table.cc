#include "display/profile_table.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "model/airy.h"
#include "model/arithmetic.h"
#include "model/phasor_sum.h"
#include "platform/words.h"

namespace display {

namespace {

// `value` with `digits` significant digits; the decimal comma where
// `comma`. No locale is read: the same bytes on every machine.
std::string number(double value, int digits, bool comma) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  std::string out = text;
  if (comma)
    for (char& c : out)
      if (c == '.') c = ',';
  return out;
}

}  // namespace

model::OpticalSetup sampled_setup(const Sampling& sampling, const model::ExplorerSetup& chosen) {
  model::OpticalSetup setup = model::compute_optical_setup();
  if (chosen != model::ExplorerSetup{}) {
    // As compute_optical_setup forms them, from the chosen values.
    setup.screen_distance = model::real(chosen.distance_m * 1000.0);
    setup.aperture_diameter = chosen.diameter_mm;
    setup.wavelength = model::divide(chosen.wavelength_nm, 1e6);
    setup.airy_angle =
        model::divide(model::airy_factor * setup.wavelength, setup.aperture_diameter);
    setup.airy_radius = model::real(model::tangent(setup.airy_angle) * setup.screen_distance);
    setup.half_width = model::real(setup.span_factor * setup.airy_radius);
    setup.ring_count =
        model::to_int16(model::divide(setup.aperture_diameter, 2.0 * setup.sample_step));
    setup.samples = model::sampling_pattern(setup);
  }
  if (sampling.step == setup.sample_step && !sampling.ring_middles) return setup;
  setup.sample_step = sampling.step;
  const double first = sampling.ring_middles ? sampling.step / 2 : 0.0;
  // As many rings as fit in the radius from the first one.
  setup.ring_count =
      static_cast<std::int16_t>(std::lround((setup.aperture_diameter / 2 - first) / sampling.step));
  setup.samples = model::sampling_pattern(setup, first);
  return setup;
}

std::vector<ProfileRow> profile_rows(const model::OpticalSetup& setup) {
  std::vector<ProfileRow> rows;
  const double centre = model::complete_sum(setup, 0.0).intensity;
  for (std::int16_t column = 0; column <= model::centre_x; ++column) {
    ProfileRow row;
    row.column = column;
    // The observation points are the set-up's whatever the sampling (the
    // sampling leaves the half-width as it is).
    row.distance = model::column_offset(setup, column);
    const model::PhasorSum sum = model::complete_sum(setup, row.distance);
    row.sum_sin = sum.sum_sin;
    row.sum_cos = sum.sum_cos;
    row.amplitude = sum.amplitude;
    row.intensity = sum.intensity;
    row.normalised = sum.intensity / centre;
    row.airy = model::airy_intensity(setup, setup.aperture_diameter / 2, row.distance);
    rows.push_back(row);
  }
  return rows;
}

namespace {

// The table under the line `header`, with `separator` between fields,
// `digits` significant digits, and the decimal comma where `comma`.
std::string table(const std::vector<ProfileRow>& rows, const char* header, char separator,
                  int digits, bool comma) {
  std::string out = std::string(header) + '\n';
  for (const ProfileRow& r : rows) {
    out += std::to_string(r.column);
    for (const double value :
         {r.distance, r.sum_sin, r.sum_cos, r.amplitude, r.intensity, r.normalised, r.airy})
      out += separator + number(value, digits, comma);
    out += '\n';
  }
  return out;
}

}  // namespace

std::string plain_csv(const std::vector<ProfileRow>& rows) {
  return table(rows,
               "column,distance_mm,sum_sin,sum_cos,amplitude,intensity,intensity_normalised,"
               "airy_1mm",
               ',', 17, false);
}

std::string spreadsheet_csv(const std::vector<ProfileRow>& rows) {
  return table(rows, platform::words.profile.spreadsheet_header, ';', 6, true);
}

}  // namespace display
