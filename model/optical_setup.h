// The fixed optical set-up and the observation points across the screen.
//
// Light of one wavelength falls on a circular aperture; the diffracted light
// is observed on a screen parallel to it. All lengths are in millimetres and
// all angles in radians.
#ifndef DIFFRACTION_MODEL_OPTICAL_SETUP_H
#define DIFFRACTION_MODEL_OPTICAL_SETUP_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace model {

// The screen column of the optical axis, and the last column of the scan:
// column c lies c / centre_x of the scanned half-width from the axis.
inline constexpr std::int16_t centre_x = 320;

// Angular radius of the first dark ring of a circular aperture, in
// wavelengths per aperture diameter.
inline constexpr double airy_factor = 1.21967;

// The aperture's samples in the order a summation visits them, ring by ring:
// the same 943 positions (mm, in the aperture plane) for every observation
// point, so they are worked out once, with the set-up, by the very operations
// a summation would repeat. Held as two arrays so that the phase of a whole
// ring can be computed in vector lanes.
struct SamplingPattern {
  std::vector<double> sample_x;
  std::vector<double> sample_y;
  std::vector<std::int32_t> points_on_ring;  // ring 1 first

  // How many samples have been visited when each ring ends (ring 1 first;
  // a ring without samples ends where the one before it did).
  std::vector<std::size_t> ring_ends;

  // A summation takes the samples in blocks of this many consecutive ones
  // (the last block fewer), across the ends of rings.
  static constexpr std::size_t block_capacity = 128;
};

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
  SamplingPattern samples;       // the samples of those rings, in visit order
};

OpticalSetup compute_optical_setup();

// The samples of the set-up's rings: ring j of radius (j - 1) sample_step
// built by repeated addition, pi ring_radius / sample_step samples on its
// upper half (rounded; one on the centre ring) at the angles (k - 1/2)
// angle_step, each at (cos, sin) of its angle times the radius. Part of
// compute_optical_setup; reads pi, sample_step and ring_count.
SamplingPattern sampling_pattern(const OpticalSetup& setup);
// The same with the first ring at `first_radius` mm instead of the centre
// (for the tools that explore the sampling: half a step puts each ring in
// the middle of the band it stands for); the program's own pattern is the
// one above.
SamplingPattern sampling_pattern(const OpticalSetup& setup, double first_radius);

// The distance in mm from the axis of the observation point of a screen
// column, 0 to centre_x: column / centre_x first, then times half_width, so
// that column 0 gives exactly 0 and column centre_x exactly half_width.
double column_offset(const OpticalSetup& setup, std::int16_t column);

}  // namespace model

#endif
