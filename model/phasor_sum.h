// The light at one observation point: unit phasors summed over the aperture.
//
// The aperture is sampled on rings of radius 0, sample_step, 2 sample_step,
// ..., each on its upper half only, about sample_step apart along the ring;
// every sample contributes cos and sin of the phase of its path to the
// observation point with the weight 1. Where all 943 samples arrive in phase
// the amplitude is 943.
#ifndef DIFFRACTION_MODEL_PHASOR_SUM_H
#define DIFFRACTION_MODEL_PHASOR_SUM_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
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

namespace detail {

// The phase of one sample, checked as each named quantity is stored: the
// order of operations every summation follows, used where a fault is to be
// reported.
inline double checked_phase(const OpticalSetup& setup, double observation_offset,
                            double sample_x, double sample_y) {
  const double screen_distance = setup.screen_distance;
  const double offset_x = real(sample_x + observation_offset);
  const double xz_distance =
      square_root(offset_x * offset_x + screen_distance * screen_distance);
  const double path_length = square_root(sample_y * sample_y + xz_distance * xz_distance);
  const double path_difference = real(path_length - screen_distance);
  // Taken directly by sin and cos, with no reduction to one turn.
  return divide((2.0 * setup.pi) * path_difference, setup.wavelength);
}

// How many phases are worked out together: a ring's worth or more.
inline constexpr std::size_t phase_block = 80;

// The phases of `count` consecutive samples into
// `phase`, by the same operations as checked_phase but unchecked, in a loop
// the compiler runs in vector lanes (IEEE add, multiply, divide and square
// root give the same doubles there). A fault in any quantity reaches the
// phase as a NaN or an infinity: the arguments of the roots are sums of
// squares, never negative unless NaN.
inline void phases(const OpticalSetup& setup, double observation_offset, const double* sample_x,
                   const double* sample_y, std::size_t count, double* phase) {
  const double screen_distance = setup.screen_distance;
  const double two_pi = 2.0 * setup.pi;
  const double wavelength = setup.wavelength;
  for (std::size_t k = 0; k < count; ++k) {
    const double offset_x = sample_x[k] + observation_offset;
    const double xz_distance =
        std::sqrt(offset_x * offset_x + screen_distance * screen_distance);
    const double path_length = std::sqrt(sample_y[k] * sample_y[k] + xz_distance * xz_distance);
    const double path_difference = path_length - screen_distance;
    phase[k] = (two_pi * path_difference) / wavelength;
  }
}

}  // namespace detail

// Sums the phasors for the point `observation_offset` mm from the axis.
//
// on_sample(sample_x, sample_y) is called for every sample, in the order of
// the visit, with its position (mm, in the aperture plane). after_ring() is
// called after every ring, the last included; on stop no further ring is
// summed and the sums of the rings done so far are returned. The hooks see
// copies and cannot alter the sums or the sampling.
//
// Every named quantity is a double formed in the order written and checked
// as it is stored, and the sums are accumulated sample by sample in the
// order of the visit, so the results are the same on every build. The
// sample positions come from the set-up's pattern; the phases of a ring are
// formed together before their sines and cosines are summed in order; a
// fault is reported at the sample that makes it, after on_sample for it.
template <class OnSample, class AfterRing>
PhasorSum sum_phasors(const OpticalSetup& setup, double observation_offset,
                      OnSample&& on_sample, AfterRing&& after_ring) {
  const SamplingPattern& pattern = setup.samples;
  const double* const all_x = pattern.sample_x.data();
  const double* const all_y = pattern.sample_y.data();

  double sum_sin = 0;
  double sum_cos = 0;
  std::array<double, detail::phase_block> phase;
  std::size_t first = 0;  // of the ring, in the pattern
  for (const std::int32_t points_on_ring : pattern.points_on_ring) {
    const std::size_t end = first + static_cast<std::size_t>(points_on_ring);
    for (std::size_t block = first; block < end; block += detail::phase_block) {
      const std::size_t count = std::min(detail::phase_block, end - block);
      const double* const x = all_x + block;
      const double* const y = all_y + block;
      detail::phases(setup, observation_offset, x, y, count, phase.data());
      for (std::size_t k = 0; k < count; ++k) {
        on_sample(x[k], y[k]);
        double sample_phase = phase[k];
        // A phase that is not finite, or too large for sin and cos, comes of
        // a fault: worked out again with every check, it is reported there.
        if (!(std::fabs(sample_phase) <= trig_argument_limit)) [[unlikely]]
          sample_phase = detail::checked_phase(setup, observation_offset, x[k], y[k]);
        sum_sin = real(sine(sample_phase) + sum_sin);
        sum_cos = real(cosine(sample_phase) + sum_cos);
      }
    }
    first = end;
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
