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
#include <utility>
#include <vector>

#include "model/arithmetic.h"
#include "model/optical_setup.h"
#include "model/phase_block.h"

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
inline double checked_phase(const OpticalSetup& setup, double observation_offset, double sample_x,
                            double sample_y) {
  const double screen_distance = setup.screen_distance;
  const double offset_x = real(sample_x + observation_offset);
  const double xz_distance = square_root(offset_x * offset_x + screen_distance * screen_distance);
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
      : constants_{observation_offset, setup.screen_distance,
                   setup.screen_distance * setup.screen_distance, 2.0 * setup.pi,
                   setup.wavelength} {}

  double operator()(double sample_x, double sample_y) const {
    return constants_.phase(sample_x, sample_y, [](double v) { return std::sqrt(v); });
  }

  // The phases of `count` consecutive samples, in a loop the compiler
  // vectorises by itself (measured faster here than pairs by hand).
  void run(const double* sample_x, const double* sample_y, std::size_t count, double* phase) const {
    for (std::size_t k = 0; k < count; ++k) phase[k] = (*this)(sample_x[k], sample_y[k]);
  }

  // The same phases, to be formed beside the sines and cosines of a block.
  NextPhases next(const double* sample_x, const double* sample_y, std::size_t count,
                  double* phase) const {
    return {sample_x, sample_y, count, phase, constants_};
  }

 private:
  PhaseConstants constants_;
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
// samples are formed ahead of their sines and cosines, which are summed in
// order as they are formed; the hooks are called afterwards for the block,
// in the order of the visit, and a stop takes the sums where its ring ends.
// A fault is reported at the sample that makes it, after on_sample for it.
template <class OnSample, class AfterRing>
PhasorSum sum_phasors(const OpticalSetup& setup, double observation_offset, OnSample&& on_sample,
                      AfterRing&& after_ring) {
  const SamplingPattern& pattern = setup.samples;
  const double* const all_x = pattern.sample_x.data();
  const double* const all_y = pattern.sample_y.data();
  const std::size_t total = pattern.sample_x.size();
  const std::vector<std::size_t>& ring_ends = pattern.ring_ends;
  const detail::PhaseFormula phase_of(setup, observation_offset);

  // Block by block: the sines and cosines of the block's phases and their
  // running sums, with the next block's phases formed in the same loop;
  // then the block's samples marked, in order, and after_ring wherever a
  // ring ends, which takes the running sums there when it stops.
  constexpr std::size_t capacity = SamplingPattern::block_capacity;
  // Zeros only so that no compiler takes the first block's call (a block of
  // no phasors, which reads no phase) for a read of unset values.
  std::array<double, 2 * capacity> phase_buffer{};
  std::array<double, capacity> sin_of, cos_of, sin_after, cos_after;
  double* phase = phase_buffer.data();
  double* next_phase = phase + capacity;
  {
    // The first block's phases by the block's own path: a block of no
    // phasors forms the next block's phases alone.
    RunningSums none{0.0, 0.0, sin_after.data(), cos_after.data()};
    phasor_block(phase, sin_of.data(), cos_of.data(), 0,
                 phase_of.next(all_x, all_y, std::min(capacity, total), phase), none);
  }

  double sum_sin = 0;
  double sum_cos = 0;
  std::size_t ring = 0;  // the next ring to end
  // Whether a ring ends once `visited` samples are summed: after_ring for
  // each (rings without samples end together), false on stop.
  auto rings_ending = [&](std::size_t visited) {
    for (; ring < ring_ends.size() && ring_ends[ring] == visited; ++ring)
      if (after_ring() == RingVerdict::stop) return false;
    return true;
  };
  bool go_on = rings_ending(0);
  for (std::size_t start = 0; go_on && start < total; start += capacity) {
    const std::size_t count = std::min(capacity, total - start);
    const std::size_t end = start + count;
    const std::size_t next_count = std::min(capacity, total - end);
    const double* const x = all_x + start;
    const double* const y = all_y + start;

    // Correctly rounded, a vector register at a time, and summed in order
    // in the same loop; a phase out of range gives NaN there.
    RunningSums sums{sum_sin, sum_cos, sin_after.data(), cos_after.data()};
    phasor_block(phase, sin_of.data(), cos_of.data(), count,
                 phase_of.next(all_x + end, all_y + end, next_count, next_phase), sums);
    // Every phase within trig_argument_limit where the running sums are
    // not NaN: a phase beyond it, or not finite, has NaN sines and cosines
    // (model/correct_trig.h), which the sums carry to the block's end
    // (those before it are finite). One test, not one a phase.
    if (!std::isnan(sums.sin)) [[likely]] {
      // Sines and cosines of at most 1 in magnitude: the sums stay finite.
      // Up to the end of the ring or of the block, whichever comes first.
      for (std::size_t k = 0; go_on;) {
        const std::size_t ring_end = ring < ring_ends.size() ? ring_ends[ring] : total;
        const std::size_t until = std::min(end, ring_end) - start;
        for (; k < until; ++k) on_sample(x[k], y[k]);
        if (k > 0) {
          sum_sin = sin_after[k - 1];
          sum_cos = cos_after[k - 1];
        }
        if (start + k != ring_end) break;
        go_on = rings_ending(start + k);
        if (k == count) break;
      }
    } else {
      for (std::size_t k = 0; k < count && go_on; ++k) {
        on_sample(x[k], y[k]);
        // A phase that is not finite, or too large for sin and cos, comes
        // of a fault: worked out again with every check, it is reported
        // at its sample.
        double sample_sin = sin_of[k];
        double sample_cos = cos_of[k];
        if (!(std::fabs(phase[k]) <= trig_argument_limit)) {
          const double checked = detail::checked_phase(setup, observation_offset, x[k], y[k]);
          sample_sin = sine(checked);
          sample_cos = cosine(checked);
        }
        sum_sin = real(sample_sin + sum_sin);
        sum_cos = real(sample_cos + sum_cos);
        go_on = rings_ending(start + k + 1);
      }
    }
    std::swap(phase, next_phase);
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
  return sum_phasors(
      setup, observation_offset, [](double, double) {}, [] { return RingVerdict::go_on; });
}

}  // namespace model

#endif
