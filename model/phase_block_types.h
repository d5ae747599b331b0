// What a block of phasors is given (model/phase_block.h): the phase
// formula, where the next block's phases go, and the running sums.
#ifndef DIFFRACTION_MODEL_PHASE_BLOCK_TYPES_H
#define DIFFRACTION_MODEL_PHASE_BLOCK_TYPES_H

#include <cstddef>

namespace model {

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

// The phases of the samples of the next block: phase[k] for k < n, of
// (x[k], y[k]).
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
// left in sin and cos.
struct RunningSums {
  double sin = 0;  // before the block, then after it
  double cos = 0;
  double* sin_after;
  double* cos_after;
};

}  // namespace model

#endif
