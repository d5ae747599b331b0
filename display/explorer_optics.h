// The explorer's views of the slit and of two sources: the slit's
// profile beside the disc's, and two sources through a disc. Each is drawn
// in an area of a full-colour canvas, as explorer_views.h's are, so that
// the desktop and the page show the same pixels.
#ifndef DIFFRACTION_DISPLAY_EXPLORER_OPTICS_H
#define DIFFRACTION_DISPLAY_EXPLORER_OPTICS_H

#include <cstddef>
#include <string>
#include <vector>

#include "display/explorer_canvas.h"
#include "display/explorer_state.h"
#include "display/two_source_words.h"
#include "model/explorer_pattern.h"
#include "model/two_sources.h"

namespace display {

// The slit of width D of the state's set-up, by the slit's sums
// (model/slit_and_disc.h, exact paths), at the pattern's points: its
// intensity |S|^2 / N^2, as the disc's pattern gives it; empty when the
// sums would take more than the explorer's phasor budget.
std::vector<double> slit_profile(const model::ExplorerPattern& pattern);

// Both intensities across the screen on one scale (0 to 1, all the
// samples in phase), the disc's solid and the slit's dashed, with the first
// dark fringe of each marked (lambda L / D and 1,22 lambda L / D).
void draw_slit_profile(Canvas& canvas, const Rect& area, const model::ExplorerPattern& pattern,
                       const std::vector<double>& slit, const ExplorerState& state);

// What the two-source view writes in an area `area_width` pixels wide:
// the title's lines, and under the views the separation, the ratio, the dip
// and the verdict (read from `described`, described_profile's), then the
// notes, each wrapped to the area's width less a letter either side.
struct TwoSourceText {
  std::vector<std::string> title;
  std::vector<std::string> lines;
  std::size_t said_lines = 0;  // the lines before the notes'
};
TwoSourceText two_source_text(const TwoSourceScene& scene, const model::TwoSourceProfile& described,
                              int area_width);

// Two sources: the title, the 2-D image of the two patterns on the left,
// the profile through both on the right (each source's curve dashed, their
// sum solid, the trough marked), and under them the separation, the dip,
// the verdict and any note, as `words` (two_source_text's at the area's
// width) says them.
void draw_two_sources(Canvas& canvas, const Rect& area, const TwoSourceScene& scene,
                      const model::SourcePattern& pattern, const TwoSourceText& words);
// The same, its words formed for this drawing alone.
void draw_two_sources(Canvas& canvas, const Rect& area, const TwoSourceScene& scene,
                      const model::SourcePattern& pattern);

}  // namespace display

#endif
