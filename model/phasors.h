// Each sample's unit arrow for one observation point: what sum_phasors adds,
// one by one, for the views that draw the sum being made (the chain of
// phasors, head to tail).
#ifndef DIFFRACTION_MODEL_PHASORS_H
#define DIFFRACTION_MODEL_PHASORS_H

#include <cstddef>
#include <limits>
#include <vector>

#include "model/optical_setup.h"

namespace model {

struct Phasor {
  double sample_x = 0, sample_y = 0;  // mm, the sample in the aperture plane
  double phase = 0;                   // rad, not reduced to one turn
  double sin = 0, cos = 0;            // of the phase: the arrow's components
};

// The phasors of the first `rings` rings (every ring by default) for the
// point `observation_offset` mm from the axis, in the order sum_phasors
// visits them, with the doubles it adds: added one after the other from 0 in
// this order they give its sum_sin and sum_cos bit for bit. A phase that
// comes of a fault is worked out again with every check, as the sum does,
// and reported there.
std::vector<Phasor> phasors_of(const OpticalSetup& setup, double observation_offset,
                               std::size_t rings = std::numeric_limits<std::size_t>::max());

}  // namespace model

#endif
