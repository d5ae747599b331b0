#include "model/explorer_pattern.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "model/arithmetic.h"

namespace model {

namespace {

double wavelength_mm(const ExplorerSetup& setup) { return setup.wavelength_nm * 1e-6; }
double distance_mm(const ExplorerSetup& setup) { return setup.distance_m * 1e3; }

// The aperture's samples for `rings` midpoint rings, as the profile tool's
// --milieu lays them: about pi rings^2 / 2.
double samples_of(int rings) {
  const double r = rings;
  return 3.141592653589793 * r * r / 2;
}

double step_of(const PatternRequest& request) {
  return request.preview ? preview_step_of_pi : phase_step_of_pi;
}

// body(i) for i below count, as `parallel` spreads it, or in turn.
void run(const ParallelFor& parallel, int count, const std::function<void(int)>& body) {
  if (parallel) {
    parallel(count, body);
  } else {
    for (int i = 0; i < count; ++i) body(i);
  }
}

}  // namespace

int rings_needed(const ExplorerSetup& setup, double position_mm, double step_of_pi) {
  const double radius = setup.diameter_mm / 2;
  const double reach = radius + std::fabs(position_mm);
  const double sine_of_edge = reach / std::hypot(distance_mm(setup), reach);
  // h <= (pi/20) / (2 pi sin(u) / wavelength): rings = radius / h.
  const double rings = radius * 2 * sine_of_edge / (step_of_pi * wavelength_mm(setup));
  int ladder = fewest_rings;
  for (int k = 1; ladder < rings && ladder < (1 << 20); ++k)
    ladder = static_cast<int>(std::lround(fewest_rings * std::exp2(k / 4.0)));
  return ladder;
}

OpticalSetup sampled_setup(const ExplorerSetup& setup, int rings) {
  OpticalSetup s;
  s.pi = real(arc_tangent(1.0) * 4.0);
  s.screen_distance = real(setup.distance_m * 1000.0);
  s.aperture_diameter = setup.diameter_mm;
  s.wavelength = divide(setup.wavelength_nm, 1e6);
  s.airy_angle = divide(airy_factor * s.wavelength, s.aperture_diameter);
  s.airy_radius = real(tangent(s.airy_angle) * s.screen_distance);
  s.span_factor = 4.0;
  s.half_width = real(s.span_factor * s.airy_radius);
  s.sample_step = divide(s.aperture_diameter / 2, rings);
  s.ring_count = to_int16(rings);
  s.samples = sampling_pattern(s, s.sample_step / 2);
  return s;
}

const OpticalSetup& SamplingCache::unit_for(const ExplorerSetup& setup, int rings) {
  std::unique_ptr<OpticalSetup>& unit = units_[rings];
  if (!unit)
    unit = std::make_unique<OpticalSetup>(
        sampled_setup({setup.wavelength_nm, 2.0, setup.distance_m}, rings));
  return *unit;
}

OpticalSetup SamplingCache::scaled(const OpticalSetup& unit, double diameter) {
  OpticalSetup s = unit;
  const double radius = diameter / 2;
  s.aperture_diameter = diameter;
  s.sample_step = unit.sample_step * radius;
  for (double& x : s.samples.sample_x) x *= radius;
  for (double& y : s.samples.sample_y) y *= radius;
  return s;
}

namespace {

template <typename Map>
std::size_t samples_in(const Map& kept) {
  std::size_t samples = 0;
  for (const auto& [key, setup] : kept) samples += setup->samples.sample_x.size();
  return samples;
}

}  // namespace

void SamplingCache::make_room(std::size_t count) {
  if (made_.size() + count > most_kept || samples_in(made_) > most_samples_kept) made_.clear();
}

std::size_t SamplingCache::samples_kept() const { return samples_in(units_) + samples_in(made_); }

const OpticalSetup& SamplingCache::setup_for(const ExplorerSetup& setup, int rings) {
  const std::pair<double, int> key{setup.diameter_mm, rings};
  auto found = made_.find(key);
  if (found == made_.end())
    found = made_
                .emplace(key, std::make_unique<OpticalSetup>(
                                  scaled(unit_for(setup, rings), setup.diameter_mm)))
                .first;
  OpticalSetup& s = *found->second;
  // The samples depend on the diameter and the rings alone; the rest is the
  // set-up's.
  s.screen_distance = real(setup.distance_m * 1000.0);
  s.wavelength = divide(setup.wavelength_nm, 1e6);
  s.airy_angle = divide(airy_factor * s.wavelength, s.aperture_diameter);
  s.airy_radius = real(tangent(s.airy_angle) * s.screen_distance);
  s.half_width = real(s.span_factor * s.airy_radius);
  return s;
}

void SamplingCache::prepare(const ExplorerSetup& setup, std::vector<int> rings,
                            const ParallelFor& parallel) {
  std::sort(rings.begin(), rings.end());
  rings.erase(std::unique(rings.begin(), rings.end()), rings.end());
  if (samples_in(units_) > most_samples_kept) {
    std::erase_if(units_, [&](const auto& unit) {
      return !std::binary_search(rings.begin(), rings.end(), unit.first);
    });
  }
  std::erase_if(rings, [&](int r) { return units_.count(r) != 0; });
  std::vector<std::unique_ptr<OpticalSetup>> made(rings.size());
  run(parallel, static_cast<int>(rings.size()), [&](int i) {
    const std::size_t at = static_cast<std::size_t>(i);
    made[at] = std::make_unique<OpticalSetup>(
        sampled_setup({setup.wavelength_nm, 2.0, setup.distance_m}, rings[at]));
  });
  for (std::size_t i = 0; i < rings.size(); ++i) units_[rings[i]] = std::move(made[i]);
}

ExplorerPattern plan_pattern(const PatternRequest& request) {
  ExplorerPattern pattern;
  pattern.request = request;
  const ExplorerSetup& setup = request.setup;
  const int points = std::max(request.points, 2);
  const double radius = setup.diameter_mm / 2;
  pattern.airy_radius_mm =
      airy_factor * wavelength_mm(setup) * distance_mm(setup) / setup.diameter_mm;
  pattern.fresnel_number = radius * radius / (wavelength_mm(setup) * distance_mm(setup));
  double exact = 0;  // the phasors of the exact pattern, which a preview stands for
  for (int i = 0; i < points; ++i) {
    const double position = request.half_width_mm * i / (points - 1);
    pattern.position_mm.push_back(position);
    pattern.rings.push_back(rings_needed(setup, position, step_of(request)));
    pattern.phasors += samples_of(pattern.rings.back());
    exact += samples_of(request.preview ? rings_needed(setup, position) : pattern.rings.back());
  }
  pattern.most_samples = std::llround(samples_of(pattern.rings.back()));
  // No preview of what will not be computed: it says what was refused.
  if (exact > phasor_budget) {
    pattern.phasors = exact;
    pattern.position_mm.clear();
    pattern.rings.clear();
    return pattern;
  }
  pattern.computed = true;
  pattern.amplitude.resize(static_cast<std::size_t>(points));
  return pattern;
}

namespace {

// The amplitudes of points first to end - 1 into the pattern's, each
// point's sum on its own (`parallel` spreads them), the samplings made
// first.
void sum_into(ExplorerPattern& pattern, int first, int end, SamplingCache& cache,
              const ParallelFor& parallel) {
  const ExplorerSetup& setup = pattern.request.setup;
  const auto from = pattern.rings.begin() + first, to = pattern.rings.begin() + end;
  cache.prepare(setup, std::vector<int>(from, to), parallel);
  cache.make_room(std::set<int>(from, to).size());
  std::vector<const OpticalSetup*> sampled;
  for (auto rings = from; rings != to; ++rings) sampled.push_back(&cache.setup_for(setup, *rings));
  run(parallel, end - first, [&](int i) {
    const std::size_t at = static_cast<std::size_t>(first + i);
    const OpticalSetup& optics = *sampled[static_cast<std::size_t>(i)];
    const PhasorSum sum = complete_sum(optics, pattern.position_mm[at]);
    pattern.amplitude[at] = sum.amplitude / static_cast<double>(optics.samples.sample_x.size());
  });
}

}  // namespace

std::vector<double> sum_points(const ExplorerPattern& plan, int first, int end,
                               SamplingCache& cache) {
  ExplorerPattern part = plan;
  sum_into(part, first, end, cache, {});
  return {part.amplitude.begin() + first, part.amplitude.begin() + end};
}

void finish_pattern(ExplorerPattern& pattern, SamplingCache& cache) {
  if (!pattern.computed) return;
  const ExplorerSetup& setup = pattern.request.setup;
  pattern.most_samples =
      static_cast<long long>(cache.setup_for(setup, pattern.rings.back()).samples.sample_x.size());
  pattern.intensity.clear();
  pattern.peak_intensity = 0;
  for (const double amplitude : pattern.amplitude) {
    pattern.intensity.push_back(amplitude * amplitude);
    pattern.peak_intensity = std::max(pattern.peak_intensity, pattern.intensity.back());
  }
  const double minimum = first_minimum(pattern.intensity);
  const int points = static_cast<int>(pattern.position_mm.size());
  if (minimum >= 0) pattern.first_dark_mm = minimum * pattern.request.half_width_mm / (points - 1);
}

std::vector<int> balanced_runs(const ExplorerPattern& plan, int parts) {
  const int points = static_cast<int>(plan.rings.size());
  parts = std::max(parts, 1);
  std::vector<int> cuts{0};
  double done = 0;
  int at = 0;
  for (int part = 1; part < parts; ++part) {
    const double share = plan.phasors * part / parts;
    while (at < points && done + samples_of(plan.rings[static_cast<std::size_t>(at)]) / 2 < share)
      done += samples_of(plan.rings[static_cast<std::size_t>(at++)]);
    cuts.push_back(at);
  }
  cuts.push_back(points);
  return cuts;
}

ExplorerPattern compute_pattern(const PatternRequest& request, SamplingCache& cache,
                                const ParallelFor& parallel) {
  ExplorerPattern pattern = plan_pattern(request);
  if (!pattern.computed) return pattern;
  sum_into(pattern, 0, static_cast<int>(pattern.position_mm.size()), cache, parallel);
  finish_pattern(pattern, cache);
  return pattern;
}

ExplorerPattern compute_pattern(const PatternRequest& request) {
  SamplingCache cache;
  return compute_pattern(request, cache);
}

double angle_mrad(const ExplorerSetup& setup, double position_mm) {
  return std::atan(position_mm / distance_mm(setup)) * 1e3;
}

double intensity_between(const ExplorerPattern& pattern, double position_mm) {
  if (!pattern.computed) return 0;
  const double at = std::fabs(position_mm) / pattern.request.half_width_mm *
                    static_cast<double>(pattern.intensity.size() - 1);
  if (!(at <= static_cast<double>(pattern.intensity.size() - 1))) return 0;
  const std::size_t below = static_cast<std::size_t>(at);
  if (below + 1 >= pattern.intensity.size()) return pattern.intensity.back();
  const double part = at - static_cast<double>(below);
  return pattern.intensity[below] * (1 - part) + pattern.intensity[below + 1] * part;
}

int point_nearest(const ExplorerPattern& pattern, double position_mm) {
  const int points = std::max(pattern.request.points, 2);
  const double at = std::fabs(position_mm) / pattern.request.half_width_mm * (points - 1);
  if (!(at >= 0)) return 0;
  return static_cast<int>(std::lround(std::min(at, static_cast<double>(points - 1))));
}

PointSum point_sum(const ExplorerPattern& pattern, int point, SamplingCache& cache) {
  const int points = std::max(pattern.request.points, 2);
  const int p = std::clamp(point, 0, points - 1);
  const double position = pattern.request.half_width_mm * p / (points - 1);
  const int rings = rings_needed(pattern.request.setup, position, step_of(pattern.request));
  return {&cache.setup_for(pattern.request.setup, rings), position};
}

double first_minimum(const std::vector<double>& intensity) {
  for (std::size_t i = 1; i + 1 < intensity.size(); ++i) {
    const double before = intensity[i - 1], at = intensity[i], after = intensity[i + 1];
    if (at <= before && at < after) {
      const double curvature = before - 2 * at + after;
      const double shift = curvature > 0 ? (before - after) / (2 * curvature) : 0.0;
      return static_cast<double>(i) + std::clamp(shift, -0.5, 0.5);
    }
  }
  return -1;
}

}  // namespace model
