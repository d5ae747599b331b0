#include "model/trig_bound_terms.h"

#include "model/trig_constants.h"

namespace model::trig::bound {
namespace {

constexpr mpfr_prec_t bits = 320;
mpfr_rnd_t rounding = MPFR_RNDN;

}  // namespace

Real::Real(double v) {
  mpfr_init2(value_, bits);
  mpfr_set_d(value_, v, rounding);
}
Real::Real(const Real& other) {
  mpfr_init2(value_, bits);
  mpfr_set(value_, other.value_, rounding);
}
Real& Real::operator=(const Real& other) {
  mpfr_set(value_, other.value_, rounding);
  return *this;
}
Real::~Real() { mpfr_clear(value_); }

void Real::upward() { rounding = MPFR_RNDU; }

Real Real::power(int exponent) {
  Real r;
  mpfr_set_si_2exp(r.value_, 1, exponent, rounding);
  return r;
}

Real Real::max(const Real& a, const Real& b) { return mpfr_cmp(a.value_, b.value_) >= 0 ? a : b; }

Real operator+(const Real& a, const Real& b) {
  Real r;
  mpfr_add(r.value_, a.value_, b.value_, rounding);
  return r;
}
Real operator-(const Real& a, const Real& b) {
  Real r;
  mpfr_sub(r.value_, a.value_, b.value_, rounding);
  return r;
}
Real operator*(const Real& a, const Real& b) {
  Real r;
  mpfr_mul(r.value_, a.value_, b.value_, rounding);
  return r;
}
Real operator/(const Real& a, const Real& b) {
  Real r;
  mpfr_div(r.value_, a.value_, b.value_, rounding);
  return r;
}
Real Real::magnitude() const {
  Real r;
  mpfr_abs(r.value_, value_, rounding);
  return r;
}
Real Real::sin() const {
  Real r;
  mpfr_sin(r.value_, value_, rounding);
  return r;
}
Real Real::cos() const {
  Real r;
  mpfr_cos(r.value_, value_, rounding);
  return r;
}
Real Real::truncated(int after) const {
  Real r;
  mpfr_mul_2si(r.value_, value_, after, MPFR_RNDN);  // exact
  mpfr_trunc(r.value_, r.value_);
  mpfr_mul_2si(r.value_, r.value_, -after, MPFR_RNDN);
  return r;
}
double Real::nearest() const { return mpfr_get_d(value_, MPFR_RNDN); }
double Real::up() const { return mpfr_get_d(value_, MPFR_RNDU); }
double Real::down() const { return mpfr_get_d(value_, MPFR_RNDD); }

Real Real::pi() {
  Real r;
  mpfr_const_pi(r.value_, rounding);
  return r;
}
Real pi() { return Real::pi(); }

Real eps() { return Real::power(-53); }

namespace {

// A positive x lowered by far more than the roundings that formed it: for
// a denominator, where a bound must not be too large.
Real lower(const Real& x) { return x - x * Real::power(-300); }

Real powers(const Real& x, int n) {
  Real r(1);
  for (int k = 0; k < n; ++k) r = r * x;
  return r;
}

}  // namespace

// Each RN below is one rounding to nearest, taken as any error up to eps
// of its result. On the paths with fused multiply-add a product added to
// something else (RN(k p4), RN(t2 cos6), RN(zh v), ...) is not rounded on
// its own: an error of 0 where eps is allowed, so the same terms cover
// both forms. No exact error (two_sum, fast_two_sum, two_product) is taken
// from a fused result.
Terms derive(const Reduction& red, const Real& tau) {
  Real::upward();
  const Real e = eps(), one(1), half(0.5);
  const Real g = powers(one + e, 6);  // a growth that covers a few roundings
  Terms t;

  // 1. r = rh + rl. s1 = a - k p2 and s2 = s1 - k p3 (two_sum, exact) lie
  // within r_max + k_max |pi/512 - p1 - p2| of 0, and e1, e2 within eps of
  // them. Then rh + rl = s2 + RN(RN(e1 + e2) - RN(k p4)), exactly: the
  // errors are RN(e1 + e2), eps of it; RN(k p4), eps |k| p4; the
  // subtraction, eps of both; and pi/512's rest, |k| times. y moves by at
  // most as much as r.
  const Real s_max = red.r_max + red.k_max * red.step_error_12;
  const Real e12 = e * s_max * 2;
  t.r_fixed = e * e12 + e * e12 * (one + e);
  t.r_per_k = red.step_rest + e * red.p4 + e * red.p4 * g;
  // 1'. Where multiply-add is fused: a = x - k q1 exact; p + pe = k q2
  // exactly; s + e1 = a - p exactly (two_sum), |s| within |a| + |p| and
  // |e1| within eps |s|; then rh + rl = s + RN(RN(e1 - pe) - k q3),
  // exactly: the errors are eps of |e1 - pe| and eps of the sum, and
  // pi/512's rest, |k| times.
  const Real kq2_max = red.k_max * red.q2 * (one + e);
  const Real sf_max = (red.r_max + red.k_max * red.q_error_1 + kq2_max) * (one + e);
  t.r_fixed_fused = e * e * sf_max * (one + one + e) * g;
  t.r_per_k_fused = red.q_rest + (e * e * red.q2 * (one + one + e) + e * red.q3) * g;
  const Real r_fixed_max = Real::max(t.r_fixed, t.r_fixed_fused);
  const Real r_per_k_max = Real::max(t.r_per_k, t.r_per_k_fused);
  t.rh_max = (red.r_max + r_fixed_max + r_per_k_max * red.k_max) * (one + e);
  const Real r_top = t.rh_max * (one + e);  // |rh + rl|
  const Real t2_max = t.rh_max.square() * (one + e);
  // t2 = RN(rh^2) stands for r^2 = t2 + t2l + 2 rh rl + rl^2 in the small
  // terms: r^2 = t2 (1 + rho).
  const Real rho = e * 3 * g;

  // 2a. u = cos r - 1 = -t2/2 + B, B = RN(m1 + Q), m1 = RN(-t2l/2 -
  // RN(rh rl)), Q = RN(RN(t2 t2) P), P = RN(cos4 + RN(t2 cos6)), against
  // -r^2/2 + r^4 (1/24 - r^2/720) and Taylor's rest, below r^8/8!; -rl^2/2
  // is left out. Its error: eps |u| (the last rounding) + au.
  const Real m1_max = e * t2_max * (half + one) * g;
  const Real m1_error = e * e * t2_max * g + e * m1_max;
  const Real p_max = (one / 24 + t2_max / 720) * g;
  const Real p_error =
      (Real(constants::cos4) - one / 24).magnitude() +
      t2_max * (e / 720 + (Real(constants::cos6) + one / 720).magnitude() + rho / 720) * g +
      e * p_max;
  const Real tt_max = t2_max.square() * (one + e);
  const Real tt_error = t2_max.square() * (powers(one + rho, 2) - one + e) * g;  // vs r^4
  const Real q_max = tt_max * p_max * g;
  const Real q_error = tt_max * p_error + p_max * tt_error + tt_error * p_error + e * q_max;
  const Real au =
      powers(r_top, 8) / 40320 + e * e * t2_max / 2 + m1_error + q_error + e * (m1_max + q_max) * g;
  const Real u_max = (t2_max / 2 + m1_max + q_max) * g;

  // 2b. v = sin r - rh = RN(rl + X), X = RN(RN(rh t2) P3), P3 = RN(sin3 +
  // RN(t2 S5)), S5 = RN(sin5 + RN(t2 sin7)), against rl + r^3 (-1/6 +
  // r^2/120 - r^4/5040) and Taylor's rest, below |r|^9/9!. RN(rh t2) is
  // within sigma |rh|^3 of r^3; all in units of |rh| t2: cv |rh| t2 +
  // dv |rh|.
  const Real sigma = powers(one + e, 2) + powers(one + e, 3) - one - one;
  const Real s5_max = (one / 120 + t2_max / 5040) * g;
  const Real s5_error =
      (Real(constants::sin5) - one / 120).magnitude() +
      t2_max * (e / 5040 + (Real(constants::sin7) + one / 5040).magnitude() + rho / 5040) +
      e * s5_max;
  const Real p3_max = (one / 6 + t2_max * s5_max) * g;
  const Real p3_error = (Real(constants::sin3) + one / 6).magnitude() + e * p3_max +
                        t2_max * (e * s5_max + s5_error + rho * s5_max) * g;
  const Real cv =
      g * (e * p3_max + sigma * p3_max + p3_error) + g * powers(r_top, 6) / 362880 + e * p3_max * g;
  const Real dv = e * e * g;

  // 3. Where Yh is not 0, the table's point A is pi/512 or more from a zero
  // of y, and x within |r| of A: |Y / y| <= sin(pi/512) / sin(pi/512 -
  // |r|). |w| is |y| within |low|, which is small beside it.
  const Real step = pi() / 512;
  const Real y_min = lower((step - r_top).sin());
  const Real ratio = step.sin() / y_min;
  const Real yu_over_y = ratio * g * u_max;
  const Real l4_over_y =
      e * 2 + e * ratio * g + (e * 3 * t.rh_max + t.rh_max * t2_max * p3_max * g) / y_min;
  const Real low_over_y = (yu_over_y + l4_over_y) * g;
  const Real w_over_y = lower(one - (low_over_y + Real::power(-40)));
  t.yh_over_w = ratio * g / w_over_y;
  // Where Yh is 0, w = Zh rh and low is l4, of v and the small terms.
  const Real low_over_q = (t2_max * p3_max * g + e * 4) / lower(one - e);
  t.low_over_w = Real::max(low_over_y / w_over_y, low_over_q);
  const Real yh = t.yh_over_w;

  // The coefficients. Of |Yh u|: u's eps, yu's rounding, low's.
  t.yu = e * g + e + e;
  // Of |l4|: its last rounding, low's.
  t.l4 = e + e;
  // Of |w|: u's au and the table's tau, times |Yh|; the roundings of
  // RN(z + g), RN(yl u), RN(RN(yl u) + yl) and their sum (z and yl within
  // eps of w and Yh), yl times u's error; the rounding test's own two
  // roundings, of l -+ E within eps of ulp(h) / 2 each.
  t.w = yh * (au + tau * (one + u_max) * g + e * e * u_max * g + e * (e * u_max + au) +
              e * e * (one + u_max) * g + e * e * (one + u_max) * g) +
        e * e + e * e * g + e * e * 2 * (one + t.low_over_w) * g;
  // Of |rh| t2: v's cv; the roundings of RN(zh v) and RN(zh v + zl rh);
  // Zl v left out (|Zl| within eps of |Zh| <= 1).
  t.rt2 = cv + e * p3_max * g * 3;
  // Of |rh|: v's dv; the parts eps^2 |rh| of the same roundings and of
  // RN(z + g), RN(zl rh) and the sum; the table's tau, times |sin r|.
  t.rh = dv + e * e * g * 7 + tau * g;
  // E is formed in doubles, of positive terms: its longest chain of
  // roundings, from RN(|rh| t2) to the product by growth, is 6 (fewer where
  // multiply-adds are fused); 7 are allowed for.
  t.growth = one / lower(powers(one - e, 7));
  return t;
}

}  // namespace model::trig::bound
