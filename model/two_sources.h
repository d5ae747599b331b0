// Two point sources of the same colour seen through a circular aperture of
// diameter D: stars through a telescope, a car's headlights through the
// eye's pupil. The sources are incoherent, so their intensities add: along
// the line through both, the image is one source's pattern centred on each,
// the second weighted by the brightness ratio. One source's pattern is the
// model's own, the phasor sums of the disc over the angle (a function the
// caller gives: the program's sums, or the explorer's at any set-up), never
// a formula set beside it.
//
// Separations are in units of the Rayleigh separation 1,22 lambda/D (the
// angle of the first dark ring, model::airy_factor lambda/D): at 1 the
// first source's peak falls on the second's first dark ring.
#ifndef DIFFRACTION_MODEL_TWO_SOURCES_H
#define DIFFRACTION_MODEL_TWO_SOURCES_H

#include <functional>
#include <vector>

namespace model {

// One source's intensity relative to its peak at `angle` from its centre, in
// units of the Rayleigh separation; the pattern is round, so the angle is
// enough.
using SourcePattern = std::function<double(double angle)>;

// The disc of the program's set-up, its samples laid in the middle of their
// bands (slit_and_disc.h's disc_setup), summed by sum_phasors: the
// Fraunhofer pattern at the set-up's Fresnel number 0,018.
SourcePattern program_pattern();
// The explorer's sums (explorer_pattern.h) at its default set-up, the
// program's light, disc and distance (Fresnel number 0,018), out to `reach`
// Rayleigh separations on `points` points, read between them linearly: for
// the views, which need many values of one pattern.
SourcePattern explorer_source_pattern(double reach = 4.5, int points = 901);

// The limits of the choices, and what bad input becomes.
inline constexpr double smallest_separation = 0.0, largest_separation = 3.0;
inline constexpr double smallest_ratio = 0.01, largest_ratio = 1.0;
inline constexpr double default_separation = 1.0, default_ratio = 1.0;

// What bring_into_range changed, for the note the views write.
enum class Mended {
  nothing,
  held,        // out of range: held to the nearer end
  not_number,  // NaN: the default instead
};

// The user's choices, brought into range: a separation outside [0, 3] is
// held to the nearer end, a ratio of 0 or below, or above 1, to the nearer
// end too (the fainter source is the second), a NaN to the default.
struct TwoSourceChoice {
  double separation = default_separation;  // in Rayleigh separations
  double ratio = default_ratio;            // the second's brightness over the first's
  Mended separation_mended = Mended::nothing, ratio_mended = Mended::nothing;
  bool operator==(const TwoSourceChoice&) const = default;
};
TwoSourceChoice bring_into_range(double separation, double ratio);

// Which side of the criteria the separation lies.
enum class Verdict {
  separated,       // beyond Rayleigh's separation
  just_separated,  // at it, within rayleigh_tolerance
  merged,          // closer: by Rayleigh's criterion, one source
};
// How close to 1 a separation counts as Rayleigh's.
inline constexpr double rayleigh_tolerance = 0.02;
Verdict verdict_of(double separation);

// The summed image along the line through both sources.
struct TwoSourceProfile {
  std::vector<double> angle;          // in Rayleigh separations, the middle at 0
  std::vector<double> first, second;  // each source's intensity, peaks 1 and ratio
  std::vector<double> sum;
  // The sum's lower peak, the lowest point between the peaks, and that as
  // a fraction of the peak: 1 (no dip) when the sum has a single peak.
  double peak = 0, trough = 0, dip = 1;
  bool two_peaks = false;
};
// Over `points` angles evenly from -half_span to +half_span.
TwoSourceProfile two_source_profile(const SourcePattern& pattern, const TwoSourceChoice& choice,
                                    double half_span, int points);

// The sum at the middle between equal sources: the dip's ratio and the
// sign of the curvature there, from the pattern alone.
double middle_over_peak(const SourcePattern& pattern, double separation);
// The sum's second derivative at the middle, by a central difference of
// step `step` (Rayleigh separations): positive where the middle is a dip.
double middle_curvature(const SourcePattern& pattern, double separation, double step = 1e-3);

// Angles for people: radians, arc-minutes and arc-seconds.
inline constexpr double arc_minutes_per_radian = 10800.0 / 3.14159265358979323846;
inline constexpr double arc_seconds_per_radian = 60 * arc_minutes_per_radian;

}  // namespace model

#endif
