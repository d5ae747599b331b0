#include "model/correct_trig.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace model::trig {
namespace {

// --- Fixed-point numbers of many bits: the accurate path and the tables ---
//
// value = ±(limb[0] + limb[1] 2^-64 + ... + limb[n] 2^-64n), with n fraction
// limbs of 64 bits. Every operation truncates below 2^-64n, an error of less
// than one unit there; the callers bound what those errors add up to.
constexpr int max_limbs = 24;  // 1536 fraction bits

struct Fixed {
  bool negative = false;
  std::array<std::uint64_t, max_limbs + 1> limb{};
};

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

// a b, truncated below 2^-64n (the integer part must stay below 2^64).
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

// x exactly when its last bit is at or above 2^-64n and |x| < 2^64.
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

// The double nearest to a, ties to even.
double to_double(const Fixed& a, int n) {
  int top = 0;  // index of the first non-zero limb
  while (top <= n && a.limb[top] == 0) ++top;
  if (top > n) return a.negative ? -0.0 : 0.0;
  const int lead = 63 - __builtin_clzll(a.limb[top]);  // bit of limb[top]
  // The 64 bits from the leading one down, then whether any bit is left.
  std::uint64_t bits = a.limb[top] << (63 - lead);
  if (lead != 63 && top + 1 <= n) bits |= a.limb[top + 1] >> (lead + 1);
  // The bits of limb[top + 1] not taken (all of them when lead is 63).
  bool sticky = top + 1 <= n && (lead == 63 ? a.limb[top + 1] != 0
                                            : (a.limb[top + 1] << (63 - lead)) != 0);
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

// a with the bits below 2^-bits cleared.
Fixed truncated(Fixed a, int bits) {
  // limb[1..whole] kept whole, the first `part` bits of limb[whole + 1].
  const int whole = bits / 64, part = bits % 64;
  for (int i = whole + 2; i <= max_limbs; ++i) a.limb[i] = 0;
  if (whole + 1 <= max_limbs)
    a.limb[whole + 1] = part == 0 ? 0 : a.limb[whole + 1] & ~(~std::uint64_t{0} >> part);
  return a;
}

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

std::atomic<std::size_t> accurate_count{0};

// Whether v ± 2^(33 - 64n) round to the same double; that double is then
// the correctly rounded value of anything between.
bool settled(const Fixed& v, int n, double& result) {
  Fixed error;
  error.limb[n] = std::uint64_t{1} << 33;
  const double low = to_double(subtract(v, error, n), n);
  const double high = to_double(add(v, error, n), n);
  result = low;
  return low == high;
}

// --- The fast path's constants -------------------------------------------

// The step of the reduction, pi/512, as p1 + p2 + p3 + p4 + (less than
// 2^-130): p1, p2 and p3 have at most 23 significant bits, so k p1, k p2
// and k p3 are exact for |k| < 2^30. And sin(m pi/512), cos(m pi/512) for
// m = 0..256 (a quarter turn), each as a sum of two doubles within 2^-106
// relatively, side by side so that a lane takes its four with one load.
struct Entry {
  double sin_high, sin_low, cos_high, cos_low;
};
struct Tables {
  double p1, p2, p3, p4;
  alignas(32) std::array<Entry, 257> entry;
};

const Tables& tables() {
  static const Tables value = [] {
    constexpr int n = 4;
    Tables t{};
    const Fixed step = divide_small(half_pi(), 256, n);  // exact: a power of two
    // step < 2^-7: its parts end at 2^-30, 2^-53 and 2^-76.
    Fixed rest = step;
    double* parts[] = {&t.p1, &t.p2, &t.p3};
    for (int part = 0; part < 3; ++part) {
      const Fixed kept = truncated(rest, 30 + 23 * part);
      *parts[part] = to_double(kept, n);  // exact: at most 23 bits
      rest = subtract(rest, kept, n);
    }
    t.p4 = to_double(rest, n);
    auto split = [&](const Fixed& v, double& high, double& low) {
      high = to_double(v, n);
      low = to_double(subtract(v, from_double(high, n), n), n);
    };
    // The series below pi/4; beyond, sin(m step) = cos((256 - m) step).
    for (int m = 0; m <= 128; ++m) {
      Fixed sine, cosine;
      series(multiply_small(step, static_cast<std::uint64_t>(m), n), n, sine, cosine);
      Entry& e = t.entry[static_cast<std::size_t>(m)];
      Entry& mirror = t.entry[static_cast<std::size_t>(256 - m)];
      split(sine, e.sin_high, e.sin_low);
      split(cosine, e.cos_high, e.cos_low);
      mirror = {e.cos_high, e.cos_low, e.sin_high, e.sin_low};
    }
    return t;
  }();
  return value;
}

// --- Double-double arithmetic (exact transformations, no FMA needed) ----
//
// On vectors of W doubles (GCC's vector extensions): every lane takes the
// IEEE operations one double would, so every width gives the same bits.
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

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// a b - p rounded once, for the paths of processors with fused multiply-add
// (inlined into them, which have the instructions).
#define DIFFRACTION_TRIG_FUSED 1
#pragma GCC push_options
#pragma GCC target("avx2,fma")
inline Doubles<4> fused_error(Doubles<4> a, Doubles<4> b, Doubles<4> p) {
  return _mm256_fmsub_pd(a, b, p);
}
#pragma GCC pop_options
#pragma GCC push_options
#pragma GCC target("avx512f")
inline Doubles<8> fused_error(Doubles<8> a, Doubles<8> b, Doubles<8> p) {
  return _mm512_fmsub_pd(a, b, p);
}
#pragma GCC pop_options
#endif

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

template <class V, class M>
[[gnu::always_inline]] inline V select(M mask, V yes, V no) {
  return mask ? yes : no;
}

// The bits of a vector of doubles as integers.
template <class I, class V>
[[gnu::always_inline]] inline I bits_of(const V& v) {
  I bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// |v|, the sign bit cleared (one instruction; v < 0 ? -v : v is three).
template <class V>
[[gnu::always_inline]] inline V magnitude(V v) {
  using I = Integers<sizeof(V) / sizeof(double)>;
  return bits_of<V>(bits_of<I>(v) & (I{} + 0x7FFFFFFFFFFFFFFF));
}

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
  const V l4 = ((z + g) + (yl * u + yl)) + (zh * v + zl * rh);
  const V yu = yh * u;
  const V low = yu + l4;
  fast_two_sum(w, low, h, l);
  const V e = ((0x1.81p-52 * magnitude(yu) + 0x1.01p-52 * magnitude(l4)) + 0x1p-79 * magnitude(w) +
               common) *
              (1.0 + 0x1p-40);
  out = h;  // h + l rounds to h
  return h + (l - e) == h + (l + e);
}

// The fast evaluation of W arguments: sin and cos, and a lane mask of those
// the rounding test settled (all bits set) or left to the accurate path (0,
// also for x outside [2^-26, 2^22] and not finite).
//
// x = k pi/512 + r, |r| <= pi/1024 (slightly more where x k/512 rounds the
// other way: below 2^-8.3 in any case). With q = (k >> 8) & 3 and
// j = k & 255, x = q pi/2 + j pi/512 + r, and sin and cos of the table's
// point A = q pi/2 + j pi/512 are entries of the quarter-turn table, taken
// at m = j or 256 - j and signed by the quadrant. Then each of the two
// results is
//     y = Y cos r + Z sin r = Y + Y (cos r - 1) + Z sin r,
// with (Y, Z) = (sin A, cos A) for sin x and (cos A, -sin A) for cos x.
//
// The steps, and the errors the bound E counts (absolute, on y):
//  1. r = rh + rl: x - k p1 exact (x and k p1 are multiples of one unit u
//     with |x - k p1| < 2^53 u), minus k p2 and k p3 by two_sum (exact
//     products), minus k p4 rounded with the low parts: within
//     2^-112 + 2^-127 |k|. y moves by at most as much as r.
//  2. t2 + t2l = rh^2 exactly; u = cos r - 1 = -t2/2 + ((-t2l/2 - rh rl) +
//     t2^2 (1/24 - t2/720)) within 2^-53 |u| (1 + 2^-16) + 2^-81 (the last
//     addition, the small terms' roundings, the terms from r^8 left out);
//     v = sin r - rh = rl + rh t2 (-1/6 + t2 (1/120 - t2/5040)) within
//     2^-52 |rh| t2 + 2^-105 |rh|.
//  3. y = Yh + Zh rh + [Yh u + Yl (1 + u) + Zh v + Zl rh] (+ Zl v, below
//     2^-53 |v|): Zh rh as an exact product q + g; Yh + q by fast_two_sum
//     (|Yh| >= sin(pi/512) > |q| wherever Yh is not 0); the bracket
//     l4 + Yh u in doubles, each rounding at most 2^-53 of what it forms;
//     then h + l = w + low exactly, and y rounds to h.
// E = 1.5 2^-52 |Yh u| (its rounding, u's error, low's rounding)
//     + 2^-52 |l4| (its last rounding, low's) + 2^-51 |rh| t2 (v's error,
//     its roundings in l4, Zl v) + 2^-79 |w| (u's 2^-81 |Yh|, the table's
//     2^-106 and the test's own roundings, as |Yh| <= 2.01 |w|: where Y is
//     not 0, A lies pi/512 or more from a zero of y, r at most half as far,
//     so |Y / y| <= sin(pi/512) / sin(pi/1024) < 2) + 2^-102 |rh|
//     (the small roundings of l4) + the error of r, made larger by 2^-40 for
//     the roundings of E itself.
template <int W, bool Fused>
[[gnu::always_inline]] inline void fast_lanes(const Tables& t, const Doubles<W>& x,
                                              Doubles<W>& sin_out, Doubles<W>& cos_out,
                                              Integers<W>& settled_out) {
  using V = Doubles<W>;
  using I = Integers<W>;
  const V zero = V{};
  const V one = zero + 1.0;
  // Adding 1.5 2^52 rounds to an integer, found in the low bits.
  const V shifter = zero + 6755399441055744.0;
  const I shifter_bits = I{} + 0x4338000000000000;
  const V ax = magnitude(x);
  const I inside = (ax >= 0x1p-26) & (ax <= 0x1p22);
  const V xv = select(inside, x, one);
  // 1. k and r.
  const V shifted = xv * 162.97466172610083 + shifter;  // 512/pi
  const V kd = shifted - shifter;
  const I k = bits_of<I>(shifted) - shifter_bits;
  const V a = xv - kd * t.p1;
  V s1, e1, s2, e2, rh, rl;
  two_sum(a, -(kd * t.p2), s1, e1);
  two_sum(s1, -(kd * t.p3), s2, e2);
  two_sum(s2, (e1 + e2) - kd * t.p4, rh, rl);
  // The table's point: m = j in even quadrants, 256 - j in odd ones (where
  // sin A = cos((256 - j) pi/512)); sin A negative in quadrants 2 and 3,
  // cos A in 1 and 2.
  const I j = k & 255;
  const I m = ((k >> 8) & 1) != 0 ? 256 - j : j;
  const I sign = I{} + static_cast<std::int64_t>(0x8000000000000000u);
  const I sin_sign = (k << 54) & sign;
  const I cos_sign = ((k << 54) ^ (k << 55)) & sign;
  V sh, sl, ch, cl;
  for (int lane = 0; lane < W; ++lane) {
    const Entry& e = t.entry[static_cast<std::size_t>(m[lane])];
    sh[lane] = e.sin_high;
    sl[lane] = e.sin_low;
    ch[lane] = e.cos_high;
    cl[lane] = e.cos_low;
  }
  sh = bits_of<V>(bits_of<I>(sh) ^ sin_sign);
  sl = bits_of<V>(bits_of<I>(sl) ^ sin_sign);
  ch = bits_of<V>(bits_of<I>(ch) ^ cos_sign);
  cl = bits_of<V>(bits_of<I>(cl) ^ cos_sign);
  // 2. cos r - 1 and sin r - rh.
  V t2, t2l;
  two_product<Fused>(rh, rh, t2, t2l);
  const V u = -0.5 * t2 + ((-0.5 * t2l - rh * rl) + (t2 * t2) * (1.0 / 24 + t2 * (-1.0 / 720)));
  const V v = rl + (rh * t2) * (-1.0 / 6 + t2 * (1.0 / 120 + t2 * (-1.0 / 5040)));
  const V common = 0x1p-51 * (magnitude(rh) * t2) + 0x1p-102 * magnitude(rh) +
                   (0x1p-112 + 0x1p-127 * magnitude(kd));
  // 3. The two results.
  const Integers<W> sin_ok = one_result<W, Fused>(sh, sl, ch, cl, rh, u, v, common, sin_out);
  const Integers<W> cos_ok = one_result<W, Fused>(ch, cl, -sh, -sl, rh, u, v, common, cos_out);
  settled_out = inside & sin_ok & cos_ok;
}

// At most this many at a time, for the rounding test's verdicts on the
// stack.
constexpr std::size_t chunk = 256;

// The accurate path, or a value known without evaluation, for an argument
// the fast path left.
SinCos settle(double x);

// The square root of each lane.
template <class V>
[[gnu::always_inline]] inline V lane_roots(V v) {
  for (std::size_t lane = 0; lane < sizeof(V) / sizeof(double); ++lane)
    v[lane] = __builtin_sqrt(v[lane]);
  return v;
}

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
  const V phase = p.formula.phase(x, y, &lane_roots<V>);
  if (count == W) {
    std::memcpy(p.phase + k, &phase, sizeof phase);
  } else {
    for (std::size_t lane = 0; lane < count; ++lane) p.phase[k + lane] = phase[lane];
  }
}

// x[0..n), n <= chunk, W at a time, the last few in a padded vector; then
// the accurate path for the arguments the rounding test did not settle.
// The verdicts are kept a vector at a time and looked at one by one only
// in the rare chunk where one failed: taking them apart for every vector
// costs as much as a quarter of the fast path. Beside each vector, the
// next block's phases of the same indices (from `first` on, the chunk's
// place in the block), and after the last chunk those left; and the
// running sums, formed again from the chunk's start where a value was
// settled by the accurate path.
template <int W, bool Fused>
[[gnu::always_inline]] inline void fast_body(const Tables& t, const double* x, double* sin_of,
                                              double* cos_of, std::size_t n,
                                              const NextPhases* next, RunningSums* sums,
                                              std::size_t first, bool last) {
  using V = Doubles<W>;
  using I = Integers<W>;
  I verdict[chunk / W + 1];
  I all_settled = I{} - 1;
  V in{}, s, c;
  const RunningSums at_start = sums != nullptr ? *sums : RunningSums{0, 0, nullptr, nullptr};
  double sum_sin = at_start.sin, sum_cos = at_start.cos;
  // Phases from first + k to first + k + W wherever the next block has them.
  auto phases_beside = [&](std::size_t k) {
    if (next == nullptr || first + k >= next->n) return;
    const std::size_t left = next->n - (first + k);
    phase_lanes<W>(*next, first + k, left < W ? left : W);
  };
  std::size_t k = 0, vector = 0;
  for (; k + W <= n; k += W, ++vector) {
    std::memcpy(&in, x + k, sizeof in);
    phases_beside(k);
    fast_lanes<W, Fused>(t, in, s, c, verdict[vector]);
    std::memcpy(sin_of + k, &s, sizeof s);
    std::memcpy(cos_of + k, &c, sizeof c);
    all_settled &= verdict[vector];
    if (sums != nullptr) {
      for (int lane = 0; lane < W; ++lane) {
        sum_sin = s[lane] + sum_sin;
        sum_cos = c[lane] + sum_cos;
        sums->sin_after[k + lane] = sum_sin;
        sums->cos_after[k + lane] = sum_cos;
      }
    }
  }
  const std::size_t count = n - k;
  if (count != 0) {
    for (std::size_t lane = 0; lane < W; ++lane) in[lane] = lane < count ? x[k + lane] : 1.0;
    phases_beside(k);
    fast_lanes<W, Fused>(t, in, s, c, verdict[vector]);
    for (std::size_t lane = 0; lane < count; ++lane) {
      sin_of[k + lane] = s[lane];
      cos_of[k + lane] = c[lane];
      if (sums != nullptr) {
        sum_sin = s[lane] + sum_sin;
        sum_cos = c[lane] + sum_cos;
        sums->sin_after[k + lane] = sum_sin;
        sums->cos_after[k + lane] = sum_cos;
      }
    }
    all_settled &= verdict[vector];
    k += W;
  }
  if (last && next != nullptr)
    for (; first + k < next->n; k += W) phases_beside(k);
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
    // The sums again, with the settled values.
    if (sums != nullptr) {
      sum_sin = at_start.sin;
      sum_cos = at_start.cos;
      for (std::size_t j = 0; j < n; ++j) {
        sum_sin = sin_of[j] + sum_sin;
        sum_cos = cos_of[j] + sum_cos;
        sums->sin_after[j] = sum_sin;
        sums->cos_after[j] = sum_cos;
      }
    }
  }
  if (sums != nullptr) {
    sums->sin = sum_sin;
    sums->cos = sum_cos;
  }
}

