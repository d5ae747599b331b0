// The explorer's pattern: the profile across the screen for the user's
// set-up, by the program's own model (phasor_sum.h: unit phasors of
// aperture samples, exact path lengths, correctly rounded sines and
// cosines), so that the far field and the near field come out of the same
// sums with no change of model.
//
// The aperture is sampled as the profile tool's --milieu does: rings at
// radii (j - 1/2) h, each standing for the band it is the middle of, pi r /
// h samples on the upper half of each. The step h is chosen for each point
// so that the phase changes by at most pi/20 between neighbouring samples
// (the midpoint rule's error on a band is then about (pi/20)^2 / 24, near
// 1e-3): the phase's gradient across the aperture is at most 2 pi sin(u) /
// wavelength, u the angle from the aperture's far edge to the point.
#ifndef DIFFRACTION_MODEL_EXPLORER_PATTERN_H
#define DIFFRACTION_MODEL_EXPLORER_PATTERN_H

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "model/explorer_setup.h"
#include "model/optical_setup.h"
#include "model/phasor_sum.h"

namespace model {

// The largest phase step between neighbouring samples, in units of pi.
inline constexpr double phase_step_of_pi = 1.0 / 20;
// The same for a preview, a first picture that the exact one replaces: four
// times coarser, a sixteenth of the phasors a point (the midpoint rule's
// error on a band near 2 %, the rings and the dark centre of a near field
// already in their places).
inline constexpr double preview_step_of_pi = 4 * phase_step_of_pi;
// At least this many rings, so that the rounding of the rings' sample
// counts (a ring of radius r has round(pi r / h) samples, not pi r / h)
// weighs less than 1e-3 in the sums: measured against the Airy pattern,
// 16 rings leave 1.2e-3 of the centre's intensity, 32 leave 3e-4.
inline constexpr int fewest_rings = 32;
// The most phasors one profile may sum (points times samples): half a
// second on one core of a desktop processor, a tenth on the desktop's
// threads, a third of a second on the page's eight helpers, whose preview
// comes first; enough for a Fresnel number of 6 through a 2 mm hole.
inline constexpr double phasor_budget = 100e6;
// The profile's points by default, 0 to the half-width.
inline constexpr int default_points = 201;

// The rings a point `position_mm` from the axis needs: the rule above for a
// phase step of `step_of_pi` (pi/20, or a preview's), at least fewest_rings,
// taken up the ladder 32 x 2^(k/4) so that nearby points and nearby set-ups
// share their sampling.
int rings_needed(const ExplorerSetup& setup, double position_mm,
                 double step_of_pi = phase_step_of_pi);

// The program's set-up (optical_setup.h, lengths in mm) for the explorer's
// values, its aperture sampled on `rings` midpoint rings.
OpticalSetup sampled_setup(const ExplorerSetup& setup, int rings);

// How a platform runs body(i) for every i below count: one after the other
// (an empty one), or spread over threads. The bodies touch nothing in
// common.
using ParallelFor = std::function<void(int count, const std::function<void(int)>& body)>;

// The samplings made so far, for a set-up change to reuse: the samples'
// positions depend on the rings and the diameter alone, and those for a
// diameter are those of the unit radius times the radius (one rounding
// from sampled_setup's), so a diameter's step costs no sines. Not shared
// between threads.
class SamplingCache {
 public:
  // The sampling for `rings` at the set-up's diameter; it stays valid until
  // the next make_room.
  const OpticalSetup& setup_for(const ExplorerSetup& setup, int rings);
  // Before a pattern takes `count` samplings: a few dozen are kept for a
  // session's diameters; past that, or past most_samples_kept samples, they
  // are dropped (and scaled again when asked), never while a pattern holds
  // them.
  void make_room(std::size_t count);
  // Makes the unit samplings of `rings` not yet made, in parallel; past
  // most_samples_kept samples, the unit samplings of other rings are
  // dropped first (and made again when asked).
  void prepare(const ExplorerSetup& setup, std::vector<int> rings, const ParallelFor& parallel);
  // The samples kept, unit and scaled: 16 bytes each.
  std::size_t samples_kept() const;

