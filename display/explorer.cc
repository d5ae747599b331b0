#include "display/explorer.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "display/explorer_plot.h"
#include "display/explorer_views.h"
#include "platform/words.h"

namespace display {

using namespace explorer_plot;

ExplorerCanvasSize explorer_canvas_size(int width, int height) {
  const int scale = std::max(1, std::min(width / 960, height / 600));
  return {std::max(width / scale, explorer_smallest_width),
          std::max(height / scale, explorer_smallest_height), scale};
}

ExplorerLayout explorer_layout(int width, int height) {
  ExplorerLayout layout;
  const int rows_top = 3 * letter_height, gap = letter_width;
  layout.setup_text = {gap, 0, width - 2 * gap, rows_top};
  layout.readout = {gap, height - letter_height, width - 2 * gap, letter_height};
  const int top = rows_top + 4, bottom = height - letter_height - 4;
  const int middle = bottom - top;
  // The rings on the right, as wide as two fifths of the width allow and
  // leaving the chain a third of their height below them.
  const int right = std::max(0, std::min(width * 2 / 5, (middle - letter_height) * 3 / 4));
  layout.rings = {width - gap - right, top, right, right + letter_height + 2};
  layout.chain = {layout.rings.x, layout.rings.y + layout.rings.height + 4, right,
                  bottom - (layout.rings.y + layout.rings.height + 4)};
  // On the left the two profiles, over the controls and the keys.
  const int left = width - 3 * gap - right;
  const int legend = static_cast<int>(std::size(platform::words.explorer.keys)) * letter_height;
  const int profile = std::max(0, (middle - legend - 12) / 2);
  layout.amplitude = {gap, top, left, profile};
  layout.intensity = {gap, top + profile + 4, left, profile};
  const int legend_top = top + 2 * profile + 12;
  const int controls = left * 11 / 20;
  layout.controls = {gap, legend_top, controls, legend};
  layout.keys = {gap + controls + 2 * gap, legend_top, left - controls - 2 * gap, legend};
  return layout;
}

Explorer::Explorer(model::ParallelFor parallel) : parallel_(std::move(parallel)) {
  pattern_ = model::compute_pattern(state_.request(), cache_, parallel_);
}

void Explorer::refresh() {
  const model::PatternRequest request = state_.request();
  const model::PatternRequest& had = pattern_.request;
  if (request.setup != had.setup || request.half_width_mm != had.half_width_mm ||
      request.points != had.points)
    pattern_ = model::compute_pattern(request, cache_, parallel_);
}

bool Explorer::act(ExplorerAction action) {
  const ExplorerState before = state_;
  if (state_.apply(action)) refresh();
  return state_.request().setup != before.setup || state_.half_width_mm != before.half_width_mm ||
         state_.display != before.display || state_.exposure_step != before.exposure_step ||
         state_.cursor != before.cursor || state_.selected != before.selected ||
         state_.notes != before.notes;
}

std::optional<ControlClick> control_click(const Rect& controls, int x, int y) {
  if (!controls.contains(x, y)) return std::nullopt;
  const int row = (y - controls.y) / letter_height;
  if (row == control_count) return ControlClick{state_of_reset, ExplorerAction::reset};
  if (row > control_count) return std::nullopt;
  const int buttons = controls.x + controls.width - control_buttons_width;
  const std::optional<ExplorerAction> step =
      x >= buttons + control_buttons_width / 2 ? std::optional(ExplorerAction::increase)
      : x >= buttons                           ? std::optional(ExplorerAction::decrease)
                                               : std::nullopt;
  return ControlClick{static_cast<ExplorerControl>(row), step};
}

bool Explorer::point_at_pixel(const ExplorerLayout& layout, int x, int y, bool drag) {
  if (const std::optional<ControlClick> click = control_click(layout.controls, x, y)) {
    if (drag) return false;
    if (click->action != ExplorerAction::reset) state_.selected = click->control;
    if (click->action) act(*click->action);
    return true;
  }
  double mm = 0;
  if (!profile_position(layout.amplitude, state_, x, y, mm) &&
      !profile_position(layout.intensity, state_, x, y, mm) &&
      !rings_position(layout.rings, state_, x, y, mm))
    return false;
  state_.point_at(mm);
  return true;
}

namespace {

void draw_header(Canvas& canvas, const Rect& area, const model::ExplorerPattern& pattern,
                 const ExplorerState& state) {
  const platform::Words::Explorer& said = platform::words.explorer;
  fill_rect(canvas, area, background);
  const std::string setup = platform::fill(
      said.setup_line, state.value_text(ExplorerControl::wavelength),
      state.value_text(ExplorerControl::diameter), state.value_text(ExplorerControl::distance));
  const std::string fresnel = platform::fill(said.fresnel, short_number(pattern.fresnel_number));
  const std::string count =
      pattern.computed
          ? platform::fill(said.samples, short_number(static_cast<double>(pattern.most_samples)),
                           std::to_string(pattern.request.points))
          : platform::fill(said.too_much, short_number(pattern.phasors),
                           short_number(model::phasor_budget));
  const std::string note_line = state.notes.empty() ? std::string() : state.notes.front();
  // The Fresnel number on the right of the count's row, or of the first
  // row beside which it fits; the count cut where it fits beside none.
  const int fresnel_x = area.x + area.width - text_width(fresnel);
  const int room = fresnel_x - letter_width - area.x;
  std::string lines[] = {setup, count, note_line};
  int row = 1;
  for (const int r : {1, 0, 2})
    if (text_width(lines[r]) <= room) {
      row = r;
      break;
    }
  lines[row] = fitting({lines[row]}, room);
  lines[2] = fitting({lines[2]}, row == 2 ? room : area.width);
  draw_text(canvas, area.x, area.y, lines[0], text);
  draw_text(canvas, area.x, area.y + letter_height, lines[1], pattern.computed ? text : note);
  if (!note_line.empty()) draw_text(canvas, area.x, area.y + 2 * letter_height, lines[2], note);
  draw_text(canvas, fresnel_x, area.y + row * letter_height, fresnel, text);
}

void draw_controls(Canvas& canvas, const Rect& area, const ExplorerState& state) {
  const platform::Words::Explorer& said = platform::words.explorer;
  fill_rect(canvas, area, background);
  for (int i = 0; i < control_count; ++i) {
    const auto control = static_cast<ExplorerControl>(i);
    const int y = area.y + i * letter_height;
    const bool chosen = control == state.selected;
    if (chosen) fill_rect(canvas, {area.x, y, area.width, letter_height}, selected);
    draw_text(canvas, area.x, y, chosen ? ">" : " ", cursor);
    // The wavelength's colour is in the set-up's line above.
    const std::string value =
        control == ExplorerControl::wavelength
            ? model::with_unit(model::SetupQuantity::wavelength, state.setup.wavelength_nm)
            : state.value_text(control);
    draw_text(canvas, area.x + 2 * letter_width, y,
              platform::fill(said.control_value, said.controls[i], value), chosen ? cursor : text);
    // Its buttons, « - » and « + », over the end of the row.
    const Rect buttons{area.x + area.width - control_buttons_width, y, control_buttons_width,
                       letter_height};
    fill_rect(canvas, buttons, chosen ? selected : background);
    draw_text(canvas, buttons.x + letter_width / 2, y, "-", chosen ? cursor : axis);
    draw_text(canvas, buttons.x + buttons.width / 2 + letter_width / 2, y, "+",
              chosen ? cursor : axis);
  }
  draw_text(canvas, area.x + 2 * letter_width, area.y + control_count * letter_height, said.reset,
            axis);
}

void draw_keys(Canvas& canvas, const Rect& area) {
  fill_rect(canvas, area, background);
  int y = area.y;
  for (const char* line : platform::words.explorer.keys) {
    draw_text(canvas, area.x, y, line, axis);
    y += letter_height;
  }
}

}  // namespace

void Explorer::draw(Canvas& canvas) {
  const ExplorerLayout layout = explorer_layout(canvas.shape.width, canvas.shape.height);
  std::fill(canvas.rgb.begin(), canvas.rgb.end(), background);
  draw_header(canvas, layout.setup_text, pattern_, state_);
  draw_profile(canvas, layout.amplitude, pattern_, state_, ProfileKind::amplitude);
  draw_profile(canvas, layout.intensity, pattern_, state_, ProfileKind::intensity);
  draw_rings(canvas, layout.rings, pattern_, state_);
  draw_cursor_chain(canvas, layout.chain, pattern_, state_, cache_);
  draw_controls(canvas, layout.controls, state_);
  draw_keys(canvas, layout.keys);
  draw_text(canvas, layout.readout.x, layout.readout.y, readout_text(pattern_, state_), cursor);
}

std::string Explorer::description() const {
  const platform::Words::Explorer& said = platform::words.explorer;
  std::string out = platform::fill(said.setup_line, state_.value_text(ExplorerControl::wavelength),
                                   state_.value_text(ExplorerControl::diameter),
                                   state_.value_text(ExplorerControl::distance));
  // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) of a
  // literal added to a temporary string.
  for (const std::string& piece :
       {std::string(". "), readout_text(pattern_, state_), std::string(".")})
    out.append(piece);
  if (pattern_.first_dark_mm > 0)
    for (const std::string& piece :
         {std::string(" "), platform::fill(said.first_dark, short_number(pattern_.first_dark_mm)),
          std::string(", "), platform::fill(said.airy_mark, short_number(pattern_.airy_radius_mm)),
          std::string(".")})
      out.append(piece);
  return out;
}

}  // namespace display
