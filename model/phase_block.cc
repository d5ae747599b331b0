#include "model/phase_block.h"

#include "model/phase_block_hooks.h"

namespace model {

void phasor_block(const double* phase, double* sin_of, double* cos_of, std::size_t n,
                  const NextPhases& next, RunningSums& sums) {
  // Chosen at the first call, as sin_cos_block's path (the same).
  static const trig::kernel::BlockRun<detail::PhasesAndSums> run =
      trig::kernel::block_for<detail::PhasesAndSums>(trig::chosen_isa());
  run(phase, sin_of, cos_of, n, detail::PhasesAndSums{&next, &sums});
}

}  // namespace model
