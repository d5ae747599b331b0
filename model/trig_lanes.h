// The operations of the sine and cosine's fast path on the lanes of a
// vector register (model/trig_kernels.h): sums and products of two doubles
// kept exactly, comparisons, selections and the table's entries taken
// apart into lanes.
#ifndef DIFFRACTION_MODEL_TRIG_LANES_H
#define DIFFRACTION_MODEL_TRIG_LANES_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "model/trig_pair.h"
#include "model/trig_table.h"

namespace model::trig::kernel {

// Vectors of W doubles (GCC's vector extensions, which Clang has too):
// every lane takes the IEEE operations one double would, so every width
// gives the same bits.
template <int W>
struct Lanes;
template <>
struct Lanes<2> {
  typedef double Doubles __attribute__((vector_size(16)));
  typedef std::int64_t Integers __attribute__((vector_size(16)));
};
template <>
struct Lanes<4> {
  typedef double Doubles __attribute__((vector_size(32)));
  typedef std::int64_t Integers __attribute__((vector_size(32)));
};
template <>
struct Lanes<8> {
  typedef double Doubles __attribute__((vector_size(64)));
  typedef std::int64_t Integers __attribute__((vector_size(64)));
};
// Sixteen: one type with Clang; with GCC, which takes a type of 128 bytes
// through memory, two registers of eight (model/trig_pair.h).
template <>
struct Lanes<16> {
#if defined(__clang__)
  typedef double Doubles __attribute__((vector_size(128)));
  typedef std::int64_t Integers __attribute__((vector_size(128)));
#else
  using Doubles = Pair<Lanes<8>::Doubles>;
  using Integers = Pair<Lanes<8>::Integers>;
#endif
};
template <int W>
using Doubles = typename Lanes<W>::Doubles;
template <int W>
using Integers = typename Lanes<W>::Integers;

// s + e = a + b exactly.
template <class V>
[[gnu::always_inline]] inline void two_sum(V a, V b, V& s, V& e) {
  s = a + b;
  const V bb = s - a;
  e = (a - (s - bb)) + (b - bb);
}

// s + e = a + b exactly where |a| >= |b| or a = 0.
template <class V>
[[gnu::always_inline]] inline void fast_two_sum(V a, V b, V& s, V& e) {
  s = a + b;
  e = b - (s - a);
}

#if defined(__x86_64__) && defined(__GNUC__)
// The paths of processors with these features (trig_block.h).
#define DIFFRACTION_TRIG_WIDE_PATHS 1
// a b - p rounded once, for the paths of processors with fused multiply-add
// (inlined into them, which have the instructions; only they ask for it).
#define DIFFRACTION_TRIG_FUSED 1
#if defined(__clang__)
// Clang refuses an intrinsic in a function without its instructions (this
// one, before it is inlined), but fuses a b - p where it is allowed to,
// in the paths that have the instruction: one rounding, the exact error.
template <class V>
[[gnu::always_inline]] inline V fused_error(V a, V b, V p) {
#pragma clang fp contract(on)
  return a * b - p;
}
template <class V>
[[gnu::always_inline]] inline V fused_multiply_add(V a, V b, V c) {
#pragma clang fp contract(on)
  return a * b + c;
}
#else
[[gnu::target("avx2,fma")]] inline Doubles<4> fused_error(Doubles<4> a, Doubles<4> b,
                                                          Doubles<4> p) {
  return _mm256_fmsub_pd(a, b, p);
}
[[gnu::target("avx512f")]] inline Doubles<8> fused_error(Doubles<8> a, Doubles<8> b, Doubles<8> p) {
  return _mm512_fmsub_pd(a, b, p);
}
[[gnu::target("avx2,fma")]] inline Doubles<4> fused_multiply_add(Doubles<4> a, Doubles<4> b,
                                                                 Doubles<4> c) {
  return _mm256_fmadd_pd(a, b, c);
}
[[gnu::target("avx512f")]] inline Doubles<8> fused_multiply_add(Doubles<8> a, Doubles<8> b,
                                                                Doubles<8> c) {
  return _mm512_fmadd_pd(a, b, c);
}
// GCC 12 takes the comparisons and selections of eight lanes one lane at
// a time (a hundred instructions where one would do) when they are written
// in the vector extensions; AVX-512's masks do them in one instruction.
#define DIFFRACTION_TRIG_MASKS 1
[[gnu::target("avx512f,avx512dq")]] inline Integers<8> equal_lanes(Doubles<8> a, Doubles<8> b) {
  return reinterpret_cast<Integers<8> >(_mm512_movm_epi64(_mm512_cmp_pd_mask(a, b, _CMP_EQ_OQ)));
}
[[gnu::target("avx512f,avx512dq")]] inline Integers<8> between_lanes(Doubles<8> v, double low,
                                                                     double high) {
  const __mmask8 inside = _mm512_cmp_pd_mask(v, _mm512_set1_pd(low), _CMP_GE_OQ) &
                          _mm512_cmp_pd_mask(v, _mm512_set1_pd(high), _CMP_LE_OQ);
  return reinterpret_cast<Integers<8> >(_mm512_movm_epi64(inside));
}
[[gnu::target("avx512f")]] inline Doubles<8> select_lanes(Integers<8> mask, Doubles<8> yes,
                                                          Doubles<8> no) {
  const __m512i bits = reinterpret_cast<__m512i>(mask);
  return _mm512_mask_blend_pd(_mm512_test_epi64_mask(bits, bits), no, yes);
}
// Sixteen lanes, two registers: each half by the form of eight.
template <class H>
[[gnu::always_inline]] inline Pair<H> fused_error(Pair<H> a, Pair<H> b, Pair<H> p) {
  return {fused_error(a.low, b.low, p.low), fused_error(a.high, b.high, p.high)};
}
template <class H>
[[gnu::always_inline]] inline Pair<H> fused_multiply_add(Pair<H> a, Pair<H> b, Pair<H> c) {
  return {fused_multiply_add(a.low, b.low, c.low), fused_multiply_add(a.high, b.high, c.high)};
}
#endif
#endif

// The AVX-512 path's lanes: two registers, whose independent halves keep
// the processor's units busy where one register's chain of dependent
// operations leaves them waiting (a scan's sines and cosines measured 1.4
// times faster with Clang, 1.5 times with GCC's pairs).
inline constexpr int avx512_lanes = 16;

// Whether a register of W lanes with fused multiply-add is an AVX-512
// one, whose masks GCC is given explicitly (sixteen lanes are two).
template <int W, bool Fused>
inline constexpr bool masked = W == 8 && Fused;

// p + e = a b exactly: by a fused multiply-add where the processor has one
// (Fused true), else by Dekker's method, each factor split into halves of
// 26 bits. Both give the exact e, so the same bits.
template <bool Fused, class V>
[[gnu::always_inline]] inline void two_product(V a, V b, V& p, V& e) {
#if DIFFRACTION_TRIG_FUSED
  if constexpr (Fused) {
    p = a * b;
    e = fused_error(a, b, p);
    return;
  }
#endif
  const V splitter = V{} + 134217729.0;  // 2^27 + 1
  p = a * b;
  const V ta = splitter * a, tb = splitter * b;
  const V ah = ta - (ta - a), al = a - ah;
  const V bh = tb - (tb - b), bl = b - bh;
  e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// a as a vector of V: itself, or a constant (never -0) in every lane.
template <class V, class A>
[[gnu::always_inline]] inline V lanes_of(const A& a) {
  if constexpr (std::is_same_v<A, V>)
    return a;
  else
    return V{} + a;
}

// a b + c: rounded once by a fused multiply-add where the processor has
// one (Fused true), else the product rounded and then the sum. Only where
// no exact error is taken from the result: the bound of model/trig_kernels.h
// allows every rounding of such a step up to eps of its value, and one
// rounding fewer lies within that allowance. A factor may be a constant.
template <bool Fused, class V, class A, class B>
[[gnu::always_inline]] inline V multiply_add(A a, B b, V c) {
  const V va = lanes_of<V>(a), vb = lanes_of<V>(b);
#if DIFFRACTION_TRIG_FUSED
  if constexpr (Fused) return fused_multiply_add(va, vb, c);
#endif
  return va * vb + c;
}

// All bits set in the lanes where a == b, 0 in the others.
template <int W, bool Fused>
[[gnu::always_inline]] inline Integers<W> same(Doubles<W> a, Doubles<W> b) {
  if constexpr (is_pair<Doubles<W> >)
    return {same<W / 2, Fused>(a.low, b.low), same<W / 2, Fused>(a.high, b.high)};
#if DIFFRACTION_TRIG_MASKS
  if constexpr (masked<W, Fused>) return equal_lanes(a, b);
#endif
  return a == b;
}

// All bits set in the lanes where low <= v <= high (0 where v is NaN).
template <int W, bool Fused>
[[gnu::always_inline]] inline Integers<W> between(Doubles<W> v, double low, double high) {
  if constexpr (is_pair<Doubles<W> >)
    return {between<W / 2, Fused>(v.low, low, high), between<W / 2, Fused>(v.high, low, high)};
#if DIFFRACTION_TRIG_MASKS
  if constexpr (masked<W, Fused>) return between_lanes(v, low, high);
#endif
  return (v >= low) & (v <= high);
}

// yes in the lanes where mask is set, no in the others.
template <int W, bool Fused>
[[gnu::always_inline]] inline Doubles<W> select(Integers<W> mask, Doubles<W> yes, Doubles<W> no) {
  if constexpr (is_pair<Doubles<W> >)
    return {select<W / 2, Fused>(mask.low, yes.low, no.low),
            select<W / 2, Fused>(mask.high, yes.high, no.high)};
#if DIFFRACTION_TRIG_MASKS
  else if constexpr (masked<W, Fused>)
    return select_lanes(mask, yes, no);
#endif
  else
    return mask ? yes : no;
}

// The bits of a vector of doubles as integers.
template <class I, class V>
[[gnu::always_inline]] inline I bits_of(const V& v) {
  if constexpr (is_pair<V>) {
    return {bits_of<typename I::Half>(v.low), bits_of<typename I::Half>(v.high)};
  } else {
    I bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
  }
}

// |v|, the sign bit cleared (one instruction; v < 0 ? -v : v is three).
// WebAssembly has the instruction itself, where a mask would be a
// constant the engine forms anew at every use.
template <class V>
[[gnu::always_inline]] inline V magnitude(V v) {
#if defined(__wasm__)
  return __builtin_elementwise_abs(v);
#else
  using I = Integers<sizeof(V) / sizeof(double)>;
  return bits_of<V>(bits_of<I>(v) & (I{} + 0x7FFFFFFFFFFFFFFF));
#endif
}

// The table's entries m[0], ..., m[W - 1] for one vector register (or
// Clang's sixteen lanes), each loaded whole (its four
// doubles side by side) and taken apart into the lanes of sh, sl, ch and
// cl by shuffles, which every width does in a few instructions where
// filling each lane on its own takes two or three a lane.
template <int W>
[[gnu::always_inline]] inline void row_entries(const Tables& t, const Integers<W>& m,
                                               Doubles<W>& sh, Doubles<W>& sl, Doubles<W>& ch,
                                               Doubles<W>& cl) {
  using Row = Doubles<4>;  // sin_high, sin_low, cos_high, cos_low
  std::int64_t index[W];
  std::memcpy(index, &m, sizeof index);
  Row row[W];
#pragma GCC unroll 8
  for (int lane = 0; lane < W; ++lane)
    std::memcpy(&row[lane], &t.entry[static_cast<std::size_t>(index[lane])], sizeof(Row));
  if constexpr (W == 2) {
    sh = __builtin_shufflevector(row[0], row[1], 0, 4);
    sl = __builtin_shufflevector(row[0], row[1], 1, 5);
    ch = __builtin_shufflevector(row[0], row[1], 2, 6);
    cl = __builtin_shufflevector(row[0], row[1], 3, 7);
  } else if constexpr (W == 4) {
    // Two lanes' highs (sin, sin, cos, cos), their lows; then the pairs.
    const Row h01 = __builtin_shufflevector(row[0], row[1], 0, 4, 2, 6);
    const Row l01 = __builtin_shufflevector(row[0], row[1], 1, 5, 3, 7);
    const Row h23 = __builtin_shufflevector(row[2], row[3], 0, 4, 2, 6);
    const Row l23 = __builtin_shufflevector(row[2], row[3], 1, 5, 3, 7);
    sh = __builtin_shufflevector(h01, h23, 0, 1, 4, 5);
    ch = __builtin_shufflevector(h01, h23, 2, 3, 6, 7);
    sl = __builtin_shufflevector(l01, l23, 0, 1, 4, 5);
    cl = __builtin_shufflevector(l01, l23, 2, 3, 6, 7);
  } else if constexpr (W == 16) {
    const Integers<8> m0 = __builtin_shufflevector(m, m, 0, 1, 2, 3, 4, 5, 6, 7);
    const Integers<8> m1 = __builtin_shufflevector(m, m, 8, 9, 10, 11, 12, 13, 14, 15);
    Doubles<8> h0, h1, h2, h3, l0, l1, l2, l3;
    row_entries<8>(t, m0, h0, h1, h2, h3);
    row_entries<8>(t, m1, l0, l1, l2, l3);
    sh = __builtin_shufflevector(h0, l0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    sl = __builtin_shufflevector(h1, l1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    ch = __builtin_shufflevector(h2, l2, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    cl = __builtin_shufflevector(h3, l3, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  } else {
    using V = Doubles<8>;
    V pair[4];  // the rows of lanes 2i and 2i + 1
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i)
      pair[i] = __builtin_shufflevector(row[2 * i], row[2 * i + 1], 0, 1, 2, 3, 4, 5, 6, 7);
    // Four lanes' highs (sin for lanes 0-3, cos for lanes 0-3), their lows.
    const V h03 = __builtin_shufflevector(pair[0], pair[1], 0, 4, 8, 12, 2, 6, 10, 14);
    const V l03 = __builtin_shufflevector(pair[0], pair[1], 1, 5, 9, 13, 3, 7, 11, 15);
    const V h47 = __builtin_shufflevector(pair[2], pair[3], 0, 4, 8, 12, 2, 6, 10, 14);
    const V l47 = __builtin_shufflevector(pair[2], pair[3], 1, 5, 9, 13, 3, 7, 11, 15);
    sh = __builtin_shufflevector(h03, h47, 0, 1, 2, 3, 8, 9, 10, 11);
    ch = __builtin_shufflevector(h03, h47, 4, 5, 6, 7, 12, 13, 14, 15);
    sl = __builtin_shufflevector(l03, l47, 0, 1, 2, 3, 8, 9, 10, 11);
    cl = __builtin_shufflevector(l03, l47, 4, 5, 6, 7, 12, 13, 14, 15);
  }
}

// The table's entries m[0], ..., m[W - 1]: a pair's halves each as one
// register.
template <int W>
[[gnu::always_inline]] inline void entries(const Tables& t, const Integers<W>& m, Doubles<W>& sh,
                                           Doubles<W>& sl, Doubles<W>& ch, Doubles<W>& cl) {
  if constexpr (is_pair<Doubles<W> >) {
    entries<W / 2>(t, m.low, sh.low, sl.low, ch.low, cl.low);
    entries<W / 2>(t, m.high, sh.high, sl.high, ch.high, cl.high);
  } else {
    row_entries<W>(t, m, sh, sl, ch, cl);
  }
}

}  // namespace model::trig::kernel

#endif
