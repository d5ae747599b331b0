// The ideal Fraunhofer pattern of a circular aperture, for comparison with
// the model's sums: the intensity relative to the axis, (2 J1(v) / v)^2,
// with v = k a sin(theta), k = 2 pi / wavelength, a the aperture's radius and
// theta the angle of the observation point seen from the aperture's centre.
#ifndef DIFFRACTION_MODEL_AIRY_H
#define DIFFRACTION_MODEL_AIRY_H

#include <cmath>

#include "model/optical_setup.h"

namespace model {

// J1(v) by its power series, sum over k of (-1)^k (v/2)^(2k+1) / (k! (k+1)!),
// in additions, multiplications and divisions alone, so that every build,
// native or WebAssembly, gives the same doubles (the C++ library's Bessel
// functions are not everywhere). For the arguments of this set-up (v below
// 16) the terms' cancellation leaves an absolute error near 1e-11.
inline double bessel_j1(double v) {
  const double half = v / 2, square = half * half;
  double term = half, sum = half;
  for (int k = 1; k < 80; ++k) {
    term = -term * square / (static_cast<double>(k) * static_cast<double>(k + 1));
    sum += term;
    if (std::fabs(term) < 1e-18) break;
  }
  return sum;
}

// At `distance` mm from the axis on the observation screen of `setup`, for
// an aperture of radius `radius` mm.
inline double airy_intensity(const model::OpticalSetup& setup, double radius, double distance) {
  const double sine_of_angle =
      distance / std::sqrt(distance * distance + setup.screen_distance * setup.screen_distance);
  const double v = 2.0 * setup.pi / setup.wavelength * radius * sine_of_angle;
  if (v == 0.0) return 1.0;
  const double ratio = 2.0 * bessel_j1(v) / v;
  return ratio * ratio;
}

}  // namespace model

#endif
