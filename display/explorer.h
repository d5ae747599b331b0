// The explorer as a whole: its state, its pattern kept up to date, and the
// screen the desktop shows, every view laid out on a canvas of any size
// (from 800 x 450) with the set-up, the list of controls, the keys and the
// read-out. The page may show the whole screen or the views one by one
// (explorer_views.h) beside its own controls.
#ifndef DIFFRACTION_DISPLAY_EXPLORER_H
#define DIFFRACTION_DISPLAY_EXPLORER_H

#include <optional>
#include <string>

#include "display/explorer_canvas.h"
#include "display/explorer_state.h"
#include "display/view.h"
#include "model/explorer_pattern.h"

namespace display {

inline constexpr int explorer_smallest_width = 800, explorer_smallest_height = 450;

// The canvas a window or a page of `width` x `height` device pixels shows
// the explorer on: the window's size divided by the largest whole number
// that leaves at least 960 x 600 (so that each canvas pixel is a square of
// device pixels, the letters sharp), never below the smallest, which the
// fit (platform/common/scaling.h) then reduces.
struct ExplorerCanvasSize {
  int width = 0, height = 0;
  int scale = 1;  // device pixels a canvas pixel, across
};
ExplorerCanvasSize explorer_canvas_size(int width, int height);

// Where each part of the screen goes on a canvas of `width` x `height`.
struct ExplorerLayout {
  Rect setup_text;  // the set-up, the Fresnel number, the samples, the notes
  Rect amplitude, intensity, rings, chain;
  Rect readout;
  Rect controls;  // the list of controls, the selected one marked
  Rect keys;      // the keys' legend
};
ExplorerLayout explorer_layout(int width, int height);

// What a click on the list of controls does: a row chooses its control,
// and its two buttons at the row's end, « - » and « + » (each half of
// control_buttons_width), step it down or up, as the arrow keys do; the
// row under the list, « Réinitialiser », resets. Nothing off the list.
inline constexpr int control_buttons_width = 4 * letter_width;
inline constexpr ExplorerControl state_of_reset = ExplorerControl::wavelength;
struct ControlClick {
  ExplorerControl control;               // chosen (for reset: the one it returns to)
  std::optional<ExplorerAction> action;  // a step, the reset, or none
};
std::optional<ControlClick> control_click(const Rect& controls, int x, int y);

class Explorer {
 public:
  // `parallel`: how the platform spreads the pattern's sums (none: in
  // turn).
  explicit Explorer(model::ParallelFor parallel = {});

  const ExplorerState& state() const { return state_; }
  const model::ExplorerPattern& pattern() const { return pattern_; }
  model::SamplingCache& cache() { return cache_; }

  // Does `action`, computing the pattern again when it needs to; true when
  // anything shown changed.
  bool act(ExplorerAction action);
  // A change made to the state directly (the page's sliders, the address):
  // `change` is applied, then the pattern computed again if the set-up or
  // the scale changed.
  template <class Change>
  void change(Change&& change) {
    change(state_);
    refresh();
  }
  // A click or a touch at canvas pixel (x, y) of the screen laid out as
  // `layout`: on a profile or the rings, the cursor to the position under
  // it; on the list of controls, as control_click says (not while
  // dragging, which only moves the cursor). False when nothing changed.
  bool point_at_pixel(const ExplorerLayout& layout, int x, int y, bool drag = false);

  // The whole screen on `canvas` (rgb, any size from the smallest).
  void draw(Canvas& canvas);
  // What the screen shows, in words, for screen readers.
  std::string description() const;

 private:
  // Computes the pattern again if the request changed.
  void refresh();

  model::ParallelFor parallel_;
  ExplorerState state_;
  model::SamplingCache cache_;
  model::ExplorerPattern pattern_;
};

}  // namespace display

#endif
