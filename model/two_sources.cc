#include "model/two_sources.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/explorer_pattern.h"
#include "model/optical_setup.h"
#include "model/phasor_sum.h"
#include "model/slit_and_disc.h"

namespace model {

namespace {

// Where f is largest between a and b, by golden-section search: 60 steps
// narrow the bracket to 1e-12 of its width.
template <class F>
double largest_between(F f, double a, double b) {
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  for (int i = 0; i < 60; ++i) {
    const double c = b - ratio * (b - a), d = a + ratio * (b - a);
    if (f(c) > f(d))
      b = d;
    else
      a = c;
  }
  return (a + b) / 2;
}

// The value nearest `value` in [low, high], and what that changed.
double held(double value, double low, double high, double fallback, Mended& mended) {
  if (std::isnan(value)) {
    mended = Mended::not_number;
    return fallback;
  }
  const double in_range = std::clamp(value, low, high);
  mended = in_range == value ? Mended::nothing : Mended::held;
  return in_range;
}

// How far either side of a source its own peak, and the sum's, can lie: the
// pattern's first bright ring is 1,34 Rayleigh separations from its centre,
// outside this.
constexpr double peak_reach = 0.3;

}  // namespace

SourcePattern program_pattern() {
  const auto setup = std::make_shared<const OpticalSetup>(disc_setup());
  const double centre = complete_sum(*setup, 0.0).intensity;
  return [setup, centre](double angle) {
    const double offset = offset_at_angle(*setup, std::fabs(angle) * airy_factor);
    return complete_sum(*setup, offset).intensity / centre;
  };
}

SourcePattern explorer_source_pattern(double reach, int points) {
  const ExplorerSetup setup;
  const double distance = setup.distance_m * 1e3;                                        // mm
  const double rayleigh = airy_factor * setup.wavelength_nm * 1e-6 / setup.diameter_mm;  // rad
  PatternRequest request;
  request.setup = setup;
  request.half_width_mm = distance * std::tan(std::asin(reach * rayleigh));
  request.points = points;
  const auto pattern = std::make_shared<const ExplorerPattern>(compute_pattern(request));
  const double centre = pattern->intensity.front();
  return [pattern, centre, distance, rayleigh](double angle) {
    const double position = distance * std::tan(std::asin(std::fabs(angle) * rayleigh));
    return intensity_between(*pattern, position) / centre;
  };
}

TwoSourceChoice bring_into_range(double separation, double ratio) {
  TwoSourceChoice choice;
  choice.separation = held(separation, smallest_separation, largest_separation, default_separation,
                           choice.separation_mended);
  choice.ratio = held(ratio, smallest_ratio, largest_ratio, default_ratio, choice.ratio_mended);
  return choice;
}

Verdict verdict_of(double separation) {
  if (separation > 1 + rayleigh_tolerance) return Verdict::separated;
  if (separation >= 1 - rayleigh_tolerance) return Verdict::just_separated;
  return Verdict::merged;
}

TwoSourceProfile two_source_profile(const SourcePattern& pattern, const TwoSourceChoice& choice,
                                    double half_span, int points) {
  const double half = choice.separation / 2, ratio = choice.ratio;
  auto sum_at = [&](double x) { return pattern(x + half) + ratio * pattern(x - half); };
  TwoSourceProfile profile;
  const int count = std::max(points, 2);
  for (int i = 0; i < count; ++i) {
    const double x = -half_span + 2 * half_span * i / (count - 1);
    profile.angle.push_back(x);
    profile.first.push_back(pattern(x + half));
    profile.second.push_back(ratio * pattern(x - half));
    profile.sum.push_back(profile.first.back() + profile.second.back());
  }

  // The sum's peaks near the sources, found on the curve itself rather than
  // at the nearest point drawn: a peak is a local maximum of the sampled
  // sum within reach of a source, refined between its neighbours.
  std::vector<double> peaks;  // their places
  const double step = 2 * half_span / (count - 1);
  for (int i = 1; i + 1 < count; ++i) {
    const double x = profile.angle[i];
    if (x < -half - peak_reach || x > half + peak_reach) continue;
    if (profile.sum[i] > profile.sum[i - 1] && profile.sum[i] >= profile.sum[i + 1])
      peaks.push_back(largest_between(sum_at, x - step, x + step));
  }
  if (peaks.size() < 2) {
    profile.peak = *std::max_element(profile.sum.begin(), profile.sum.end());
    profile.trough = profile.peak;
    return profile;
  }
  const double left = peaks.front(), right = peaks.back();
  profile.two_peaks = true;
  profile.peak = std::min(sum_at(left), sum_at(right));
  const double lowest = largest_between([&](double x) { return -sum_at(x); }, left, right);
  profile.trough = sum_at(lowest);
  profile.dip = profile.trough / profile.peak;
  return profile;
}

double middle_over_peak(const SourcePattern& pattern, double separation) {
  const double half = separation / 2;
  auto sum_at = [&](double x) { return pattern(x + half) + pattern(x - half); };
  const double peak = sum_at(largest_between(sum_at, -half - peak_reach, -half + peak_reach));
  return sum_at(0) / peak;
}

double middle_curvature(const SourcePattern& pattern, double separation, double step) {
  const double half = separation / 2;
  auto sum_at = [&](double x) { return pattern(x + half) + pattern(x - half); };
  return (sum_at(step) - 2 * sum_at(0) + sum_at(-step)) / (step * step);
}

}  // namespace model
