// The phases of a complete scan, for the benchmarks of the sine and cosine.
#ifndef DIFFRACTION_BENCH_SCAN_PHASES_H
#define DIFFRACTION_BENCH_SCAN_PHASES_H

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/phasor_sum.h"

namespace bench {

// The 302,703 phases of a scan (radians), column after column, as the sums
// take them.
inline std::vector<double> scan_phases() {
  const model::OpticalSetup setup = model::compute_optical_setup();
  const auto& pattern = setup.samples;
  std::vector<double> phases(pattern.sample_x.size() * (model::centre_x + 1));
  for (std::int16_t column = 0; column <= model::centre_x; ++column)
    model::detail::PhaseFormula(setup, model::column_offset(setup, column))
        .run(pattern.sample_x.data(), pattern.sample_y.data(), pattern.sample_x.size(),
             &phases[pattern.sample_x.size() * static_cast<std::size_t>(column)]);
  return phases;
}

// The block the scan's sums take at a time.
inline constexpr std::size_t scan_block = model::SamplingPattern::block_capacity;

// The running sums of a block's sines and cosines, in index order as the
// scan forms them. A function of its own, not inlined: in the loop that
// calls the sine and cosine, g++ keeps one of the sums in memory (the call
// between blocks keeps no register), a store and a load between additions
// that doubled the sums' time and hid the sines' and cosines' own.
[[gnu::noinline]] inline void add_in_order(const double* sin_of, const double* cos_of,
                                           std::size_t n, double& sum_sin, double& sum_cos) {
  double s = sum_sin, c = sum_cos;
  for (std::size_t k = 0; k < n; ++k) {
    s = sin_of[k] + s;
    c = cos_of[k] + c;
  }
  sum_sin = s;
  sum_cos = c;
}

// The floor of a scan, timed: the sines and cosines of the first `n`
// phases by `run`, a block at a time, each block summed as the scan sums
// it. `run(x, sin_of, cos_of, count)` may write past `count` in the buffers
// up to a whole vector, and read as far past it in the phases.
template <class Run>
void time_floor(benchmark::State& state, const std::vector<double>& phases, std::size_t n,
                Run run) {
  std::vector<double> sin_of(scan_block), cos_of(scan_block);
  for (auto _ : state) {
    double sum_sin = 0, sum_cos = 0;
    for (std::size_t start = 0; start < n; start += scan_block) {
      const std::size_t count = std::min(scan_block, n - start);
      run(&phases[start], sin_of.data(), cos_of.data(), count);
      add_in_order(sin_of.data(), cos_of.data(), count, sum_sin, sum_cos);
    }
    // A value, not the sums: g++ keeps a variable whose address the
    // benchmark library takes in memory, a store and a load between
    // additions.
    benchmark::DoNotOptimize(sum_sin + sum_cos);
  }
}

}  // namespace bench

#endif
