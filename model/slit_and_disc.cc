#include "model/slit_and_disc.h"

#include <algorithm>
#include <cmath>

#include "model/correct_trig.h"
#include "model/phasor_sum.h"

namespace model {

namespace {

// The phase of a sample at (x, y) mm for the direction `angle`.
class PhaseAt {
 public:
  PhaseAt(const OpticalSetup& setup, double angle, Paths paths)
      : exact_(setup, offset_at_angle(setup, angle)),
        turn_(2.0 * setup.pi),
        per_mm_(angle / setup.aperture_diameter),
        paths_(paths) {}

  double operator()(double x, double y) const {
    if (paths_ == Paths::exact) return exact_(x, y);
    return turn_ * (x * per_mm_);
  }

 private:
  detail::PhaseFormula exact_;
  double turn_;    // 2 pi
  double per_mm_;  // sin(theta) / lambda: turns per mm across the aperture
  Paths paths_;
};

// The chain of samples at (xs[i], ys[i]), with their phases from `phase_of`.
ApertureChain chain_of(const std::vector<double>& xs, const std::vector<double>& ys,
                       const PhaseAt& phase_of, double turn) {
  ApertureChain chain;
  chain.phasors.resize(xs.size());
  for (std::size_t i = 0; i < xs.size(); ++i) {
    Phasor& p = chain.phasors[i];
    p.sample_x = xs[i];
    p.sample_y = ys[i];
    p.phase = phase_of(xs[i], ys[i]);
    const trig::SinCos both = trig::sin_cos(p.phase);
    p.sin = both.sin;
    p.cos = both.cos;
  }
  std::stable_sort(chain.phasors.begin(), chain.phasors.end(),
                   [](const Phasor& a, const Phasor& b) { return a.phase < b.phase; });
  for (const Phasor& p : chain.phasors) {
    chain.sum_sin += p.sin;
    chain.sum_cos += p.cos;
  }
  chain.resultant = std::hypot(chain.sum_sin, chain.sum_cos);
  if (!chain.phasors.empty())
    chain.turns = (chain.phasors.back().phase - chain.phasors.front().phase) / turn;
  return chain;
}

// The chain at `angle` with its central resultant, the same samples' on the
// axis by the same paths.
ApertureChain measured_chain(const OpticalSetup& setup, const std::vector<double>& xs,
                             const std::vector<double>& ys, double angle, Paths paths) {
  const double turn = 2.0 * setup.pi;
  ApertureChain chain = chain_of(xs, ys, PhaseAt(setup, angle, paths), turn);
  chain.central =
      angle == 0 ? chain.resultant : chain_of(xs, ys, PhaseAt(setup, 0, paths), turn).resultant;
  return chain;
}

}  // namespace

OpticalSetup disc_setup() {
  OpticalSetup setup = compute_optical_setup();
  setup.samples = sampling_pattern(setup, setup.sample_step / 2);
  return setup;
}

double offset_at_angle(const OpticalSetup& setup, double angle) {
  const double sine_of_angle = angle * setup.wavelength / setup.aperture_diameter;
  const double cosine_of_angle = std::sqrt(1 - sine_of_angle * sine_of_angle);
  return setup.screen_distance * sine_of_angle / cosine_of_angle;
}

namespace {

// The slit's `count` samples across its width, at the middles of equal strips.
std::vector<double> slit_samples(const OpticalSetup& setup, std::size_t count) {
  std::vector<double> xs(count);
  for (std::size_t k = 0; k < count; ++k)
    xs[k] = setup.aperture_diameter *
            ((static_cast<double>(k) + 0.5) / static_cast<double>(count) - 0.5);
  return xs;
}

}  // namespace

ApertureChain slit_chain(const OpticalSetup& setup, std::size_t count, double angle, Paths paths) {
  return measured_chain(setup, slit_samples(setup, count), std::vector<double>(count, 0.0), angle,
                        paths);
}

double slit_resultant(const OpticalSetup& setup, std::size_t count, double angle, Paths paths) {
  return chain_of(slit_samples(setup, count), std::vector<double>(count, 0.0),
                  PhaseAt(setup, angle, paths), 2.0 * setup.pi)
      .resultant;
}

ApertureChain disc_chain(const OpticalSetup& setup, double angle, Paths paths) {
  return measured_chain(setup, setup.samples.sample_x, setup.samples.sample_y, angle, paths);
}

SlitAndDisc slit_and_disc(const OpticalSetup& setup, double angle, Paths paths) {
  SlitAndDisc both;
  both.angle = angle;
  both.disc = disc_chain(setup, angle, paths);
  both.slit = slit_chain(setup, setup.samples.sample_x.size(), angle, paths);
  return both;
}

}  // namespace model
