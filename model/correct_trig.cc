#include "model/correct_trig.h"

#include "model/trig_block.h"

namespace model::trig {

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
