/*
 * Turns the actions, values and texts handed to it into changes of one ExplorerState, and tells
 * the caller whether the pattern has to be computed again. An action goes through apply, which
 * either acts at once or works out a signed step for the selected control. That step ends in set,
 * in set_scale or directly in a field. Diameter, distance and scale move along ladders of round
 * values, built by decades and walked by along. Only a changed set-up or half-width gives true;
 * selection, display, exposure and cursor give false.
 */
#include "display/explorer_state.h"

#include <algorithm>
#include <cmath>

#include "display/explorer_colour.h"
#include "platform/words.h"
#include "platform/words_explorer.h"

namespace display {

namespace {

using model::SetupQuantity;

// Mantissas times powers of ten from 10^first to 10^last, then 10^(last+1).
std::vector<double> decades(std::initializer_list<double> mantissas, int first, int last) {
  std::vector<double> values;
  for (int power = first; power <= last; ++power)
    for (const double m : mantissas) values.push_back(m * std::pow(10.0, power));
  values.push_back(std::pow(10.0, last + 1));
  return values;
}

// The ladder of a quantity within its range, its ends included.
std::vector<double> quantity_ladder(SetupQuantity quantity) {
  const model::QuantityRange range = model::range_of(quantity);
  std::vector<double> ladder;
  // A product with a power of ten may differ from the range's end in its last bits, hence the
  // margin of one part in 10^9.
  for (const double v : decades({1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6, 8}, -3, 3))
    if (v >= range.lowest * (1 - 1e-9) && v <= range.highest * (1 + 1e-9)) ladder.push_back(v);
  // The ends take the range's own values, so a step to the end lands on it exactly. At least one
  // ladder value must lie in the range: front and back of an empty vector are undefined.
  ladder.front() = range.lowest;
  ladder.back() = range.highest;
  return ladder;
}

// `steps` values on from `value` along `ladder` (up when positive): a
// value between two of the ladder's counts the next one as the first step.
double along(const std::vector<double>& ladder, double value, int steps) {
  // A value this close to an entry counts as that entry, so a rounding error does not use up a
  // step.
  const double tolerance = 1e-9 * std::fabs(value);
  std::ptrdiff_t at;
  if (steps >= 0) {
    // The first entry above the value is already one step, so steps - 1 remain. On 1, 1.2, 1.5, 2,
    // 2.5, one step from 1.3 gives 1.5 and three give 2.5.
    at = std::upper_bound(ladder.begin(), ladder.end(), value + tolerance) - ladder.begin();
    at += steps - 1;
  } else {
    // The mirror case: the last entry below the value is the first step down. Three steps down
    // from 1 pass 0.8 and 0.6 and end at 0.5.
    at = std::lower_bound(ladder.begin(), ladder.end(), value - tolerance) - ladder.begin() - 1;
    at += steps + 1;
  }
  if (steps == 0) return value;
  // The index is signed because it can be -1 or less here; steps past either end stop at that end.
  at = std::clamp<std::ptrdiff_t>(at, 0, static_cast<std::ptrdiff_t>(ladder.size()) - 1);
  return ladder[static_cast<std::size_t>(at)];
}

}  // namespace

const std::vector<double>& scale_ladder() {
  static const std::vector<double> ladder = decades({1, 2, 3, 5}, -2, 3);
  return ladder;
}

double fitted_scale(const model::ExplorerSetup& setup) {
  // Wavelength and distance are both brought to mm. For 550 nm, 100 m and 1 mm the radius is 67.1
  // mm, four of them make 268.4 mm, and the scale chosen is 300 mm.
  const double airy =
      model::airy_factor * setup.wavelength_nm * 1e-6 * setup.distance_m * 1e3 / setup.diameter_mm;
  const double wanted = std::max(4 * airy, setup.diameter_mm);
  const std::vector<double>& ladder = scale_ladder();
  for (const double scale : ladder)
    if (scale >= wanted * (1 - 1e-9)) return scale;
  return ladder.back();
}

double next_on_ladder(SetupQuantity quantity, double value, int steps) {
  return along(quantity_ladder(quantity), value, steps);
}

// Shift counts for the left and right arrows only; with Tab it still gives the next display.
std::optional<ExplorerAction> action_for_key(std::string_view key, bool shift) {
  using A = ExplorerAction;
  if (key == "ArrowUp") return A::previous_control;
  if (key == "ArrowDown") return A::next_control;
  if (key == "ArrowLeft") return shift ? A::decrease_much : A::decrease;
  if (key == "ArrowRight") return shift ? A::increase_much : A::increase;
  if (key == "Tab") return A::next_display;
  if (key == "p" || key == "P") return A::next_preset;
  if (key == "a" || key == "A") return A::fit_scale;
  if (key == "r" || key == "R") return A::reset;
  return std::nullopt;
}

double ExplorerState::exposure() const { return std::exp2(exposure_step); }

// The cursor runs from -(points - 1) to points - 1, which are the two edges of the scale. With 101
// points and a half-width of 300 mm, cursor 50 is at 150 mm. The max avoids a division by zero for
// a single point.
double ExplorerState::cursor_mm() const { return half_width_mm * cursor / std::max(points - 1, 1); }

bool ExplorerState::set(SetupQuantity quantity, double value) {
  const model::SettledValue settled = model::settle(quantity, value);
  // Notes describe the last change only. A note can come with a false result: at 780 nm a further
  // step up is held at 780, which is noted but changes nothing.
  notes.clear();
  if (!settled.note.empty()) notes.push_back(settled.note);
  double& field = quantity == SetupQuantity::wavelength ? setup.wavelength_nm
                  : quantity == SetupQuantity::diameter ? setup.diameter_mm
                                                        : setup.distance_m;
  const bool changed = field != settled.value;
  field = settled.value;
  return changed;
}

bool ExplorerState::set_text(SetupQuantity quantity, std::string_view text) {
  const model::SettledValue settled = model::settle_text(quantity, text);
  // The value is already settled when set receives it, so the notes set leaves are replaced by
  // those from reading the text.
  const bool changed = set(quantity, settled.value);
  notes.clear();
  if (!settled.note.empty()) notes.push_back(settled.note);
  return changed;
}

bool ExplorerState::set_scale(double wanted) {
  const std::vector<double>& ladder = scale_ladder();
  // NaN has to be caught first, since clamp would let it through into the state. Other values are
  // held to the ends but not moved to a ladder entry: 180 stays 180 here, while set_scale_text
  // makes it 200.
  const double held =
      std::isnan(wanted) ? half_width_mm : std::clamp(wanted, ladder.front(), ladder.back());
  const bool changed = held != half_width_mm;
  half_width_mm = held;
  return changed;
}

bool ExplorerState::set_scale_text(std::string_view text) {
  const platform::Words::Explorer& said = platform::words.explorer;
  const char* name = platform::explorer_words.scale;
  const std::vector<double>& ladder = scale_ladder();
  double wanted = 0;
  notes.clear();
  if (!model::read_number(text, wanted)) {
    notes.push_back(platform::fill(said.not_a_number, name, model::quoted(text),
                                   value_text(ExplorerControl::scale)));
    return false;
  }
  const double before = half_width_mm;
  if (wanted < ladder.front() || wanted > ladder.back()) {
    const std::string given = std::isinf(wanted)
                                  ? (wanted > 0 ? said.infinity : said.minus_infinity)
                                  : model::setup_number(wanted) + "\u00a0mm";
    // The new half-width is stored before the note is built, because value_text reads it.
    half_width_mm = wanted < ladder.front() ? ladder.front() : ladder.back();
    notes.push_back(platform::fill(
        said.out_of_range, name, given,
        platform::fill(said.interval,
                       platform::fill(said.scale, model::setup_number(ladder.front())),
                       platform::fill(said.scale, model::setup_number(ladder.back()))),
        value_text(ExplorerControl::scale)));
  } else {
    // Between two of the ladder's scales, the nearer by ratio.
    half_width_mm = *std::min_element(ladder.begin(), ladder.end(), [&](double a, double b) {
      // The range test above leaves only positive values, as the logarithm needs. 14.5 goes to 20
      // (a ratio of 1.38) and not to 10 (1.45), though 10 is nearer by difference.
      return std::fabs(std::log(a / wanted)) < std::fabs(std::log(b / wanted));
    });
  }
  return half_width_mm != before;
}

void ExplorerState::point_at(double position_mm) {
  const int last = std::max(points - 1, 1);
  const double at = position_mm / half_width_mm * last;
  if (!std::isfinite(at)) return;
  // Clamping comes before rounding, as lround has no defined result for a value too large for a
  // long.
  cursor = static_cast<int>(
      std::lround(std::clamp(at, -static_cast<double>(last), static_cast<double>(last))));
}

bool ExplorerState::apply(ExplorerAction action) {
  // Every action but increase gives -1 here; that matters only for the four step actions, the
  // others having returned before direction is used.
  const int small = action == ExplorerAction::increase ? 1 : -1;
  const bool large =
      action == ExplorerAction::increase_much || action == ExplorerAction::decrease_much;
  const int direction = action == ExplorerAction::increase_much ? 1 : large ? -1 : small;
  const int selected_index = static_cast<int>(selected);
  switch (action) {
    case ExplorerAction::previous_control:
    case ExplorerAction::next_control:
      // Going up adds control_count - 1 instead of subtracting 1, which keeps the remainder from
      // being negative: from wavelength, (0 + 6) % 7 is the cursor.
      selected = static_cast<ExplorerControl>(
          (selected_index + (action == ExplorerAction::next_control ? 1 : control_count - 1)) %
          control_count);
      return false;
    case ExplorerAction::next_preset: {
      // The first preset above the present wavelength is taken, which relies on the presets being
      // in ascending order. Above the last one the choice returns to the front: 550 goes to 633,
      // 780 to 405.
      double next = model::wavelength_presets.front();
      for (const double preset : model::wavelength_presets)
        if (preset > setup.wavelength_nm) {
          next = preset;
          break;
        }
      selected = ExplorerControl::wavelength;
      return set(SetupQuantity::wavelength, next);
    }
    case ExplorerAction::fit_scale: return set_scale(fitted_scale(setup));
    case ExplorerAction::reset: {
      const ExplorerState fresh;
      // The comparison must precede the assignment. Cursor, display, exposure, selection and notes
      // are reset too, but do not ask for a new pattern.
      const bool changed = fresh.request().setup != setup || fresh.half_width_mm != half_width_mm;
      *this = fresh;
      return changed;
    }
    case ExplorerAction::next_display:
      display = static_cast<DisplayMode>((static_cast<int>(display) + 1) % display_count);
      return false;
    default: break;
  }
  switch (selected) {
    case ExplorerControl::wavelength:
      return set(SetupQuantity::wavelength,
                 setup.wavelength_nm +
                     direction * (large ? wavelength_large_step_nm : wavelength_step_nm));
    case ExplorerControl::diameter:
      return set(SetupQuantity::diameter, next_on_ladder(SetupQuantity::diameter, setup.diameter_mm,
                                                         direction * (large ? 3 : 1)));
    case ExplorerControl::distance:
      return set(SetupQuantity::distance, next_on_ladder(SetupQuantity::distance, setup.distance_m,
                                                         direction * (large ? 3 : 1)));
    case ExplorerControl::scale:
      return set_scale(along(scale_ladder(), half_width_mm, direction * (large ? 3 : 1)));
    case ExplorerControl::display:
      // Adding display_count keeps the sum from going below zero: a step down from linear is (0 +
      // 3 - 1) % 3, the eye's display.
      display = static_cast<DisplayMode>((static_cast<int>(display) + display_count + direction) %
                                         display_count);
      return false;
    case ExplorerControl::exposure:
      exposure_step =
          std::clamp(exposure_step + direction * (large ? 3 : 1), 0, exposure_most_step);
      return false;
    case ExplorerControl::cursor: {
      const int last = std::max(points - 1, 1);
      cursor = std::clamp(cursor + direction * (large ? 10 : 1), -last, last);
      return false;
    }
  }
  return false;
}

std::string ExplorerState::value_text(ExplorerControl control) const {
  const platform::Words::Explorer& said = platform::words.explorer;
  switch (control) {
    case ExplorerControl::wavelength:
      return platform::fill(said.wavelength_said,
                            model::with_unit(SetupQuantity::wavelength, setup.wavelength_nm),
                            colour_name(setup.wavelength_nm));
    case ExplorerControl::diameter:
      return model::with_unit(SetupQuantity::diameter, setup.diameter_mm);
    case ExplorerControl::distance:
      return model::with_unit(SetupQuantity::distance, setup.distance_m);
    case ExplorerControl::scale:
      return platform::fill(said.scale, model::setup_number(half_width_mm));
    // The words are indexed by the enumerator, so their order must be that of DisplayMode.
    case ExplorerControl::display: return said.display_modes[static_cast<int>(display)];
    case ExplorerControl::exposure:
      return platform::fill(said.exposure, model::setup_number(exposure(), 0));
    case ExplorerControl::cursor: break;
  }
  return model::setup_number(cursor_mm()) + "\u00a0mm";
}

}  // namespace display
