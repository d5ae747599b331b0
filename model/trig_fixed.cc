#include "model/trig_fixed.h"

#include <cmath>

namespace model::trig::fixed {
namespace {

// GCC and Clang both have it, WebAssembly too.
__extension__ typedef unsigned __int128 u128;

bool is_zero(const Fixed& a, int n) {
  for (int i = 0; i <= n; ++i)
    if (a.limb[i] != 0) return false;
  return true;
}

int compare_magnitude(const Fixed& a, const Fixed& b, int n) {
  for (int i = 0; i <= n; ++i)
    if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
  return 0;
}

// |a| + |b| and |a| - |b| (|a| >= |b|), the sign left to the caller.
Fixed add_magnitude(const Fixed& a, const Fixed& b, int n) {
  Fixed r;
  std::uint64_t carry = 0;
  for (int i = n; i >= 0; --i) {
    const u128 s = static_cast<u128>(a.limb[i]) + b.limb[i] + carry;
    r.limb[i] = static_cast<std::uint64_t>(s);
    carry = static_cast<std::uint64_t>(s >> 64);
  }
  return r;
}

Fixed subtract_magnitude(const Fixed& a, const Fixed& b, int n) {
  Fixed r;
  std::uint64_t borrow = 0;
  for (int i = n; i >= 0; --i) {
    const std::uint64_t d = a.limb[i] - b.limb[i] - borrow;
    borrow = (a.limb[i] < b.limb[i] || (a.limb[i] == b.limb[i] && borrow)) ? 1 : 0;
    r.limb[i] = d;
  }
  return r;
}

}  // namespace

Fixed add(const Fixed& a, const Fixed& b, int n) {
  if (a.negative == b.negative) {
    Fixed r = add_magnitude(a, b, n);
    r.negative = a.negative;
    return r;
  }
  if (compare_magnitude(a, b, n) >= 0) {
    Fixed r = subtract_magnitude(a, b, n);
    r.negative = a.negative;
    return r;
  }
  Fixed r = subtract_magnitude(b, a, n);
  r.negative = b.negative;
  return r;
}

Fixed negated(Fixed a) {
  a.negative = !a.negative;
  return a;
}

Fixed subtract(const Fixed& a, const Fixed& b, int n) { return add(a, negated(b), n); }

Fixed multiply(const Fixed& a, const Fixed& b, int n) {
  // Little-endian digits of a 2^64n and b 2^64n; their product, shifted
  // down by n digits, is the result.
  std::array<std::uint64_t, 2 * max_limbs + 2> product{};
  for (int i = 0; i <= n; ++i) {
    const std::uint64_t ai = a.limb[n - i];
    if (ai == 0) continue;
    std::uint64_t carry = 0;
    for (int j = 0; j <= n; ++j) {
      const u128 t = static_cast<u128>(ai) * b.limb[n - j] + product[i + j] + carry;
      product[i + j] = static_cast<std::uint64_t>(t);
      carry = static_cast<std::uint64_t>(t >> 64);
    }
    for (int k = i + n + 1; carry != 0; ++k) {
      const u128 t = static_cast<u128>(product[k]) + carry;
      product[k] = static_cast<std::uint64_t>(t);
      carry = static_cast<std::uint64_t>(t >> 64);
    }
  }
  Fixed r;
  r.negative = a.negative != b.negative;
  for (int m = 0; m <= n; ++m) r.limb[n - m] = product[m + n];
  return r;
}

Fixed multiply_small(const Fixed& a, std::uint64_t k, int n) {
  Fixed r;
  r.negative = a.negative;
  std::uint64_t carry = 0;
  for (int i = n; i >= 0; --i) {
    const u128 t = static_cast<u128>(a.limb[i]) * k + carry;
    r.limb[i] = static_cast<std::uint64_t>(t);
    carry = static_cast<std::uint64_t>(t >> 64);
  }
  return r;
}

Fixed divide_small(const Fixed& a, std::uint64_t d, int n) {
  Fixed r;
  r.negative = a.negative;
  u128 remainder = 0;
  for (int i = 0; i <= n; ++i) {
    const u128 t = (remainder << 64) | a.limb[i];
    r.limb[i] = static_cast<std::uint64_t>(t / d);
    remainder = t % d;
  }
  return r;
}

Fixed from_double(double x, int n) {
  Fixed r;
  r.negative = std::signbit(x);
  if (x == 0) return r;
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(x), &exponent);  // [0.5, 1)
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  // |x| = mantissa 2^(exponent - 53); as digits of 2^-64n, a left shift of:
  int shift = exponent - 53 + 64 * n;
  if (shift < 0) return r;  // below the precision (not met: callers keep x >= 2^-27)
  // Bit `shift` of the little-endian digits is limb n - shift / 64.
  const int digit = shift / 64, bit = shift % 64;
  r.limb[n - digit] |= mantissa << bit;
  if (bit != 0 && n - digit - 1 >= 0) r.limb[n - digit - 1] |= mantissa >> (64 - bit);
  return r;
}

