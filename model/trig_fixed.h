// Fixed-point numbers of many bits and their arithmetic: what the accurate
// path and the fast path's table are computed with.
#ifndef DIFFRACTION_MODEL_TRIG_FIXED_H
#define DIFFRACTION_MODEL_TRIG_FIXED_H

#include <array>
#include <cstdint>

namespace model::trig::fixed {

// value = ±(limb[0] + limb[1] 2^-64 + ... + limb[n] 2^-64n), with n fraction
// limbs of 64 bits. Every operation truncates below 2^-64n, an error of less
// than one unit there; the callers bound what those errors add up to.
constexpr int max_limbs = 24;  // 1536 fraction bits

struct Fixed {
  bool negative = false;
  std::array<std::uint64_t, max_limbs + 1> limb{};
};

Fixed add(const Fixed& a, const Fixed& b, int n);
Fixed subtract(const Fixed& a, const Fixed& b, int n);
Fixed negated(Fixed a);
// a b, truncated below 2^-64n (the integer part must stay below 2^64).
Fixed multiply(const Fixed& a, const Fixed& b, int n);
Fixed multiply_small(const Fixed& a, std::uint64_t k, int n);
Fixed divide_small(const Fixed& a, std::uint64_t d, int n);
// x exactly when its last bit is at or above 2^-64n and |x| < 2^64.
Fixed from_double(double x, int n);
// The double nearest to a, ties to even.
double to_double(const Fixed& a, int n);
// a with the bits below 2^-bits cleared.
Fixed truncated(Fixed a, int bits);

// pi/2 to max_limbs limbs, of which the callers use at most max_limbs - 2.
const Fixed& half_pi();

// sin and cos of a fixed r, |r| < 1, by their series, error below
// 2^(16 - 64n) each.
void series(const Fixed& r, int n, Fixed& sine, Fixed& cosine);

// Whether v ± 2^(33 - 64n) round to the same double; that double is then
// the correctly rounded value of anything between.
bool settled(const Fixed& v, int n, double& result);

}  // namespace model::trig::fixed

#endif