using Body = void (*)(const Tables&, const double*, double*, double*, std::size_t,
                      const NextPhases*, RunningSums*, std::size_t, bool);

template <Body body>
void run_block(const double* x, double* sin_of, double* cos_of, std::size_t n,
               const NextPhases* next, RunningSums* sums) {
  const Tables& t = tables();
  RunningSums chunk_sums{0, 0, nullptr, nullptr};
  std::size_t start = 0;
  do {
    const std::size_t count = n - start < chunk ? n - start : chunk;
    if (sums != nullptr) chunk_sums = {sums->sin, sums->cos, sums->sin_after + start,
                                       sums->cos_after + start};
    body(t, x + start, sin_of + start, cos_of + start, count, next,
         sums != nullptr ? &chunk_sums : nullptr, start, start + count == n);
    if (sums != nullptr) {
      sums->sin = chunk_sums.sin;
      sums->cos = chunk_sums.cos;
    }
    start += count;
  } while (start < n);
}

// Two lanes: one SSE2 or WebAssembly vector register (four, in two
// registers each, run out of registers and took half as long again).
void body_baseline(const Tables& t, const double* x, double* s, double* c, std::size_t n,
                   const NextPhases* next, RunningSums* sums, std::size_t first, bool last) {
  fast_body<2, false>(t, x, s, c, n, next, sums, first, last);
}

