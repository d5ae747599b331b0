// The page's sliders as tables of the core's own steps: each slider of the
// explorer's page moves over the values the desktop's keys step through
// (display/explorer_state.h), with each value in words as a screen reader
// says it (« 633 nm, rouge »), so that the page holds no rule of its own.
#ifndef DIFFRACTION_PLATFORM_WEB_EXPLORER_TABLES_H
#define DIFFRACTION_PLATFORM_WEB_EXPLORER_TABLES_H

#include <string>
#include <vector>

#include "display/explorer_state.h"

namespace web_explorer {

// The tables, and the settings the page writes and reads by number.
enum class Setting { wavelength, diameter, distance, scale, display, exposure };
inline constexpr int setting_count = 6;

struct Step {
  double value = 0;  // nm, mm, m, the scale's half-width in mm, or the exposure's step
  std::string text;  // with its unit
};

// The steps of `setting`, from the lowest: the wavelength by the keys' small
// step with the presets among them, the diameter and the distance along
// their ladder, the scales and the exposures; none for the display.
const std::vector<Step>& steps_of(Setting setting);

// The setting's value in `state`, in the table's unit (the display as its
// number), and in words.
double value_of(const display::ExplorerState& state, Setting setting);
std::string text_of(const display::ExplorerState& state, Setting setting);

// The step of `setting`'s table nearest its value in `state` (a value from
// the address may lie between two steps).
int nearest_step(const display::ExplorerState& state, Setting setting);

// Sets `setting` to `value` by the state's rules.
void set_value(display::ExplorerState& state, Setting setting, double value);

}  // namespace web_explorer

#endif
