// The ideal Fraunhofer pattern of a circular aperture, for comparison with
// the model's sums: the intensity relative to the axis, (2 J1(v) / v)^2,
// with v = k a sin(theta), k = 2 pi / wavelength, a the aperture's radius and
// theta the angle of the observation point seen from the aperture's centre.
#ifndef DIFFRACTION_TOOLS_AIRY_H
#define DIFFRACTION_TOOLS_AIRY_H

#include <cmath>

#include "model/optical_setup.h"

namespace tools {

// At `distance` mm from the axis on the observation screen of `setup`, for
// an aperture of radius `radius` mm.
inline double airy_intensity(const model::OpticalSetup& setup, double radius, double distance) {
  const double sine_of_angle =
      distance / std::sqrt(distance * distance + setup.screen_distance * setup.screen_distance);
  const double v = 2.0 * setup.pi / setup.wavelength * radius * sine_of_angle;
  if (v == 0.0) return 1.0;
  const double ratio = 2.0 * std::cyl_bessel_j(1.0, v) / v;
  return ratio * ratio;
}

}  // namespace tools

#endif
