#include "model/correct_trig.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "model/trig_block.h"

namespace model::trig {
namespace {

using kernel::BlockRun;
using kernel::NoHooks;

// The best of a few interleaved timings of each path on arguments like a
// scan's phases (thousands of radians): a path's time is its fastest run,
// which another program's load can only slow down.
std::array<double, 2> fastest_times(BlockRun<NoHooks> wide, BlockRun<NoHooks> narrow) {
  // On the heap: the program and its tools run in a 32-KB stack.
  constexpr std::size_t n = 1024;
  std::vector<double> x(n), s(n), c(n);
  for (std::size_t k = 0; k < n; ++k) x[k] = 1.0 + 5.4365636569180902 * static_cast<double>(k);
  std::array<double, 2> best{1e30, 1e30};
  const BlockRun<NoHooks> runs[] = {wide, narrow};
  for (int round = 0; round < 8; ++round) {
    for (int i = 0; i < 2; ++i) {
      const int which = (round + i) % 2;  // each first in every other round
      const auto start = std::chrono::steady_clock::now();
      runs[which](x.data(), s.data(), c.data(), n, NoHooks{});
      const std::chrono::duration<double> time = std::chrono::steady_clock::now() - start;
      if (round > 0) best[which] = std::min(best[which], time.count());  // the first warms up
    }
  }
  return best;
}

}  // namespace

// AVX2 with fused multiply-add is always faster than the baseline (twice
// the lanes, two operations an exact product instead of seventeen); but
// whether AVX-512 beats AVX2 depends on the processor (some halve each
// 512-bit operation, some lower their clock for them), so that is measured
// here once, and AVX2 taken where it is faster by a clear margin.
Isa chosen_isa() {
  static const Isa value = [] {
    const Isa widest = widest_isa();
    if (widest != Isa::avx512 || !has(Isa::avx2)) return widest;
    const std::array<double, 2> time = fastest_times(kernel::block_for<NoHooks>(Isa::avx512),
                                                     kernel::block_for<NoHooks>(Isa::avx2));
    return time[1] < 0.9 * time[0] ? Isa::avx2 : Isa::avx512;
  }();
  return value;
}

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
  static const BlockRun<NoHooks> run = kernel::block_for<NoHooks>(chosen_isa());
  run(x, sin_of, cos_of, n, NoHooks{});
}

std::size_t accurate_calls() { return accurate_count(); }

SinCos sin_cos(double x) {
  double s, c;
  sin_cos_block(&x, &s, &c, 1);
  return {s, c};
}

}  // namespace model::trig
