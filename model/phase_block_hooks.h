// The work a block of phasors adds to the loop of the sines and cosines
// (model/trig_block.h): the next block's phases and the running sums.
#ifndef DIFFRACTION_MODEL_PHASE_BLOCK_HOOKS_H
#define DIFFRACTION_MODEL_PHASE_BLOCK_HOOKS_H

#include <cstddef>
#include <cstring>

#include "model/phase_block_types.h"
#include "model/trig_block.h"

namespace model::detail {

using trig::kernel::Doubles;

// The square root of each lane: an object, not a function's address, so
// that every build inlines it into the path that has the vectors' width
// (a call would pass them in another way).
struct LaneRoots {
  template <class V>
  [[gnu::always_inline]] V operator()(V v) const {
#if defined(__wasm_simd128__)
    // WebAssembly's f64x2.sqrt, IEEE's square root in both lanes: taking
    // the lanes out and back costs more than the roots themselves.
    if constexpr (sizeof(V) == 16) return __builtin_wasm_sqrt_f64x2(v);
#endif
    for (std::size_t lane = 0; lane < sizeof(V) / sizeof(double); ++lane)
      v[lane] = __builtin_sqrt(v[lane]);
    return v;
  }
};

// The phases p.phase[k] for k in [k, k + count), count <= W, by the phase
// formula in the lanes of a vector (IEEE operations give the same doubles
// in every lane as one at a time).
template <int W>
[[gnu::always_inline]] inline void phase_lanes(const NextPhases& p, std::size_t k,
                                               std::size_t count) {
  using V = Doubles<W>;
  V x{}, y{};
  if (count == W) {
    std::memcpy(&x, p.x + k, sizeof x);
    std::memcpy(&y, p.y + k, sizeof y);
  } else {
    for (std::size_t lane = 0; lane < count; ++lane) {
      x[lane] = p.x[k + lane];
      y[lane] = p.y[k + lane];
    }
  }
  const V phase = p.formula.phase(x, y, LaneRoots{});
  if (count == W) {
    std::memcpy(p.phase + k, &phase, sizeof phase);
  } else {
    for (std::size_t lane = 0; lane < count; ++lane) p.phase[k + lane] = phase[lane];
  }
}

// Beside each vector of a chunk, the next block's phases of the same
// indices (from `first` on, the chunk's place in the block), and after the
// last chunk those left; and the running sums, formed again from the
// chunk's start where a value was settled by the accurate path. Either
// may be missing (nullptr), for the tests.
struct PhasesAndSums {
  const NextPhases* next;
  RunningSums* sums;
  std::size_t first = 0;
  bool last = false;
  double* sin_after = nullptr;  // the chunk's
  double* cos_after = nullptr;
  double at_start_sin = 0, at_start_cos = 0, sum_sin = 0, sum_cos = 0;

  [[gnu::always_inline]] void start(std::size_t chunk_first, std::size_t /*count*/,
                                    bool chunk_last) {
    first = chunk_first;
    last = chunk_last;
    if (sums == nullptr) return;
    at_start_sin = sum_sin = sums->sin;
    at_start_cos = sum_cos = sums->cos;
    sin_after = sums->sin_after + chunk_first;
    cos_after = sums->cos_after + chunk_first;
  }

  template <int W>
  [[gnu::always_inline]] void beside(std::size_t k) {
    if constexpr (W > 8) {  // eight at a time: sixteen took five times as long
      beside<W / 2>(k);
      beside<W / 2>(k + W / 2);
    } else {
      if (next == nullptr || first + k >= next->n) return;
      const std::size_t left = next->n - (first + k);
      phase_lanes<W>(*next, first + k, left < W ? left : W);
    }
  }

  template <class V>
  [[gnu::always_inline]] void take(std::size_t k, const V& s, const V& c, std::size_t count) {
    if (sums == nullptr) return;
    for (std::size_t lane = 0; lane < count; ++lane) {
      sum_sin = s[lane] + sum_sin;
      sum_cos = c[lane] + sum_cos;
      sin_after[k + lane] = sum_sin;
      cos_after[k + lane] = sum_cos;
    }
  }

  template <int W>
  [[gnu::always_inline]] void after_last(std::size_t k) {
    if (last && next != nullptr)
      for (; first + k < next->n; k += W) beside<W>(k);
  }

  // The sums again, with the settled values.
  [[gnu::always_inline]] void retake(const double* sin_of, const double* cos_of, std::size_t n) {
    if (sums == nullptr) return;
    sum_sin = at_start_sin;
    sum_cos = at_start_cos;
    for (std::size_t j = 0; j < n; ++j) {
      sum_sin = sin_of[j] + sum_sin;
      sum_cos = cos_of[j] + sum_cos;
      sin_after[j] = sum_sin;
      cos_after[j] = sum_cos;
    }
  }

  [[gnu::always_inline]] void finish() {
    if (sums == nullptr) return;
    sums->sin = sum_sin;
    sums->cos = sum_cos;
  }
};

}  // namespace model::detail

#endif
