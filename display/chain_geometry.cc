#include "display/chain_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/phasor_sum.h"

namespace display {

Chain chain_of(const model::OpticalSetup& setup, int column, int rings, ChainOrder order) {
  return chain_at(setup, model::column_offset(setup, static_cast<std::int16_t>(column)), rings,
                  order);
}

Chain chain_at(const model::OpticalSetup& setup, double offset, int rings, ChainOrder order) {
  Chain chain;
  chain.phasors = model::phasors_of(setup, offset, static_cast<std::size_t>(rings));
  int ring = 0;
  chain.amplitude =
      model::sum_phasors(
          setup, offset, [](double, double) {},
          [&] { return ++ring == rings ? model::RingVerdict::stop : model::RingVerdict::go_on; })
          .amplitude;
  if (order == ChainOrder::by_phase)
    std::stable_sort(
        chain.phasors.begin(), chain.phasors.end(),
        [](const model::Phasor& a, const model::Phasor& b) { return a.phase < b.phase; });
  if (!chain.phasors.empty()) {
    const auto [low, high] = std::minmax_element(
        chain.phasors.begin(), chain.phasors.end(),
        [](const model::Phasor& a, const model::Phasor& b) { return a.phase < b.phase; });
    chain.turns = (high->phase - low->phase) / (2 * setup.pi);
  }
  chain.x = {0.0};
  chain.y = {0.0};
  for (const model::Phasor& p : chain.phasors) {
    chain.x.push_back(chain.x.back() + p.cos);
    chain.y.push_back(chain.y.back() + p.sin);
  }
  const auto [min_x, max_x] = std::minmax_element(chain.x.begin(), chain.x.end());
  const auto [min_y, max_y] = std::minmax_element(chain.y.begin(), chain.y.end());
  chain.extent = std::max(*max_x - *min_x, *max_y - *min_y);
  return chain;
}

ChainShape shape_of(const Chain& chain) {
  const double count = static_cast<double>(chain.phasors.size());
  if (chain.amplitude >= 0.9 * count) return ChainShape::straight;
  if (chain.amplitude <= 0.02 * chain.extent) return ChainShape::closed;
  if (chain.turns < 0.75) return ChainShape::arc;
  return ChainShape::coiled;
}

ChainLayout layout_of(const Chain& chain) {
  const std::vector<double>& xs = chain.x;
  const std::vector<double>& ys = chain.y;
  const auto [min_x, max_x] = std::minmax_element(xs.begin(), xs.end());
  const auto [min_y, max_y] = std::minmax_element(ys.begin(), ys.end());
  const double width = std::max(*max_x - *min_x, 1.0), height = std::max(*max_y - *min_y, 1.0);
  ChainLayout layout;
  layout.scale = std::min((chain_area_right - chain_area_left) / width,
                          (chain_area_bottom - chain_area_top) / height);
  const double mid_x = (*min_x + *max_x) / 2, mid_y = (*min_y + *max_y) / 2;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    layout.x.push_back((chain_area_left + chain_area_right) / 2 + (xs[i] - mid_x) * layout.scale);
    // Upwards on the view, as on paper.
    layout.y.push_back((chain_area_top + chain_area_bottom) / 2 - (ys[i] - mid_y) * layout.scale);
  }
  return layout;
}

ChainLayout layout_chain(const model::OpticalSetup& setup, int column, int rings,
                         ChainOrder order) {
  return layout_of(chain_of(setup, column, rings, order));
}

double scale_bar_length(double scale) {
  const double most = 160 / scale;
  const double power = std::pow(10.0, std::floor(std::log10(most)));
  for (const double step : {5.0, 2.0, 1.0})
    if (step * power <= most) return step * power;
  return power;
}

}  // namespace display
