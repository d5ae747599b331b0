#include "model/phase_block.h"

#include "model/phase_block_hooks.h"

namespace model {

// The paths of the phasor block, compiled here alone, as sin_cos_block's in
// correct_trig.cc.
template void trig::kernel::block_baseline(const double*, double*, double*, std::size_t,
                                           detail::PhasesAndSums);
#if DIFFRACTION_TRIG_WIDE_PATHS
template void trig::kernel::block_avx2(const double*, double*, double*, std::size_t,
                                       detail::PhasesAndSums);
template void trig::kernel::block_avx512(const double*, double*, double*, std::size_t,
                                         detail::PhasesAndSums);
#endif

void phasor_block(const double* phase, double* sin_of, double* cos_of, std::size_t n,
                  const NextPhases& next, RunningSums& sums) {
  // Chosen at the first call, as sin_cos_block's path (the same).
  static const trig::kernel::BlockRun<detail::PhasesAndSums> run =
      trig::kernel::block_for<detail::PhasesAndSums>(trig::chosen_isa());
  run(phase, sin_of, cos_of, n, detail::PhasesAndSums{&next, &sums});
}

}  // namespace model