  // About 64 MB of each kind, so that a session in the deep near field
  // keeps a worker's memory within a few hundred MB (the page runs several).
  static constexpr std::size_t most_samples_kept = 4'000'000;

 private:
  static constexpr std::size_t most_kept = 48;
  const OpticalSetup& unit_for(const ExplorerSetup& setup, int rings);
  static OpticalSetup scaled(const OpticalSetup& unit, double diameter);

  std::map<int, std::unique_ptr<OpticalSetup>> units_;
  std::map<std::pair<double, int>, std::unique_ptr<OpticalSetup>> made_;
};

struct PatternRequest {
  ExplorerSetup setup;          // settled (explorer_setup.h)
  double half_width_mm = 300;   // the points lie from 0 to this, evenly
  int points = default_points;  // at least 2
  bool preview = false;         // sampled for preview_step_of_pi, not exact
  friend bool operator==(const PatternRequest&, const PatternRequest&) = default;
};

struct ExplorerPattern {
  PatternRequest request;
  // Whether the sums were made: false when they would take more than
  // phasor_budget, and then only the counts and the theory's numbers
  // below are filled.
  bool computed = false;
  double phasors = 0;          // the phasors the profile takes, done or not
  long long most_samples = 0;  // the aperture's samples for the farthest point

  std::vector<double> position_mm;  // the points, 0 to the half-width
  std::vector<double> amplitude;    // |S| / N, N the point's samples
  std::vector<double> intensity;    // amplitude squared
  std::vector<int> rings;           // each point's rings
  double peak_intensity = 0;        // the largest of intensity

  double first_dark_mm = -1;  // the first minimum off the axis, between points; -1: none
  double airy_radius_mm = 0;  // 1.21967 wavelength distance / diameter
  double fresnel_number = 0;  // a^2 / (wavelength distance), a the radius
};

// The profile for `request`; `cache` keeps the samplings for the next call.
// With `parallel`, the samplings and the points' sums are spread as it
// does; the result is the same to the bit.
ExplorerPattern compute_pattern(const PatternRequest& request, SamplingCache& cache,
                                const ParallelFor& parallel = {});
ExplorerPattern compute_pattern(const PatternRequest& request);

// compute_pattern in three parts, for a platform that sums the points
// elsewhere (the page's workers) and gathers their amplitudes: the points,
// their rings and the phasors, nothing summed (computed says whether the
// sums are within the budget); the amplitudes of points first to end - 1;
// and, once every amplitude is in, the intensities and the first dark ring.
// The three give compute_pattern's pattern to the bit.
ExplorerPattern plan_pattern(const PatternRequest& request);
std::vector<double> sum_points(const ExplorerPattern& plan, int first, int end,
                               SamplingCache& cache);
void finish_pattern(ExplorerPattern& pattern, SamplingCache& cache);

// Where to cut a planned pattern's points into `parts` runs of about the
// same phasors (a far point needs more rings than a near one): parts + 1
// indices from 0 to the points, never decreasing.
std::vector<int> balanced_runs(const ExplorerPattern& plan, int parts);

// The angle in mrad at which a screen position (mm) is seen from the
// aperture's centre.
double angle_mrad(const ExplorerSetup& setup, double position_mm);

// What the profile says between its points, by linear interpolation; 0
// beyond the half-width and when nothing was computed.
double intensity_between(const ExplorerPattern& pattern, double position_mm);

// The point nearest a position (mm, either side of the axis), 0 to
// points - 1.
int point_nearest(const ExplorerPattern& pattern, double position_mm);

// The sum of one point as the profile made it: for the chain of phasors of
// that point (display/chain_geometry.h takes the set-up and the offset).
struct PointSum {
  const OpticalSetup* setup = nullptr;  // owned by the cache
  double offset_mm = 0;
};
PointSum point_sum(const ExplorerPattern& pattern, int point, SamplingCache& cache);

// The first minimum of `intensity` after index 0, between points by the
// parabola through it and its neighbours, in index units; -1 when there is
// none.
double first_minimum(const std::vector<double>& intensity);

}  // namespace model

#endif