// Eight lanes in the baseline's instructions: the AVX-512 path's width and
// bookkeeping on any processor, for the tests where AVX-512 is missing.
// Never chosen by sin_cos_block.
void body_eight_lanes(const Tables& t, const double* x, double* s, double* c, std::size_t n,
                      const NextPhases* next, RunningSums* sums, std::size_t first, bool last) {
  fast_body<8, false>(t, x, s, c, n, next, sums, first, last);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define DIFFRACTION_TRIG_WIDE_PATHS 1
[[gnu::target("avx2,fma")]] void body_avx2(const Tables& t, const double* x, double* s, double* c,
                                           std::size_t n, const NextPhases* next,
                                           RunningSums* sums, std::size_t first, bool last) {
  fast_body<4, true>(t, x, s, c, n, next, sums, first, last);
}
[[gnu::target("avx512f,avx512dq,avx512vl,avx512bw")]] void body_avx512(
    const Tables& t, const double* x, double* s, double* c, std::size_t n, const NextPhases* next,
    RunningSums* sums, std::size_t first, bool last) {
  fast_body<8, true>(t, x, s, c, n, next, sums, first, last);
}
#endif

const std::array<BlockPath, 3>& paths() {
#if DIFFRACTION_TRIG_WIDE_PATHS
  __builtin_cpu_init();
#endif
  static const std::array<BlockPath, 3> value = {
#if DIFFRACTION_TRIG_WIDE_PATHS
      BlockPath{"avx512", __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                              __builtin_cpu_supports("avx512vl") &&
                              __builtin_cpu_supports("avx512bw"),
                &run_block<body_avx512>},
      BlockPath{"avx2", __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"),
                &run_block<body_avx2>},
#else
      BlockPath{"avx512", false, nullptr},
      BlockPath{"avx2", false, nullptr},
#endif
      BlockPath{"baseline", true, &run_block<body_baseline>},
  };
  return value;
}

using BlockFunction = void (*)(const double*, double*, double*, std::size_t, const NextPhases*,
                               RunningSums*);

BlockFunction widest() {
  for (const BlockPath& path : paths())
    if (path.available) return path.run;
  return &run_block<body_baseline>;
}

SinCos settle(double x) {
  const double magnitude = std::fabs(x);
  if (!(magnitude <= 2147483648.0)) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan};
  }
  // Below 2^-26, sin x = x (1 - d) with 0 <= d < x^2/6 < 2^-54.5, nearer x
  // than the midpoint below it (at least 2^-54 x away); below 2^-27,
  // 1 - 2^-55 < cos x <= 1, nearer 1 than 1 - 2^-54.
  if (magnitude < 0x1p-26) return {x, magnitude < 0x1p-27 ? 1.0 : sin_cos_accurate(x).cos};
  return sin_cos_accurate(x);
}

}  // namespace

