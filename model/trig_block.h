// The block driver of the sine and cosine: the fast path over an array, a
// vector register at a time, then the accurate path where the rounding
// test failed. `Hooks` adds work to the same loop (the next block's phases
// and the running sums of model/phase_block.h; nothing for sin_cos_block),
// each path instantiated once for each instruction set.
#ifndef DIFFRACTION_MODEL_TRIG_BLOCK_H
#define DIFFRACTION_MODEL_TRIG_BLOCK_H

#include <cstddef>
#include <cstring>

#include "model/trig_accurate.h"
#include "model/trig_dispatch.h"
#include "model/trig_kernels.h"

namespace model::trig::kernel {

// At most this many at a time, for the rounding test's verdicts on the
// stack.
constexpr std::size_t chunk = 256;

// What a block does beside the sines and cosines: nothing. A hook class
// has these members, all inlined into the loop.
struct NoHooks {
  // Before the chunk [first, first + count) of the block; `last` for the
  // block's last chunk.
  void start(std::size_t /*first*/, std::size_t /*count*/, bool /*last*/) {}
  // Beside the vector of W from chunk index k on, before its evaluation.
  template <int W>
  void beside(std::size_t /*k*/) {}
  // After it: its `count` sines s and cosines c, the first count lanes.
  template <class V>
  void take(std::size_t /*k*/, const V& /*s*/, const V& /*c*/, std::size_t /*count*/) {}
  // After the chunk's last vector of W, which ends at k.
  template <int W>
  void after_last(std::size_t /*k*/) {}
  // After the accurate path changed some of the chunk's n results.
  void retake(const double* /*sin_of*/, const double* /*cos_of*/, std::size_t /*n*/) {}
  void finish() {}
};

// x[0..n), n <= chunk, W at a time, the last few in a padded vector; then
// the accurate path for the arguments the rounding test did not settle.
// The verdicts are kept a vector at a time and looked at one by one only
// in the rare chunk where one failed: taking them apart for every vector
// costs as much as a quarter of the fast path.
template <int W, bool Fused, class Hooks>
[[gnu::always_inline]] inline void fast_chunk(const Tables& t, const double* x, double* sin_of,
                                              double* cos_of, std::size_t n, Hooks& hooks) {
  using V = Doubles<W>;
  using I = Integers<W>;
  I verdict[chunk / W + 1];
  I all_settled = I{} - 1;
  V in{}, s, c;
  std::size_t k = 0, vector = 0;
  for (; k + W <= n; k += W, ++vector) {
    std::memcpy(&in, x + k, sizeof in);
    hooks.template beside<W>(k);
    fast_lanes<W, Fused>(t, in, s, c, verdict[vector]);
    std::memcpy(sin_of + k, &s, sizeof s);
    std::memcpy(cos_of + k, &c, sizeof c);
    all_settled &= verdict[vector];
    hooks.take(k, s, c, W);
  }
  const std::size_t count = n - k;
  if (count != 0) {
    double padded[W];
    for (std::size_t lane = 0; lane < W; ++lane) padded[lane] = lane < count ? x[k + lane] : 1.0;
    std::memcpy(&in, padded, sizeof in);
    hooks.template beside<W>(k);
    fast_lanes<W, Fused>(t, in, s, c, verdict[vector]);
    for (std::size_t lane = 0; lane < count; ++lane) {
      sin_of[k + lane] = s[lane];
      cos_of[k + lane] = c[lane];
    }
    hooks.take(k, s, c, count);
    all_settled &= verdict[vector];
    k += W;
  }
  hooks.template after_last<W>(k);
  bool every = true;
  for (int lane = 0; lane < W; ++lane) every = every && all_settled[lane] != 0;
  if (!every) [[unlikely]] {
    for (std::size_t j = 0; j < n; ++j) {
      if (verdict[j / W][j % W] == 0) {
        const SinCos r = settle(x[j]);
        sin_of[j] = r.sin;
        cos_of[j] = r.cos;
      }
    }
    hooks.retake(sin_of, cos_of, n);
  }
  hooks.finish();
}

template <int W, bool Fused, class Hooks>
[[gnu::always_inline]] inline void run_block(const double* x, double* sin_of, double* cos_of,
                                             std::size_t n, Hooks& hooks) {
  const Tables& t = tables();
  std::size_t start = 0;
  do {
    const std::size_t count = n - start < chunk ? n - start : chunk;
    hooks.start(start, count, start + count == n);
    fast_chunk<W, Fused>(t, x + start, sin_of + start, cos_of + start, count, hooks);
    start += count;
  } while (start < n);
}

// The paths. Two lanes: one SSE2 or WebAssembly vector register (four, in
// two registers each, ran out of registers and took half as long again).
template <class Hooks>
void block_baseline(const double* x, double* s, double* c, std::size_t n, Hooks hooks) {
  run_block<2, false>(x, s, c, n, hooks);
}

// The AVX-512 path's lanes in the baseline's instructions: its width and
// bookkeeping on any processor, for the tests where AVX-512 is missing.
// Never chosen.
template <class Hooks>
void block_wide_lanes(const double* x, double* s, double* c, std::size_t n, Hooks hooks) {
  run_block<avx512_lanes, false>(x, s, c, n, hooks);
}

#if DIFFRACTION_TRIG_WIDE_PATHS
template <class Hooks>
[[gnu::target("avx2,fma")]] void block_avx2(const double* x, double* s, double* c, std::size_t n,
                                            Hooks hooks) {
  run_block<4, true>(x, s, c, n, hooks);
}
template <class Hooks>
[[gnu::target("avx512f,avx512dq,avx512vl,avx512bw")]] void block_avx512(const double* x, double* s,
                                                                        double* c, std::size_t n,
                                                                        Hooks hooks) {
  run_block<avx512_lanes, true>(x, s, c, n, hooks);
}
#endif

template <class Hooks>
using BlockRun = void (*)(const double*, double*, double*, std::size_t, Hooks);

// The path for `isa`, which the processor must have.
template <class Hooks>
BlockRun<Hooks> block_for(Isa isa) {
#if DIFFRACTION_TRIG_WIDE_PATHS
  if (isa == Isa::avx512) return &block_avx512<Hooks>;
  if (isa == Isa::avx2) return &block_avx2<Hooks>;
#endif
  (void)isa;
  return &block_baseline<Hooks>;
}

}  // namespace model::trig::kernel

#endif
