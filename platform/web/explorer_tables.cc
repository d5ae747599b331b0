#include "platform/web/explorer_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace web_explorer {

namespace {

using display::ExplorerAction;
using display::ExplorerControl;
using display::ExplorerState;
using model::SetupQuantity;

ExplorerControl control_of(Setting setting) {
  static constexpr std::array<ExplorerControl, setting_count> controls = {
      ExplorerControl::wavelength, ExplorerControl::diameter, ExplorerControl::distance,
      ExplorerControl::scale,      ExplorerControl::display,  ExplorerControl::exposure};
  return controls[static_cast<std::size_t>(setting)];
}

// A state whose `setting` is at the lowest its keys reach.
ExplorerState lowest(Setting setting) {
  ExplorerState state;
  switch (setting) {
    case Setting::wavelength:
    case Setting::diameter:
    case Setting::distance:
      state.set(static_cast<SetupQuantity>(setting),
                model::range_of(static_cast<SetupQuantity>(setting)).lowest);
      break;
    case Setting::scale:
      state.set_scale(0);  // held to the smallest
      break;
    case Setting::exposure: state.exposure_step = 0; break;
    case Setting::display: break;
  }
  return state;
}

std::vector<Step> make_steps(Setting setting) {
  std::vector<Step> steps;
  if (setting == Setting::display) return steps;
  ExplorerState state = lowest(setting);
  state.selected = control_of(setting);
  // Up by the keys' small step until it goes no further.
  for (;;) {
    steps.push_back({value_of(state, setting), text_of(state, setting)});
    const ExplorerState before = state;
    state.apply(ExplorerAction::increase);
    if (!(value_of(state, setting) > value_of(before, setting))) break;
  }
  if (setting == Setting::wavelength) {
    for (const double preset : model::wavelength_presets) {
      ExplorerState at;
      at.set(SetupQuantity::wavelength, preset);
      steps.push_back({value_of(at, setting), text_of(at, setting)});
    }
    std::sort(steps.begin(), steps.end(),
              [](const Step& a, const Step& b) { return a.value < b.value; });
    steps.erase(std::unique(steps.begin(), steps.end(),
                            [](const Step& a, const Step& b) { return a.value == b.value; }),
                steps.end());
  }
  return steps;
}

}  // namespace

const std::vector<Step>& steps_of(Setting setting) {
  static const std::array<std::vector<Step>, setting_count> tables = {
      make_steps(Setting::wavelength), make_steps(Setting::diameter),
      make_steps(Setting::distance),   make_steps(Setting::scale),
      make_steps(Setting::display),    make_steps(Setting::exposure)};
  return tables[static_cast<std::size_t>(setting)];
}

double value_of(const ExplorerState& state, Setting setting) {
  switch (setting) {
    case Setting::wavelength: return state.setup.wavelength_nm;
    case Setting::diameter: return state.setup.diameter_mm;
    case Setting::distance: return state.setup.distance_m;
    case Setting::scale: return state.half_width_mm;
    case Setting::display: return static_cast<double>(state.display);
    case Setting::exposure: return state.exposure_step;
  }
  return 0;
}

std::string text_of(const ExplorerState& state, Setting setting) {
  return state.value_text(control_of(setting));
}

int nearest_step(const ExplorerState& state, Setting setting) {
  const std::vector<Step>& steps = steps_of(setting);
  const double value = value_of(state, setting);
  int best = 0;
  // Nearest by ratio for the ladders, which go by ratios; the others by
  // difference.
  const bool ladder =
      setting == Setting::diameter || setting == Setting::distance || setting == Setting::scale;
  const auto gap = [&](double step) {
    return ladder ? std::fabs(std::log(step / value)) : std::fabs(step - value);
  };
  for (std::size_t i = 1; i < steps.size(); ++i)
    if (gap(steps[i].value) < gap(steps[static_cast<std::size_t>(best)].value))
      best = static_cast<int>(i);
  return best;
}

void set_value(ExplorerState& state, Setting setting, double value) {
  switch (setting) {
    case Setting::wavelength:
    case Setting::diameter:
    case Setting::distance: state.set(static_cast<SetupQuantity>(setting), value); break;
    case Setting::scale: state.set_scale(value); break;
    case Setting::display:
      if (value >= 0 && value < display::display_count)
        state.display = static_cast<display::DisplayMode>(static_cast<int>(value));
      break;
    case Setting::exposure:
      if (value >= 0 && value <= display::exposure_most_step)
        state.exposure_step = static_cast<int>(value);
      break;
  }
}

}  // namespace web_explorer
