// Correctly rounded sine and cosine of a double: the double nearest to the
// exact sine or cosine of the argument, ties to even, the same bits on every
// machine and in every build. No C library promises that (each has its own
// last-bit errors, and picks another path on another processor), so the
// sums would otherwise depend on where the program runs.
//
// Ziv's strategy: a fast evaluation (a table, a short polynomial, the
// leading terms as sums of two doubles) with a proven error bound, and a
// rounding test; where the bound does not settle the
// rounding (about one argument in 10^5), an accurate evaluation in
// fixed-point arithmetic of 192 bits or more, repeated with more bits until
// it does.
//
// Arguments up to 2^31 in magnitude, the model's limit; beyond it, or for a
// NaN or an infinity, the results are NaN (the model refuses such arguments
// before it gets here).
#ifndef DIFFRACTION_MODEL_CORRECT_TRIG_H
#define DIFFRACTION_MODEL_CORRECT_TRIG_H

#include <cstddef>
#include <span>
#include <string_view>

namespace model::trig {

struct SinCos {
  double sin;
  double cos;
};

// sin(x) and cos(x), each correctly rounded.
SinCos sin_cos(double x);
inline double sin(double x) { return sin_cos(x).sin; }
inline double cos(double x) { return sin_cos(x).cos; }

// The sines and cosines of x[0..n), into sin_of and cos_of: the same bits as
// sin_cos, evaluated a vector register at a time on the widest path this
// processor has.
void sin_cos_block(const double* x, double* sin_of, double* cos_of, std::size_t n);

// The phase of a sample (x, y), mm in the aperture plane, seen from one
// observation point, each operation rounded as written, in this order; for
// doubles or for vectors of them (`root` their square root).
struct PhaseConstants {
  double offset, distance, squared_distance, two_pi, wavelength;

  template <class T, class Root>
  [[gnu::always_inline]] T phase(T x, T y, Root root) const {
    const T offset_x = x + offset;
    const T xz_distance = root(offset_x * offset_x + squared_distance);
    const T path_length = root(y * y + xz_distance * xz_distance);
    return (two_pi * (path_length - distance)) / wavelength;
  }
};

// The phases of the samples of one block, formed in the loop that
// evaluates the sines and cosines of the block before: its square roots and
// divisions go to a unit of the processor that the sines and cosines leave
// idle. phase[k] for k < n, of (x[k], y[k]).
struct NextPhases {
  const double* x;
  const double* y;
  std::size_t n;
  double* phase;
  PhaseConstants formula;
};
// Running sums of the sines and the cosines, taken in index order, one
// value after the other: sum = sin_of[k] + sum for k = 0, 1, ..., n - 1,
// each stored as it is formed (sin_after[k], cos_after[k]) and the last
// left in sin and cos. Formed in the same loop too.
struct RunningSums {
  double sin = 0;  // before the block, then after it
  double cos = 0;
  double* sin_after;
  double* cos_after;
};
void sin_cos_block(const double* x, double* sin_of, double* cos_of, std::size_t n,
                   const NextPhases& next, RunningSums& sums);

// The fast evaluation, one form a processor feature set, for tests that
// hold every form against the others; `run` runs the block with it alone
// (the rounding test's failures still go to the accurate path). Also one of
// eight lanes in the baseline's instructions, never chosen: the width of
// the AVX-512 form, tested on processors without it. The baseline is last.
struct BlockPath {
  std::string_view name;
  bool available;  // on this processor
  void (*run)(const double* x, double* sin_of, double* cos_of, std::size_t n,
              const NextPhases* next, RunningSums* sums);  // either may be nullptr
};
std::span<const BlockPath> block_paths();

// The accurate evaluation alone, for tests: with `fraction_bits` bits at
// first (at least 128), and more until the rounding is settled.
SinCos sin_cos_accurate(double x, int fraction_bits = 192);

// How often the fast evaluation left the rounding to the accurate one since
// the program started: for benchmarks and tests that watch the fast path's
// reach.
std::size_t accurate_calls();

}  // namespace model::trig

#endif
