// The phases of a complete scan, for the benchmarks of the sine and cosine.
#ifndef DIFFRACTION_BENCH_SCAN_PHASES_H
#define DIFFRACTION_BENCH_SCAN_PHASES_H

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

}  // namespace bench

#endif
