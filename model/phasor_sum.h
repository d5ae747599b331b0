// The light at one observation point: unit phasors summed over the aperture.
//
// The aperture is sampled on rings of radius 0, sample_step, 2 sample_step,
// ..., each on its upper half only, about sample_step apart along the ring;
// every sample contributes cos and sin of the phase of its path to the
// observation point with the weight 1. Where all 943 samples arrive in phase
// the amplitude is 943.
#ifndef DIFFRACTION_MODEL_PHASOR_SUM_H
#define DIFFRACTION_MODEL_PHASOR_SUM_H

#include <cstdint>

#include "model/arithmetic.h"
#include "model/optical_setup.h"

namespace model {

struct PhasorSum {
  double sum_sin = 0;    // sum of sin(phase) over the samples visited
  double sum_cos = 0;    // sum of cos(phase) over the samples visited
  double intensity = 0;  // sum_cos^2 + sum_sin^2, arbitrary units
  double amplitude = 0;  // its square root, formed again from the sums
};

// What after_ring answers.
enum class RingVerdict { go_on, stop };

// Sums the phasors for the point `observation_offset` mm from the axis.
//
// on_sample(sample_x, sample_y) is called for every sample, in the order of
// the visit, once its position (mm, in the aperture plane) is final and
// before its phase is computed. after_ring() is called after every ring, the
// last included, once the ring radius has been advanced; on stop no further
// ring is summed and the sums of the rings done so far are returned. The hooks
// see copies and cannot alter the sums or the sampling.
//
// Every named quantity is stored as a double in the order written, and
// checked as it is stored (an overflow inside a formula reaches the stored
// result as an infinity); the build forbids fused or reassociated operations,
// so the sums are the same on every build.
template <class OnSample, class AfterRing>
PhasorSum sum_phasors(const OpticalSetup& setup, double observation_offset,
                      OnSample&& on_sample, AfterRing&& after_ring) {
  const double pi = setup.pi;
  const double screen_distance = setup.screen_distance;
  const double wavelength = setup.wavelength;
  const double sample_step = setup.sample_step;

  double sum_sin = 0;
  double sum_cos = 0;
  double ring_radius = 0;
  // A counted loop reads its bounds once and tests before every pass.
  const std::int16_t last_ring = setup.ring_count;
  for (std::int16_t ring = 1; ring <= last_ring; ++ring) {
    // Rounded, not truncated: ring 5 (12.566) has 13 samples.
    const double ring_length = real(pi * ring_radius);
    std::int32_t points_on_ring = to_int32(divide(ring_length, sample_step));
    // The centre ring holds one sample; this keeps angle_step finite.
    if (ring_radius == 0.0) points_on_ring = 1;
    const double angle_step = divide(pi, points_on_ring);
    double sample_angle = divide(-angle_step, 2.0);
    const std::int16_t last_sample = static_cast<std::int16_t>(points_on_ring);
    for (std::int16_t sample = 1; sample <= last_sample; ++sample) {
      sample_angle = real(sample_angle + angle_step);
      const double sample_x = real(cosine(sample_angle) * ring_radius);
      const double sample_y = real(sine(sample_angle) * ring_radius);
      on_sample(sample_x, sample_y);
      const double offset_x = real(sample_x + observation_offset);
      const double xz_distance =
          square_root(offset_x * offset_x + screen_distance * screen_distance);
      const double path_length =
          square_root(sample_y * sample_y + xz_distance * xz_distance);
      const double path_difference = real(path_length - screen_distance);
      // Taken directly by sin and cos, with no reduction to one turn.
      const double phase = divide((2.0 * pi) * path_difference, wavelength);
      sum_sin = real(sine(phase) + sum_sin);
      sum_cos = real(cosine(phase) + sum_cos);
    }
    ring_radius = real(ring_radius + sample_step);
    if (after_ring() == RingVerdict::stop) break;
  }

  PhasorSum result;
  result.sum_sin = sum_sin;
  result.sum_cos = sum_cos;
  result.intensity = real(sum_cos * sum_cos + sum_sin * sum_sin);
  result.amplitude = square_root(sum_cos * sum_cos + sum_sin * sum_sin);
  return result;
}

}  // namespace model

#endif
