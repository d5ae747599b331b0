// Writes the hard cases for the correct rounding of sine and cosine,
// model/trig_hard_cases.txt, found with MPFR:
//
//   trig_hard_cases_make > model/trig_hard_cases.txt
//
// Each line of the output is an argument, in hexadecimal, and how many of
// its neighbours either side the tests take too.
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

std::int64_t bits_of(double x) {
  std::int64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

double from_bits(std::int64_t b) {
  double x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

mpfr_t argument, value, gap;

// How far f(x) lies from the nearest midpoint between two doubles, in units
// of the last place of f(x) (0 to 1/2).
double from_midpoint(double x, bool cosine) {
  mpfr_set_d(argument, x, MPFR_RNDN);
  (cosine ? mpfr_cos : mpfr_sin)(value, argument, MPFR_RNDN);
  const double nearest = mpfr_get_d(value, MPFR_RNDN);
  int exponent = 0;
  std::frexp(nearest, &exponent);
  mpfr_mul_2si(gap, value, 53 - exponent, MPFR_RNDN);  // in units of the last place
  mpfr_frac(gap, gap, MPFR_RNDN);
  return std::fabs(std::fabs(mpfr_get_d(gap, MPFR_RNDN)) - 0.5);
}

// Below 2^-22, x - sin x is about x^3/6, a few units of x's last place
// that grow smoothly with x: each time it passes a half-integer number of
// them, sin x lies within far less than 2^-100 of a midpoint for the
// doubles there. The first of each, by bisection.
void sine_near_zero() {
  // (x - sin x) / ulp(x) - (k + 1/2), ulp(x) taken in x's binade.
  auto excess = [](double x, double k) {
    mpfr_set_d(argument, x, MPFR_RNDN);
    mpfr_sin(value, argument, MPFR_RNDN);
    mpfr_sub(gap, argument, value, MPFR_RNDN);
    int exponent = 0;
    std::frexp(x, &exponent);
    mpfr_mul_2si(gap, gap, 53 - exponent, MPFR_RNDN);
    return mpfr_get_d(gap, MPFR_RNDN) - (k + 0.5);
  };
  std::printf(
      "# sin, 2^-26 to 2^-22: x - sin x passes a half-integer number of units\n"
      "# of x's last place; the first such x by bisection, 64 neighbours.\n");
  for (int e = -26; e < -22; ++e) {
    const double low = std::ldexp(1.0, e), high = std::nextafter(std::ldexp(1.0, e + 1), 0.0);
    for (double k = 0; excess(high, k) > 0; ++k) {
      if (excess(low, k) > 0) continue;
      std::int64_t a = bits_of(low), b = bits_of(high);
      while (b - a > 1) {
        const std::int64_t m = a + (b - a) / 2;
        (excess(from_bits(m), k) > 0 ? b : a) = m;
      }
      std::printf("%a 64\n", from_bits(a));
    }
  }
}

// Below 2^-18, 1 - cos x is about x^2/2, and cos x lies on a midpoint
// 1 - (k + 1/2) 2^-53 where x = sqrt((2k + 1) 2^-53): the double nearest
// that x is within x 2^-53 units of the last place of it (far less than
// 2^-90 relatively). Every k up to 64, then four a binade up to 2^-18.
void cosine_near_zero() {
  std::printf(
      "# cos, 2^-26 to 2^-18: x nearest to sqrt((2k + 1) 2^-53), where 1 - cos x\n"
      "# is about (k + 1/2) 2^-53, on a midpoint; 8 neighbours.\n");
  mpfr_t root;
  mpfr_init2(root, 200);
  double previous = 0;
  for (int j = 0;; ++j) {
    const double k = j <= 64 ? j : std::floor(std::exp2(6 + (j - 64) / 4.0));
    mpfr_set_d(root, 2 * k + 1, MPFR_RNDN);
    mpfr_mul_2si(root, root, -53, MPFR_RNDN);
    mpfr_sqrt(root, root, MPFR_RNDN);
    const double x = mpfr_get_d(root, MPFR_RNDN);
    if (x > 0x1p-18) break;
    if (x >= 0x1p-26 && x != previous) std::printf("%a 8\n", x);
    previous = x;
  }
  mpfr_clear(root);
}

// From 2^-18 to 2^22, in each binade and for each function, the arguments
// among 2^17 consecutive doubles from a point in the binade whose result
// lies nearest a midpoint: 2^-17 units of the last place or so, where the
// fast path's rounding test decides.
void searched() {
  std::printf(
      "# sin and cos, 2^-18 to 2^22: in each binade the 4 nearest a midpoint\n"
      "# among 2^17 consecutive doubles from 1.3 times its start; no neighbours.\n");
  constexpr int keep = 4;
  mpfr_set_prec(value, 128);  // enough to see 2^-60 units, and faster
  mpfr_set_prec(gap, 128);
  for (int e = -18; e < 22; ++e) {
    for (const bool cosine : {false, true}) {
      double best[keep], distance[keep];
      for (int i = 0; i < keep; ++i) best[i] = 0, distance[i] = 1;
      const std::int64_t start = bits_of(std::ldexp(1.3, e));
      for (std::int64_t b = start; b < start + (1 << 17); ++b) {
        const double x = from_bits(b);
        const double d = from_midpoint(x, cosine);
        int worst = 0;
        for (int i = 1; i < keep; ++i)
          if (distance[i] > distance[worst]) worst = i;
        if (d < distance[worst]) best[worst] = x, distance[worst] = d;
      }
      for (int i = 0; i < keep; ++i) std::printf("%a 0\n", best[i]);
    }
  }
}

}  // namespace

int main() {
  mpfr_init2(argument, 53);
  mpfr_init2(value, 300);
  mpfr_init2(gap, 300);
  std::printf(
      "# Hard cases for the correct rounding of sin and cos over the fast path's\n"
      "# range, 2^-26 to 2^22: an argument, then how many neighbours either side\n"
      "# the tests take too. Written by trig_hard_cases_make (MPFR).\n");
  sine_near_zero();
  cosine_near_zero();
  searched();
  mpfr_clear(argument);
  mpfr_clear(value);
  mpfr_clear(gap);
}
