// The fast path of the correctly rounded sine and cosine, on the lanes of a
// vector register: the reduction by pi/512, the table, short polynomials,
// the leading terms as sums of two doubles, and the rounding test.
#ifndef DIFFRACTION_MODEL_TRIG_KERNELS_H
#define DIFFRACTION_MODEL_TRIG_KERNELS_H

#include <cstddef>
#include <cstdint>

#include "model/trig_constants.h"
#include "model/trig_lanes.h"
#include "model/trig_table.h"

namespace model::trig::kernel {

// Step 3 of the fast evaluation below for one result y = Y cos r + Z sin r,
// from Y = yh + yl, Z = zh + zl, r = rh + rl, u = cos r - 1, v = sin r - rh
// and the error terms common to both results: y rounded into `out`, and
// the lanes the rounding test settles.
template <int W, bool Fused>
[[gnu::always_inline]] inline Integers<W> one_result(Doubles<W> yh, Doubles<W> yl, Doubles<W> zh,
                                                     Doubles<W> zl, Doubles<W> rh, Doubles<W> u,
                                                     Doubles<W> v, Doubles<W> common,
                                                     Doubles<W>& out) {
  using V = Doubles<W>;
  V q, g, w, z, h, l;
  two_product<Fused>(zh, rh, q, g);
  fast_two_sum(yh, q, w, z);
  const V l4 = ((z + g) + multiply_add<Fused>(yl, u, yl)) + multiply_add<Fused>(zh, v, zl * rh);
  const V yu = yh * u;
  const V low = yu + l4;
  fast_two_sum(w, low, h, l);
  constexpr constants::ErrorCoefficients c = constants::error;
  const V e = (multiply_add<Fused>(c.yu, magnitude(yu),
                                   multiply_add<Fused>(c.l4, magnitude(l4), c.w * magnitude(w))) +
               common) *
              c.growth;
  out = h;  // h + l rounds to h
  return same<W, Fused>(h + (l - e), h + (l + e));
}

// The fast evaluation of W arguments: sin and cos, and a lane mask of those
// the rounding test settled (all bits set) or left to the accurate path (0,
// also for x outside [2^-26, 2^22] and not finite).
//
// x = k pi/512 + r, |r| a little over pi/1024 at most. With m = k & 511,
// x = n pi + m pi/512 + r for an integer n, and sin and cos of the table's
// point A = m pi/512 are entries of the half-turn table; in odd half-turns
// (bit 9 of k set) both results change sign, which is taken at the end:
// every step below gives exactly the opposite values from the opposite
// entries, and the same rounding test. Then each of the two results is
//     y = Y cos r + Z sin r = Y + Y (cos r - 1) + Z sin r,
// with (Y, Z) = (sin A, cos A) for sin x and (cos A, -sin A) for cos x:
//  1. r = rh + rl: x - k p1 exact, minus k p2 and k p3 by two_sum (exact
//     products), minus k p4 rounded with the low parts; where multiply-add
//     is fused, x - k q1 exact in one step, minus k q2 (an exact product)
//     by two_sum, minus k q3 rounded with the low parts;
//  2. t2 + t2l = rh^2 exactly, u = cos r - 1 and v = sin r - rh by short
//     polynomials in doubles;
//  3. y = Yh + Zh rh + [Yh u + Yl (1 + u) + Zh v + Zl rh]: Zh rh as an
//     exact product, Yh + Zh rh by fast_two_sum, the bracket in doubles,
//     then h + l, which rounds to h.
// Where the processor has fused multiply-add (Fused), the products the
// polynomials, the bracket and E add to something are not rounded on
// their own (multiply_add): one fewer rounding each, which the bound
// allows; the result is the same correctly rounded double.
// The error bound, on y and absolute:
//     |y - (h + l)| < E = (c.yu |Yh u| + c.l4 |l4| + c.w |w| + c.rt2 |rh| t2
//                          + c.rh |rh| + c.r_fixed + c.r_per_k |k|) c.growth
// with the coefficients c of model/trig_constants.h, and y rounds to h
// where h + (l - E) and h + (l + E) are the same double. Each coefficient,
// the reach of r, the reduction's constants and the table are derived
// again from first principles, step by step, and held against those used
// here by model/trig_bound_check.cc, run by the tests.
template <int W, bool Fused>
[[gnu::always_inline]] inline void fast_lanes(const Tables& t, const Doubles<W>& x,
                                              Doubles<W>& sin_out, Doubles<W>& cos_out,
                                              Integers<W>& settled_out) {
  using V = Doubles<W>;
  using I = Integers<W>;
  const V zero = V{};
  const V one = zero + 1.0;
  const V shifter = zero + constants::shifter;
  const I shifter_bits = I{} + constants::shifter_bits;
  const I inside = between<W, Fused>(magnitude(x), constants::fast_low, constants::fast_high);
  const V xv = select<W, Fused>(inside, x, one);
  // 1. k and r.
  const V shifted = xv * constants::steps_per_radian + shifter;
  const V kd = shifted - shifter;
  const I k = bits_of<I>(shifted) - shifter_bits;
  V rh, rl;
  if constexpr (Fused) {
    // x - k q1 exact in one fused step, k q2 as an exact product.
    const V a = multiply_add<Fused>(-kd, t.q1, xv);
    V p, pe, s, e;
    two_product<Fused>(kd, zero + t.q2, p, pe);
    two_sum(a, -p, s, e);
    two_sum(s, multiply_add<Fused>(-kd, t.q3, e - pe), rh, rl);
  } else {
    const V a = xv - kd * t.p1;  // exact
    V s1, e1, s2, e2;
    two_sum(a, -(kd * t.p2), s1, e1);
    two_sum(s1, -(kd * t.p3), s2, e2);
    two_sum(s2, (e1 + e2) - kd * t.p4, rh, rl);
  }
  // The table's point, and the sign of odd half-turns.
  const I m = k & 511;
  const I half_turn_sign = (k << 54) & static_cast<std::int64_t>(0x8000000000000000u);
  V sh, sl, ch, cl;
  entries<W>(t, m, sh, sl, ch, cl);
  // 2. cos r - 1 and sin r - rh.
  V t2, t2l;
  two_product<Fused>(rh, rh, t2, t2l);
  using constants::cos4, constants::cos6, constants::sin3, constants::sin5, constants::sin7;
  const V m1 = multiply_add<Fused>(-rh, rl, -0.5 * t2l);
  const V u = multiply_add<Fused>(
      -0.5, t2, multiply_add<Fused>(t2 * t2, multiply_add<Fused>(t2, cos6, zero + cos4), m1));
  const V v = multiply_add<Fused>(
      rh * t2, multiply_add<Fused>(t2, multiply_add<Fused>(t2, sin7, zero + sin5), zero + sin3),
      rl);
  constexpr constants::ErrorCoefficients c = constants::error;
  const V common = multiply_add<Fused>(
      c.rt2, magnitude(rh) * t2,
      multiply_add<Fused>(c.rh, magnitude(rh),
                          multiply_add<Fused>(c.r_per_k, magnitude(kd), zero + c.r_fixed)));
  // 3. The two results.
  const Integers<W> sin_ok = one_result<W, Fused>(sh, sl, ch, cl, rh, u, v, common, sin_out);
  const Integers<W> cos_ok = one_result<W, Fused>(ch, cl, -sh, -sl, rh, u, v, common, cos_out);
  sin_out = bits_of<V>(bits_of<I>(sin_out) ^ half_turn_sign);
  cos_out = bits_of<V>(bits_of<I>(cos_out) ^ half_turn_sign);
  settled_out = inside & sin_ok & cos_ok;
}

}  // namespace model::trig::kernel

#endif
