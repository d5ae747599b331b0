// The error numbers with which a run can end, shared by the model, which
// raises them, and every platform, which reports them and exits with them.
#ifndef DIFFRACTION_PLATFORM_FATAL_ERROR_H
#define DIFFRACTION_PLATFORM_FATAL_ERROR_H

namespace platform {

enum FatalError : int {
  // A forbidden call: no graphics screen, the square root of a negative
  // number, a trigonometric function beyond 2^31 in magnitude.
  call_forbidden = 5,
  // An overflow or another invalid real result, or a real converted to an
  // integer outside the integer's range.
  overflow = 6,
  // A division by zero.
  division_by_zero = 11,
};

}  // namespace platform

#endif
