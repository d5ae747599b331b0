// Correctly rounded sine and cosine of a double: the double nearest to the
// exact sine or cosine of the argument, ties to even, the same bits on every
// machine and in every build. No C library promises that (each has its own
// last-bit errors, and picks another path on another processor), so the
// sums would otherwise depend on where the program runs.
//
// Ziv's strategy: a fast evaluation (a table, a short polynomial, the
// leading terms as sums of two doubles; model/trig_kernels.h) with a proven
// error bound (model/trig_bound_check.cc), and a rounding test; where the
// bound does not settle the rounding (about one argument in 10^5), an
// accurate evaluation in fixed-point arithmetic of 192 bits or more,
// repeated with more bits until it does (model/trig_accurate.h).
//
// Arguments up to 2^31 in magnitude, the model's limit; beyond it, or for a
// NaN or an infinity, the results are NaN (the model refuses such arguments
// before it gets here).
#ifndef DIFFRACTION_MODEL_CORRECT_TRIG_H
#define DIFFRACTION_MODEL_CORRECT_TRIG_H

#include <cstddef>

#include "model/trig_result.h"

namespace model::trig {

// sin(x) and cos(x), each correctly rounded.
SinCos sin_cos(double x);
inline double sin(double x) { return sin_cos(x).sin; }
inline double cos(double x) { return sin_cos(x).cos; }

// The sines and cosines of x[0..n), into sin_of and cos_of: the same bits as
// sin_cos, evaluated a vector register at a time on the widest path this
// processor has.
void sin_cos_block(const double* x, double* sin_of, double* cos_of, std::size_t n);

// How often the fast evaluation left the rounding to the accurate one since
// the program started: for benchmarks and tests that watch the fast path's
// reach.
std::size_t accurate_calls();

}  // namespace model::trig

#endif
