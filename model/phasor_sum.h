// The light at one observation point: unit phasors summed over the aperture.
//
// The aperture is sampled on rings of radius 0, sample_step, 2 sample_step,
// ..., each on its upper half only, about sample_step apart along the ring;
// every sample contributes cos and sin of the phase of its path to the
// observation point with the weight 1. Where all 943 samples arrive in phase
// the amplitude is 943.
#ifndef DIFFRACTION_MODEL_PHASOR_SUM_H
#define DIFFRACTION_MODEL_PHASOR_SUM_H

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The phases of samples for one observation point, by the operations of
// checked_phase but unchecked. A fault in any quantity reaches the phase as a
// NaN or an infinity: the arguments of the roots are sums of squares, never
// negative unless NaN. IEEE add, multiply, divide and square root give the
// same doubles in the lanes of a vector register as one at a time, and the
// factors formed once here (screen_distance^2, 2 pi) are the doubles
// checked_phase forms, so every form below gives checked_phase's phase.
class PhaseFormula {
 public:
  PhaseFormula(const OpticalSetup& setup, double observation_offset)
      : offset_(observation_offset),
        distance_(setup.screen_distance),
        squared_distance_(setup.screen_distance * setup.screen_distance),
        two_pi_(2.0 * setup.pi),
        wavelength_(setup.wavelength)
#if defined(__SSE2__)
        ,
        offsets_(_mm_set1_pd(offset_)),
        distances_(_mm_set1_pd(distance_)),
        squared_distances_(_mm_set1_pd(squared_distance_)),
        two_pis_(_mm_set1_pd(two_pi_)),
        wavelengths_(_mm_set1_pd(wavelength_))
#endif
  {
  }

  double operator()(double sample_x, double sample_y) const {
    const double offset_x = sample_x + offset_;
    const double xz_distance = std::sqrt(offset_x * offset_x + squared_distance_);
    const double path_length = std::sqrt(sample_y * sample_y + xz_distance * xz_distance);
    return (two_pi_ * (path_length - distance_)) / wavelength_;
  }

  // The phases of samples i and i + 1 into phase[0] and phase[1], in the two
  // lanes of a vector register where there is one: for a loop the compiler
  // does not vectorise, the summation's.
  void pair(const double* sample_x, const double* sample_y, double* phase) const {
#if defined(__SSE2__)
    const __m128d offset_x = _mm_add_pd(_mm_loadu_pd(sample_x), offsets_);
    const __m128d xz_distance =
        _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(offset_x, offset_x), squared_distances_));
    const __m128d y = _mm_loadu_pd(sample_y);
    const __m128d path_length =
        _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(y, y), _mm_mul_pd(xz_distance, xz_distance)));
    _mm_storeu_pd(phase, _mm_div_pd(_mm_mul_pd(two_pis_, _mm_sub_pd(path_length, distances_)),
                                    wavelengths_));
#else
    phase[0] = (*this)(sample_x[0], sample_y[0]);
    phase[1] = (*this)(sample_x[1], sample_y[1]);
#endif
  }

  // The phases of `count` consecutive samples, in a loop the compiler
  // vectorises by itself (measured faster here than pairs by hand).
  void run(const double* sample_x, const double* sample_y, std::size_t count,
           double* phase) const {
    for (std::size_t k = 0; k < count; ++k) phase[k] = (*this)(sample_x[k], sample_y[k]);
  }

 private:
  double offset_, distance_, squared_distance_, two_pi_, wavelength_;
#if defined(__SSE2__)
  __m128d offsets_, distances_, squared_distances_, two_pis_, wavelengths_;  // in both lanes
#endif
};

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
// sample positions come from the set-up's pattern; the phases of a block of
// samples are formed ahead of their sines and cosines, which are formed
// before they are summed in order; a fault is reported at the sample that
// makes it, after on_sample for it.
template <class OnSample, class AfterRing>
PhasorSum sum_phasors(const OpticalSetup& setup, double observation_offset,
                      OnSample&& on_sample, AfterRing&& after_ring) {
  const SamplingPattern& pattern = setup.samples;
  const double* const all_x = pattern.sample_x.data();
  const double* const all_y = pattern.sample_y.data();
  const auto& blocks = pattern.blocks;
  const detail::PhaseFormula phase_of(setup, observation_offset);

  // Block by block: the sines and cosines of the block's phases first, then
  // its samples marked and summed in order, and meanwhile the next block's
  // phases formed, two at a time, by the divider that sits idle there.
  constexpr std::size_t capacity = SamplingPattern::block_capacity;
  std::array<double, 2 * capacity> phase_buffer;
  std::array<double, capacity> sin_of, cos_of;
  double* phase = phase_buffer.data();
  double* next_phase = phase + capacity;
  if (!blocks.empty()) phase_of.run(all_x, all_y, blocks[0].count, phase);

  double sum_sin = 0;
  double sum_cos = 0;
  std::size_t start = 0;  // first sample of the block
  for (std::size_t block = 0; block < blocks.size(); ++block) {
    const std::size_t count = blocks[block].count;
    const std::size_t end = start + count;
    const std::size_t next_count = block + 1 < blocks.size() ? blocks[block + 1].count : 0;
    const double* const x = all_x + start;
    const double* const y = all_y + start;

    // Correctly rounded, a vector register at a time; a phase out of range
    // gives NaN here and is reported below.
    trig::sin_cos_block(phase, sin_of.data(), cos_of.data(), count);
    std::size_t next_done = 0;
    for (std::size_t k = 0; k < count; ++k) {
      if ((k & 1) == 0 && next_done + 1 < next_count) {
        phase_of.pair(all_x + end + next_done, all_y + end + next_done, next_phase + next_done);
        next_done += 2;
      }
      on_sample(x[k], y[k]);
      double sample_sin = sin_of[k];
      double sample_cos = cos_of[k];
      // A phase that is not finite, or too large for sin and cos, comes of
      // a fault: worked out again with every check, it is reported there.
      if (!(std::fabs(phase[k]) <= trig_argument_limit)) [[unlikely]] {
        const double checked = detail::checked_phase(setup, observation_offset, x[k], y[k]);
        sample_sin = sine(checked);
        sample_cos = cosine(checked);
      }
      sum_sin = real(sample_sin + sum_sin);
      sum_cos = real(sample_cos + sum_cos);
    }
    phase_of.run(all_x + end + next_done, all_y + end + next_done, next_count - next_done,
                 next_phase + next_done);
    std::swap(phase, next_phase);
    start = end;
    if (blocks[block].ends_ring && after_ring() == RingVerdict::stop) break;
  }

  PhasorSum result;
  result.sum_sin = sum_sin;
  result.sum_cos = sum_cos;
  result.intensity = real(sum_cos * sum_cos + sum_sin * sum_sin);
  result.amplitude = square_root(sum_cos * sum_cos + sum_sin * sum_sin);
  return result;
}

// The sum over every sample, nothing watched and no ring stopping it: the
// light at one observation point as the complete scan computes it.
inline PhasorSum complete_sum(const OpticalSetup& setup, double observation_offset) {
  return sum_phasors(setup, observation_offset, [](double, double) {},
                     [] { return RingVerdict::go_on; });
}

}  // namespace model

#endif
