// Checked real arithmetic for the program's formulas.
//
// The program has no recoverable errors: an arithmetic fault ends the run
// through the platform's fatal-error report, with one of three error numbers,
// and never lets an infinity or a NaN into a stored quantity. The checks sit
// in these small inline functions so that the formulas read as they are
// written and the hot loop pays a compare and a predicted branch per step.
//
// All real values are IEEE doubles, rounded to nearest, ties to even; the
// build keeps the compiler from fusing or reassociating operations.
#ifndef DIFFRACTION_MODEL_ARITHMETIC_H
#define DIFFRACTION_MODEL_ARITHMETIC_H

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "model/correct_trig.h"
#include "platform/fatal_error.h"

namespace model {

// The error numbers of the fatal-error report.
using platform::call_forbidden;
using platform::division_by_zero;
using platform::FatalError;
using platform::overflow;

// Ends the run with `error`, reporting the code location of its caller.
// Kept out of line so that the location is the failing formula's.
[[noreturn]] void arithmetic_fault(FatalError error);

// The largest argument magnitude the trigonometric functions accept.
inline constexpr double trig_argument_limit = 2147483648.0;  // 2^31

// A result about to be stored: an infinity means an overflow, a NaN an
// invalid operation; both are error 6. Checking each stored quantity is
// enough: an overflow inside a formula carries through to its result.
inline double real(double x) {
  if (!std::isfinite(x)) [[unlikely]]
    arithmetic_fault(overflow);
  return x;
}

inline double divide(double numerator, double denominator) {
  if (denominator == 0.0) [[unlikely]]
    arithmetic_fault(division_by_zero);
  return real(numerator / denominator);
}

inline double square_root(double x) {
  if (x < 0.0) [[unlikely]]
    arithmetic_fault(call_forbidden);
  return real(std::sqrt(x));
}

// Sine and cosine correctly rounded (model/correct_trig.h): the same bits
// on every machine. The negated comparisons also refuse a NaN argument.
inline double sine(double x) {
  if (!(std::fabs(x) <= trig_argument_limit)) [[unlikely]]
    arithmetic_fault(call_forbidden);
  return trig::sin(x);
}

inline double cosine(double x) {
  if (!(std::fabs(x) <= trig_argument_limit)) [[unlikely]]
    arithmetic_fault(call_forbidden);
  return trig::cos(x);
}

// sine and cosine of x[0..n), into sin_of and cos_of, checked as those check
// (the first argument refused is refused before any is evaluated): the same
// bits, a vector register at a time.
inline void sines_and_cosines(const double* x, double* sin_of, double* cos_of, std::size_t n) {
  for (std::size_t k = 0; k < n; ++k)
    if (!(std::fabs(x[k]) <= trig_argument_limit)) [[unlikely]]
      arithmetic_fault(call_forbidden);
  trig::sin_cos_block(x, sin_of, cos_of, n);
}

// The standard library's tangent and arc tangent: the model takes each once,
// of a constant, and a test holds both to the correctly rounded value.
inline double tangent(double x) {
  if (!(std::fabs(x) <= trig_argument_limit)) [[unlikely]]
    arithmetic_fault(call_forbidden);
  return real(std::tan(x));
}

inline double arc_tangent(double x) { return real(std::atan(x)); }

// Rounds to the nearest integer, a halfway value going to the even
// neighbour (2.5 gives 2, -2.5 gives -2); never truncates. A result outside
// [low, high] is error 6.
inline double round_to_integer(double x, double low, double high) {
  const double rounded = std::nearbyint(x);  // default mode: ties to even
  if (!(rounded >= low && rounded <= high)) [[unlikely]]
    arithmetic_fault(overflow);
  return rounded;
}

inline std::int16_t to_int16(double x) {
  return static_cast<std::int16_t>(round_to_integer(x, INT16_MIN, INT16_MAX));
}

inline std::int32_t to_int32(double x) {
  return static_cast<std::int32_t>(round_to_integer(x, INT32_MIN, INT32_MAX));
}

}  // namespace model

#endif
