// The chain of phasors drawn on a 640 x 480 screen of its own, in the
// picture's 16 colours: three label rows, the chain fitted to the area below
// them (chain_geometry.h), each arrow coloured by its sample's position
// across the aperture, the resultant in white, and a scale bar (the scale
// changes from column to column) above the colours' key.
#ifndef DIFFRACTION_DISPLAY_CHAIN_DRAWING_H
#define DIFFRACTION_DISPLAY_CHAIN_DRAWING_H

#include "display/chain_geometry.h"
#include "model/optical_setup.h"
#include "platform/common/framebuffer.h"

namespace display {

// Draws the chain of `column` (0 to 320) over its first `rings` rings on
// `view`, cleared first.
void draw_chain(platform::Framebuffer& view, const model::OpticalSetup& setup, int column,
                int rings, ChainOrder order = ChainOrder::by_phase);

// The resultant from view point (x0, y0) to (x1, y1): its head where it is
// long enough to carry one, and its start marked by a cross (the resultant
// itself is drawn first, under the chain).
void draw_resultant_ends(platform::Framebuffer& view, double x0, double y0, double x1, double y1);

// The colour of the arrow of a sample `sample_x` mm across an aperture of
// radius `radius` mm: its band from left to right.
int band_colour(double sample_x, double radius);

}  // namespace display

#endif
