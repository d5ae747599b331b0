#include "model/phasors.h"

#include <algorithm>
#include <cmath>

#include "model/arithmetic.h"
#include "model/phasor_sum.h"

namespace model {

std::vector<Phasor> phasors_of(const OpticalSetup& setup, double observation_offset,
                               std::size_t rings) {
  const SamplingPattern& pattern = setup.samples;
  const std::size_t ring_total = std::min(rings, pattern.ring_ends.size());
  const std::size_t count = ring_total == 0 ? 0 : pattern.ring_ends[ring_total - 1];
  // The phase formula of the sums (its every form gives these doubles).
  const detail::PhaseFormula phase_of(setup, observation_offset);
  std::vector<Phasor> phasors(count);
  for (std::size_t i = 0; i < count; ++i) {
    Phasor& p = phasors[i];
    p.sample_x = pattern.sample_x[i];
    p.sample_y = pattern.sample_y[i];
    p.phase = phase_of(p.sample_x, p.sample_y);
    if (std::fabs(p.phase) <= trig_argument_limit) [[likely]] {
      const trig::SinCos both = trig::sin_cos(p.phase);
      p.sin = both.sin;
      p.cos = both.cos;
    } else {
      const double checked =
          detail::checked_phase(setup, observation_offset, p.sample_x, p.sample_y);
      p.sin = sine(checked);
      p.cos = cosine(checked);
    }
  }
  return phasors;
}

}  // namespace model
