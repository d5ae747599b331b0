// The explorer's state and every rule of its controls, for the desktop and
// the page alike: what each action does to the set-up, the scale, the
// display, the exposure and the cursor, by how much a step goes, and what a
// reset returns to. The platforms only turn their keys, pointers and
// sliders into these actions and values, and show the result.
#ifndef DIFFRACTION_DISPLAY_EXPLORER_STATE_H
#define DIFFRACTION_DISPLAY_EXPLORER_STATE_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/explorer_pattern.h"
#include "model/explorer_setup.h"

namespace display {

// The controls, in the order the list shows them (Words::Explorer::controls).
enum class ExplorerControl { wavelength, diameter, distance, scale, display, exposure, cursor };
inline constexpr int control_count = 7;

// How the rings' image turns intensity into light on the screen, the
// intensity first relative to the pattern's peak and times the exposure:
// linear, the screen's luminance in proportion (a photograph); logarithmic,
// four decades from black to full; eye, its cube root (the brightness the
// eye perceives, Stevens' law), which shows the faint rings as one sees
// them on a wall.
enum class DisplayMode { linear, logarithmic, eye };
inline constexpr int display_count = 3;
inline constexpr double log_decades = 4;

enum class ExplorerAction {
  previous_control,  // the list's selection up
  next_control,      // down
  decrease,          // the selected control one step down
  increase,
  decrease_much,  // a large step
  increase_much,
  next_preset,  // the next wavelength of wavelength_presets
  fit_scale,    // « ajuster »
  reset,        // « Réinitialiser »
  next_display,
};

// The scales offered: half-widths of the profile in mm, 1, 2, 3 and 5 times
// the powers of ten from 0.01 mm to 10 m.
const std::vector<double>& scale_ladder();
// « ajuster »: the smallest scale that shows four Airy radii (as the
// program's picture does) and the aperture's geometric shadow.
double fitted_scale(const model::ExplorerSetup& setup);

// The diameters (mm) and distances (m) the steps go through: 1, 1.2, 1.5,
// 2, 2.5, 3, 4, 5, 6 and 8 times the powers of ten, within the range.
// A small step goes to the next value, a large one three values on (about
// twice); the wavelength goes by 5 nm and 50 nm; the exposure doubles, or
// goes eight times; the cursor moves one point of the profile, or ten.
double next_on_ladder(model::SetupQuantity quantity, double value, int steps);
inline constexpr double wavelength_step_nm = 5, wavelength_large_step_nm = 50;
inline constexpr int exposure_most_step = 12;  // exposure 1 to 4096

// The keys, by the names the page's KeyboardEvent.key gives them
// ("ArrowUp", "p", "Tab"; a letter in either case), and what each does, as
// Words::Explorer::keys says: the arrows up and down choose the control,
// left and right change it (with Shift, by a large step), P the next
// preset, A « ajuster », R « Réinitialiser », Tab the next display.
// Nothing for any other key (Escape, which ends the desktop's window, is
// the platform's).
std::optional<ExplorerAction> action_for_key(std::string_view key, bool shift);

struct ExplorerState {
  model::ExplorerSetup setup;
  double half_width_mm = fitted_scale({});
  DisplayMode display = DisplayMode::linear;
  int exposure_step = 0;  // the exposure is 2^exposure_step
  int cursor = 0;         // a point of the profile; negative left of the axis
  int points = model::default_points;
  ExplorerControl selected = ExplorerControl::wavelength;
  // What was brought into range by the last change, in French.
  std::vector<std::string> notes;

  double exposure() const;
  // The cursor's position on the screen, mm.
  double cursor_mm() const;
  model::PatternRequest request() const { return {setup, half_width_mm, points}; }

  // Does `action`; true when the pattern must be computed again (the set-up
  // or the scale changed).
  bool apply(ExplorerAction action);
  // A quantity set to `value`, or to text (the page's address), settled by
  // the set-up's rule; the notes say what was changed. True when it changed.
  bool set(model::SetupQuantity quantity, double value);
  bool set_text(model::SetupQuantity quantity, std::string_view text);
  // The scale set to a half-width (any, held to the ladder's ends).
  bool set_scale(double half_width_mm);
  // The scale set to a half-width written as text (the page's address):
  // the nearest of the ladder's, or its end, or unchanged when the text is
  // no number, with a note for those two.
  bool set_scale_text(std::string_view text);
  // The cursor to the point nearest `position_mm` (signed).
  void point_at(double position_mm);

  // The selected control's value in words, as the list shows it.
  std::string value_text(ExplorerControl control) const;
};

}  // namespace display

#endif
