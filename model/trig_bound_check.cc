// Derives again, with MPFR, every constant of the fast path of the sine and
// cosine (model/trig_constants.h and the table of model/trig_table.h) and
// the error bound its rounding test relies on, and checks those the code
// uses. Run by the tests; prints each derived value beside the code's and
// exits with 1 if any check fails.
//
// Exact constants (512/pi, the parts of pi/512, the table, the polynomial's
// coefficients) must be the doubles derived here, bit for bit. Each
// coefficient of the error bound must be at least its derived value, and
// short (at most 9 significant bits, the excess of `growth` over 1 too): a
// number a reader can read whole, with no digit the derivation does not
// account for.
//
// The derivation itself, step by step, is model/trig_bound_terms.cc. Reals
// of 320 bits; eps = 2^-53, the relative error of one rounding to nearest.
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "model/trig_bound_terms.h"
#include "model/trig_constants.h"
#include "model/trig_table.h"

namespace model::trig::bound {
namespace {

int failures = 0;

void report(bool ok, const char* what, double code, double derived) {
  std::printf("%-4s %-44s code %-24a derived %a\n", ok ? "ok" : "FAIL", what, code, derived);
  if (!ok) ++failures;
}

// The same double to the bit (a zero's sign included, which == ignores).
bool same_bits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void same(const char* what, double code, double derived) {
  report(same_bits(code, derived), what, code, derived);
}

// Significant bits of a positive double.
int significant_bits(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  return 53 - __builtin_ctzll(mantissa);
}

// A coefficient of the bound: at least `derived`, and short.
void covers(const char* what, double code, const Real& derived, double excess_of = 0) {
  const double needed = derived.up();
  report(code >= needed && significant_bits(code - excess_of) <= 9, what, code, needed);
}

void premise(const char* what, const Real& value, const Real& limit) {
  report(value.up() < limit.down(), what, value.up(), limit.down());
}

// pi/512 in parts, 512/pi and the shifter: the reduction's constants.
void check_reduction(const Tables& t, Reduction& out) {
  const Real step = pi() / 512;
  Real rest = step;
  const double* code[] = {&t.p1, &t.p2, &t.p3};
  const char* names[] = {"p1: pi/512 cut after 2^-30", "p2: the rest cut after 2^-53",
                         "p3: the rest cut after 2^-76"};
  for (int part = 0; part < 3; ++part) {
    const Real kept = rest.truncated(constants::part_end_bits[part]);
    same(names[part], *code[part], kept.nearest());
    report(significant_bits(*code[part]) <= 23, "  at most 23 bits: k p exact for |k| < 2^30",
           significant_bits(*code[part]), 23);
    rest = rest - kept;
  }
  same("p4: the rest, rounded", t.p4, rest.nearest());
  // The fused reduction's: each the double nearest to what is left.
  Real fused_rest = step;
  const double* fused[] = {&t.q1, &t.q2, &t.q3};
  const char* fused_names[] = {"q1: pi/512, rounded", "q2: the rest, rounded",
                               "q3: the rest, rounded"};
  for (int part = 0; part < 3; ++part) {
    same(fused_names[part], *fused[part], fused_rest.nearest());
    fused_rest = fused_rest - Real(*fused[part]);
  }
  out.q2 = Real(t.q2).magnitude();
  out.q3 = Real(t.q3).magnitude();
  out.q_error_1 = (step - Real(t.q1)).magnitude();
  out.q_rest = fused_rest.magnitude();
  out.p4 = Real(t.p4).magnitude();
  out.step_rest = (rest - Real(t.p4)).magnitude();
  out.step_error_12 = (step - Real(t.p1) - Real(t.p2)).magnitude();
  same("512/pi, rounded", constants::steps_per_radian, (Real(512) / pi()).nearest());
  same("shifter 1.5 2^52", constants::shifter, 0x1.8p52);
  std::int64_t bits;
  std::memcpy(&bits, &constants::shifter, sizeof bits);
  report(bits == constants::shifter_bits, "the shifter's bits", static_cast<double>(bits),
         static_cast<double>(constants::shifter_bits));
  // |x 512/pi - k| <= 1/2 + x |c - 512/pi| + eps x c, for x <= fast_high.
  const Real c(constants::steps_per_radian);
  const Real x_max(constants::fast_high);
  const Real c_error = (c - Real(512) / pi()).magnitude();
  out.k_max = x_max * c * (Real(1) + eps() * 2) + Real(1);
  premise("k below 2^30 (the parts' products exact)", out.k_max, Real::power(30));
  premise("x c below 2^51 (the shifter rounds it)", x_max * c, Real::power(51));
  out.r_max = (Real(0.5) + x_max * (c_error + eps() * c)) * step;
  std::printf("     |r| at most %a (pi/1024 = %a)\n", out.r_max.up(), (step / 2).up());
  // x - k p1 is exact where its magnitude is below 2^53 units of the
  // coarser of x's last bit and k p1's (2^-30): each binade of x from the
  // first with k != 0.
  bool exact = true;
  for (int e = -9; e < 22; ++e) {
    const double unit = std::fmin(std::ldexp(1.0, e - 52), 0x1p-30);
    const Real k = Real::power(e + 1) * c * (Real(1) + eps() * 2) + Real(1);
    const Real a = out.r_max + k * (step - Real(t.p1)).magnitude();
    if (!(a.up() < std::ldexp(unit, 53))) {
      report(false, "x - k p1 exact in the binade 2^e, e =", e, a.up());
      exact = false;
    }
  }
  if (exact) report(true, "x - k p1 exact in every binade", 0, 0);
  // The fused x - k q1, rounded once, is exact where the exact value, a
  // multiple of the coarser of x's last bit and q1's, is below 2^53 of it.
  const double q1_unit = std::ldexp(1.0, std::ilogb(t.q1) - 52);
  bool fused_exact = true;
  for (int e = -9; e < 22; ++e) {
    const double unit = std::fmin(std::ldexp(1.0, e - 52), q1_unit);
    const Real k = Real::power(e + 1) * c * (Real(1) + eps() * 2) + Real(1);
    const Real a = out.r_max + k * out.q_error_1;
    if (!(a.up() < std::ldexp(unit, 53))) {
      report(false, "x - k q1 exact in the binade 2^e, e =", e, a.up());
      fused_exact = false;
    }
  }
  if (fused_exact) report(true, "x - k q1 exact in every binade", 0, 0);
  // Below fast_low, sin x = x(1 - d), d < x^2/6: within 2^-54 x of x, so
  // x is its nearest double (model/trig_accurate.cc).
  premise("below fast_low, sin x rounds to x", Real(constants::fast_low).square() / 6,
          Real::power(-54));
}

// The table: the double nearest to each value, then the one nearest to
// what is left; and the pairs' largest relative error.
void check_table(const Tables& t, Real& table_error) {
  int wrong = 0;
  table_error = Real(0);
  constexpr int quarter = constants::table_size / 2;
  for (int m = 0; m < constants::table_size; ++m) {
    // As the code forms them: the first quadrant's j = m mod 256, by
    // sin(j pi/512) = cos((256 - j) pi/512) beyond pi/4, so that cos(pi/2)
    // is 0 exactly; past a quarter turn (cos, -sin) of j.
    const int j = m % quarter;
    const Real angle = pi() * (j <= quarter / 2 ? j : quarter - j) / 512;
    const Real sin_j = j <= quarter / 2 ? angle.sin() : angle.cos();
    const Real cos_j = j <= quarter / 2 ? angle.cos() : angle.sin();
    const Real values[] = {m < quarter ? sin_j : cos_j, m < quarter ? cos_j : Real(0) - sin_j};
    const Entry& e = t.entry[static_cast<std::size_t>(m)];
    const double code[][2] = {{e.sin_high, e.sin_low}, {e.cos_high, e.cos_low}};
    for (int which = 0; which < 2; ++which) {
      const Real& v = values[which];
      const double high = v.nearest();
      const double low = (v - Real(high)).nearest();
      if (!same_bits(high, code[which][0]) || !same_bits(low, code[which][1])) {
        if (++wrong <= 4) report(false, which ? "cos entry m =" : "sin entry m =", m, high);
      }
      if (v.up() == 0) continue;
      const Real relative = (v - Real(high) - Real(low)).magnitude() / v.magnitude();
      table_error = Real::max(table_error, relative);
    }
  }
  report(wrong == 0, "the table's 1024 pairs", wrong, 0);
  premise("the table within 2^-106 relatively", table_error, Real::power(-106));
}

void check_coefficients() {
  same("cos4 = 1/24", constants::cos4, (Real(1) / 24).nearest());
  same("cos6 = -1/720", constants::cos6, (Real(-1) / 720).nearest());
  same("sin3 = -1/6", constants::sin3, (Real(-1) / 6).nearest());
  same("sin5 = 1/120", constants::sin5, (Real(1) / 120).nearest());
  same("sin7 = -1/5040", constants::sin7, (Real(-1) / 5040).nearest());
}

void check_bound(const Reduction& reduction, const Real& table_error) {
  const Terms terms = derive(reduction, table_error);
  premise("fast_two_sum(Yh, Zh rh): |rh| below sin(pi/512)", terms.rh_max,
          (pi() / 512).sin() * (Real(1) - eps() * 2));
  premise("fast_two_sum(w, low): |low| below |w|/2", terms.low_over_w, Real(0.5));
  premise("|Yh| below 2.01 |w|", terms.yh_over_w, Real(2.01));
  const constants::ErrorCoefficients& c = constants::error;
  covers("yu: of |Yh u|", c.yu, terms.yu);
  covers("l4: of |l4|", c.l4, terms.l4);
  covers("w: of |w|", c.w, terms.w);
  covers("rt2: of |rh| t2", c.rt2, terms.rt2);
  covers("rh: of |rh|", c.rh, terms.rh);
  covers("r_fixed: of the reduction", c.r_fixed, terms.r_fixed);
  covers("r_per_k: of the reduction, per unit of |k|", c.r_per_k, terms.r_per_k);
  covers("r_fixed: of the fused reduction", c.r_fixed, terms.r_fixed_fused);
  covers("r_per_k: of the fused reduction, per unit of |k|", c.r_per_k, terms.r_per_k_fused);
  covers("growth: E's own roundings", c.growth, terms.growth, 1.0);
}

}  // namespace
}  // namespace model::trig::bound

int main() {
  using namespace model::trig::bound;
  const model::trig::Tables& t = model::trig::tables();
  Reduction reduction;
  Real table_error;
  check_reduction(t, reduction);
  check_table(t, table_error);
  check_coefficients();
  check_bound(reduction, table_error);
  std::printf("%s\n", failures == 0 ? "every constant checked" : "some constants are wrong");
  return failures == 0 ? 0 : 1;
}
