// The constants of the fast path of the correctly rounded sine and cosine,
// in one place for the kernel (model/trig_kernels.h) and for the program
// that derives each of them again from first principles and checks them
// (model/trig_bound_check.cc, run by the tests): what each one is and the
// argument it rests on are told there.
#ifndef DIFFRACTION_MODEL_TRIG_CONSTANTS_H
#define DIFFRACTION_MODEL_TRIG_CONSTANTS_H

#include <cstdint>

namespace model::trig::constants {

// The arguments the fast path takes, in magnitude: below, sin x rounds to
// x; above, the reduction's k would pass 2^30.
inline constexpr double fast_low = 0x1p-26;
inline constexpr double fast_high = 0x1p22;

// The reduction x = k pi/512 + r: k = x 512/pi rounded to an integer by
// adding 1.5 2^52, whose bits are then those of k in the low digits.
inline constexpr double steps_per_radian = 162.97466172610083;  // 512/pi
inline constexpr double shifter = 6755399441055744.0;           // 1.5 2^52
inline constexpr std::int64_t shifter_bits = 0x4338000000000000;
// pi/512 = p1 + p2 + p3 + p4 + (a rest): p1, p2, p3 are pi/512 cut after
// these bits below the point, so that each has at most 23 significant bits
// and k p1, k p2, k p3 are exact for |k| < 2^30; p4 the rest, rounded.
inline constexpr int part_end_bits[3] = {30, 53, 76};
// The table: sin and cos of m pi/512 for m = 0 .. table_size - 1, half a
// turn.
inline constexpr int table_size = 512;

// cos r - 1 = -r^2/2 + r^4 cos4 + r^6 cos6, sin r - r = r^3 (sin3 + r^2
// (sin5 + r^2 sin7)): Taylor's coefficients, each the nearest double.
inline constexpr double cos4 = 1.0 / 24;
inline constexpr double cos6 = -1.0 / 720;
inline constexpr double sin3 = -1.0 / 6;
inline constexpr double sin5 = 1.0 / 120;
inline constexpr double sin7 = -1.0 / 5040;

// The error bound E of one result y = h + l (absolute), as the kernel forms
// it: E = (yu |Yh u| + l4 |l4| + w |w| + rt2 |rh| t2 + rh |rh| + r_fixed
// + r_per_k |k|) growth, and y rounds to h where h + (l - E) and
// h + (l + E) are the same double.
struct ErrorCoefficients {
  double yu, l4, w, rt2, rh, r_fixed, r_per_k, growth;
};
inline constexpr ErrorCoefficients error = {
    .yu = 0x1.81p-52,
    .l4 = 0x1.01p-52,
    .w = 0x1p-79,
    .rt2 = 0x1p-51,
    .rh = 0x1p-102,
    .r_fixed = 0x1p-112,
    .r_per_k = 0x1p-127,
    .growth = 1.0 + 0x1p-40,
};

}  // namespace model::trig::constants

#endif
