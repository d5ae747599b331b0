#include "model/correct_trig.h"

#include "model/trig_block.h"

namespace model::trig {

// The paths of the plain block, compiled here alone: the tests' file of
// every path (phase_block_paths.cc) declares them extern.
template void kernel::block_baseline(const double*, double*, double*, std::size_t, kernel::NoHooks);
#if DIFFRACTION_TRIG_WIDE_PATHS
template void kernel::block_avx2(const double*, double*, double*, std::size_t, kernel::NoHooks);
template void kernel::block_avx512(const double*, double*, double*, std::size_t, kernel::NoHooks);
#endif

void sin_cos_block(const double* x, double* sin_of, double* cos_of, std::size_t n) {
  // Chosen at the first call, not at start-up: a set-up formed while
  // another file's statics start may already call in.
  static const kernel::BlockRun<kernel::NoHooks> run =
      kernel::block_for<kernel::NoHooks>(widest_isa());
  run(x, sin_of, cos_of, n, kernel::NoHooks{});
}

std::size_t accurate_calls() { return accurate_count(); }

SinCos sin_cos(double x) {
  double s, c;
  sin_cos_block(&x, &s, &c, 1);
  return {s, c};
}

}  // namespace model::trig
