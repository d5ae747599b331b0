// The phasors of a block of aperture samples, in one loop: the correctly
// rounded sines and cosines of the block's phases (model/correct_trig.h),
// their running sums, and the next block's phases. The phases' square
// roots and divisions go to a unit of the processor that the sines and
// cosines leave idle, and the sums cost nothing beside them: the loop is
// the scan's.
#ifndef DIFFRACTION_MODEL_PHASE_BLOCK_H
#define DIFFRACTION_MODEL_PHASE_BLOCK_H

#include <cstddef>

#include "model/phase_block_types.h"

namespace model {

// sin_of[k] and cos_of[k] of phase[k] for k < n, the bits of
// trig::sin_cos, with their running sums, and the next block's phases.
void phasor_block(const double* phase, double* sin_of, double* cos_of, std::size_t n,
                  const NextPhases& next, RunningSums& sums);

}  // namespace model

#endif