double to_double(const Fixed& a, int n) {
  int top = 0;  // index of the first non-zero limb
  while (top <= n && a.limb[top] == 0) ++top;
  if (top > n) return a.negative ? -0.0 : 0.0;
  const int lead = 63 - __builtin_clzll(a.limb[top]);  // bit of limb[top]
  // The 64 bits from the leading one down, then whether any bit is left.
  std::uint64_t bits = a.limb[top] << (63 - lead);
  if (lead != 63 && top + 1 <= n) bits |= a.limb[top + 1] >> (lead + 1);
  // The bits of limb[top + 1] not taken (all of them when lead is 63).
  bool sticky =
      top + 1 <= n && (lead == 63 ? a.limb[top + 1] != 0 : (a.limb[top + 1] << (63 - lead)) != 0);
  for (int i = top + 2; i <= n && !sticky; ++i) sticky = a.limb[i] != 0;
  // bits holds 64 significant bits: keep 53, round on the other 11.
  std::uint64_t mantissa = bits >> 11;
  const std::uint64_t rest = bits & 0x7FF;
  if (rest > 0x400 || (rest == 0x400 && (sticky || (mantissa & 1)))) ++mantissa;
  // The leading one stands for 2^(lead - 64 top); mantissa has 53 bits
  // (54 after a carry, which ldexp takes as it is).
  const int exponent = lead - 64 * top - 52;
  const double magnitude = std::ldexp(static_cast<double>(mantissa), exponent);
  return a.negative ? -magnitude : magnitude;
}

Fixed truncated(Fixed a, int bits) {
  // limb[1..whole] kept whole, the first `part` bits of limb[whole + 1].
  const int whole = bits / 64, part = bits % 64;
  for (int i = whole + 2; i <= max_limbs; ++i) a.limb[i] = 0;
  if (whole + 1 <= max_limbs)
    a.limb[whole + 1] = part == 0 ? 0 : a.limb[whole + 1] & ~(~std::uint64_t{0} >> part);
  return a;
}

namespace {

// atan(1/m) by its series, to n limbs; error below 2 units of 2^-64n a term.
Fixed arc_tangent_of_inverse(std::uint64_t m, int n) {
  Fixed one;
  one.limb[0] = 1;
  Fixed power = divide_small(one, m, n);  // 1/m^(2k+1)
  Fixed sum = power;
  for (std::uint64_t k = 1; !is_zero(power, n); ++k) {
    power = divide_small(divide_small(power, m, n), m, n);
    const Fixed term = divide_small(power, 2 * k + 1, n);
    sum = (k & 1) ? subtract(sum, term, n) : add(sum, term, n);
  }
  return sum;
}

}  // namespace

// pi/2 to max_limbs limbs: 8 atan(1/5) - 2 atan(1/239) (Machin), with two
// guard limbs for the series' truncations.
const Fixed& half_pi() {
  static const Fixed value = [] {
    constexpr int n = max_limbs;
    // Computed at n limbs and then shifted down: the guard is the limbs
    // not needed (the callers use at most max_limbs - 2).
    return subtract(multiply_small(arc_tangent_of_inverse(5, n), 8, n),
                    multiply_small(arc_tangent_of_inverse(239, n), 2, n), n);
  }();
  return value;
}

// sin and cos of a fixed r, |r| < 1, by their series, error below
// 2^(16 - 64n) each (each term costs at most a few units; fewer than 300
// terms at the most bits).
void series(const Fixed& r, int n, Fixed& sine, Fixed& cosine) {
  const Fixed square = multiply(r, r, n);
  Fixed term = r;  // r^k / k!, k odd
  sine = r;
  for (std::uint64_t k = 3; !is_zero(term, n); k += 2) {
    term = divide_small(multiply(term, square, n), (k - 1) * k, n);
    term = negated(term);
    sine = add(sine, term, n);
  }
  Fixed one;
  one.limb[0] = 1;
  term = one;  // r^k / k!, k even
  cosine = one;
  for (std::uint64_t k = 2; !is_zero(term, n); k += 2) {
    term = divide_small(multiply(term, square, n), (k - 1) * k, n);
    term = negated(term);
    cosine = add(cosine, term, n);
  }
}

bool settled(const Fixed& v, int n, double& result) {
  Fixed error;
  error.limb[n] = std::uint64_t{1} << 33;
  const double low = to_double(subtract(v, error, n), n);
  const double high = to_double(add(v, error, n), n);
  result = low;
  return low == high;
}

}  // namespace model::trig::fixed