SinCos sin_cos_accurate(double x, int fraction_bits) {
  accurate_count.fetch_add(1, std::memory_order_relaxed);
  // Fixed point needs the argument's last bit (x >= 2^-27: 80 bits below
  // the point) and a result that is not tiny: sin x is zero only at x = 0,
  // which settle() answers.
  if (std::fabs(x) < 0x1p-27) return settle(x);
  // At most max_limbs - 3 limbs and two more for the work: pi/2's own
  // series errors stay in the last limb.
  constexpr int most = max_limbs - 3;
  int n = fraction_bits < 128 ? 2 : (fraction_bits + 63) / 64;
  if (n > most) n = most;
  for (;; n = n * 2 > most ? most : n * 2) {
    // r = x - k pi/2 with pi/2 to two more limbs: for |k| < 2^31 its error
    // is below 2^(31 - 64(n + 2)).
    const double kd = std::nearbyint(x * 0.63661977236758138243);
    const auto k = static_cast<std::int64_t>(kd);
    const Fixed product = multiply_small(half_pi(), static_cast<std::uint64_t>(k < 0 ? -k : k),
                                         n + 2);
    Fixed kpi = product;
    kpi.negative = k < 0;
    Fixed r = subtract(from_double(x, n + 2), kpi, n + 2);
    Fixed sine, cosine;
    series(r, n + 2, sine, cosine);
    // Errors below 2^(16 - 64(n + 2)) in the series and 2^(31 - 64(n + 2))
    // in r: within 2^(33 - 64(n + 2)) together. Quadrant k mod 4.
    const int quadrant = static_cast<int>(k & 3);
    Fixed s = (quadrant & 1) ? cosine : sine;
    Fixed c = (quadrant & 1) ? sine : cosine;
    if (quadrant & 2) s = negated(s);
    if ((quadrant + 1) & 2) c = negated(c);
    double sin_result, cos_result;
    const bool sin_done = settled(s, n + 2, sin_result);
    const bool cos_done = settled(c, n + 2, cos_result);
    // 1344 bits settle every double: the hardest cases known for binary64
    // sine and cosine need fewer than 200.
    if ((sin_done && cos_done) || n >= most) return {sin_result, cos_result};
  }
}

SinCos sin_cos(double x) {
  double s, c;
  sin_cos_block(&x, &s, &c, 1);
  return {s, c};
}

namespace {
// Chosen at the first call, not at start-up: a set-up formed while another
// file's statics start may already call in.
BlockFunction widest_path() {
  static const BlockFunction path = widest();
  return path;
}
}  // namespace

void sin_cos_block(const double* x, double* sin_of, double* cos_of, std::size_t n) {
  widest_path()(x, sin_of, cos_of, n, nullptr, nullptr);
}

void sin_cos_block(const double* x, double* sin_of, double* cos_of, std::size_t n,
                   const NextPhases& next, RunningSums& sums) {
  widest_path()(x, sin_of, cos_of, n, &next, &sums);
}

std::span<const BlockPath> block_paths() {
  static const std::array<BlockPath, 4> value = {
      paths()[0], paths()[1], BlockPath{"eight lanes", true, &run_block<body_eight_lanes>},
      paths()[2]};
  return value;
}

std::size_t accurate_calls() { return accurate_count.load(std::memory_order_relaxed); }

}  // namespace model::trig
