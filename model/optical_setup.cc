#include "model/optical_setup.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/arithmetic.h"

namespace model {

OpticalSetup compute_optical_setup() {
  OpticalSetup s;
  // Computed from the arc tangent, not written as a literal: the double the
  // set-up's formulas are defined with.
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
  s.ring_count = to_int16(divide(s.aperture_diameter, 2.0 * s.sample_step));
  s.samples = sampling_pattern(s);
  return s;
}

SamplingPattern sampling_pattern(const OpticalSetup& setup) { return sampling_pattern(setup, 0.0); }

SamplingPattern sampling_pattern(const OpticalSetup& setup, double first_radius) {
  SamplingPattern pattern;
  const double pi = setup.pi;
  const double sample_step = setup.sample_step;
  double ring_radius = first_radius;
  std::vector<double> angles, sin_of, cos_of;  // a ring's
  // A counted loop reads its bounds once and tests before every pass.
  const std::int16_t last_ring = setup.ring_count;
  for (std::int16_t ring = 1; ring <= last_ring; ++ring) {
    // Rounded, not truncated: ring 5 (12.566) has 13 samples.
    const double ring_length = real(pi * ring_radius);
    std::int32_t points_on_ring = to_int32(divide(ring_length, sample_step));
    // The centre ring holds one sample; this keeps angle_step finite.
    if (ring_radius == 0.0) points_on_ring = 1;
    pattern.points_on_ring.push_back(points_on_ring);
    const double angle_step = divide(pi, points_on_ring);
    double sample_angle = divide(-angle_step, 2.0);
    const std::int16_t last_sample = static_cast<std::int16_t>(points_on_ring);
    angles.clear();
    for (std::int16_t sample = 1; sample <= last_sample; ++sample) {
      sample_angle = real(sample_angle + angle_step);
      angles.push_back(sample_angle);
    }
    // The ring's sines and cosines together: one call, not two a sample.
    sin_of.resize(angles.size());
    cos_of.resize(angles.size());
    sines_and_cosines(angles.data(), sin_of.data(), cos_of.data(), angles.size());
    for (std::size_t k = 0; k < angles.size(); ++k) {
      pattern.sample_x.push_back(real(cos_of[k] * ring_radius));
      pattern.sample_y.push_back(real(sin_of[k] * ring_radius));
    }
    pattern.ring_ends.push_back(pattern.sample_x.size());
    ring_radius = real(ring_radius + sample_step);
  }
  return pattern;
}

double column_offset(const OpticalSetup& setup, std::int16_t column) {
  return real(divide(column, centre_x) * setup.half_width);
}

}  // namespace model
