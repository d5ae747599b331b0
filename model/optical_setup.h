// The fixed optical set-up and the observation points across the screen.
//
// Light of one wavelength falls on a circular aperture; the diffracted light
// is observed on a screen parallel to it. All lengths are in millimetres and
// all angles in radians.
#ifndef DIFFRACTION_MODEL_OPTICAL_SETUP_H
#define DIFFRACTION_MODEL_OPTICAL_SETUP_H

#include <cstdint>

namespace model {

// The screen column of the optical axis, and the last column of the scan:
// column c lies c / centre_x of the scanned half-width from the axis.
inline constexpr std::int16_t centre_x = 320;

// Angular radius of the first dark ring of a circular aperture, in
// wavelengths per aperture diameter.
inline constexpr double airy_factor = 1.21967;

// Built once at the start of the run and only read afterwards. The fields are
// in the order in which they are set; each derived one is rounded to double
// when it is stored.
struct OpticalSetup {
  double pi = 0;                 // 4 atan(1), the double nearest to pi
  double screen_distance = 0;    // mm, aperture plane to observation screen
  double aperture_diameter = 0;  // mm
  double wavelength = 0;         // mm
  double airy_angle = 0;         // rad, angular radius of the first dark ring
  double airy_radius = 0;        // mm, radius of that ring on the screen
  double span_factor = 0;        // scanned half-width in Airy radii
  double half_width = 0;         // mm, axis to the outermost observation point
  double sample_step = 0;        // mm, spacing of the rings and of their samples
  std::int16_t ring_count = 0;   // sampling rings over the aperture
};

OpticalSetup compute_optical_setup();

// The distance in mm from the axis of the observation point of a screen
// column, 0 to centre_x: column / centre_x first, then times half_width, so
// that column 0 gives exactly 0 and column centre_x exactly half_width.
double column_offset(const OpticalSetup& setup, std::int16_t column);

}  // namespace model

#endif
