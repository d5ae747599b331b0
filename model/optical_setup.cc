#include "model/optical_setup.h"

#include "model/arithmetic.h"

namespace model {

OpticalSetup compute_optical_setup() {
  OpticalSetup s;
  // Computed, not written as a literal, as the set-up has always done.
  s.pi = real(arc_tangent(1.0) * 4.0);
  s.screen_distance = 100000.0;
  s.aperture_diameter = 1.0;
  s.wavelength = 0.00055;
  // The product first, then the quotient: this gives 0.0006708185000000001,
  // one unit in the last place above the double nearest to 0.0006708185.
  s.airy_angle = divide(airy_factor * s.wavelength, s.aperture_diameter);
  s.airy_radius = real(tangent(s.airy_angle) * s.screen_distance);
  s.span_factor = 4.0;
  s.half_width = real(s.span_factor * s.airy_radius);
  s.sample_step = 0.02;
  // The exact quotient lies a hair below 25; rounding, not truncation, makes
  // it 25 however wide the intermediate.
  s.ring_count =
      to_int16(divide(s.aperture_diameter, 2.0 * s.sample_step));
  return s;
}

double column_offset(const OpticalSetup& setup, std::int16_t column) {
  return real(divide(column, centre_x) * setup.half_width);
}

}  // namespace model
