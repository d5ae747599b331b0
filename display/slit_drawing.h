// The slit beside the disc drawn on a 640 x 480 screen of its own, in the
// picture's 16 colours: the angle on the second row, the slit's chain on the
// left and the disc's on the right at one scale (the same number of unit
// phasors each), what each chain's spread and resultant are under it, a
// scale of angles from 0 to 3 lambda/a with the two dark fringes marked and
// the angle shown, and on the last row what the angle shows.
#ifndef DIFFRACTION_DISPLAY_SLIT_DRAWING_H
#define DIFFRACTION_DISPLAY_SLIT_DRAWING_H

#include <string_view>

#include "model/slit_and_disc.h"
#include "platform/common/framebuffer.h"

namespace display {

// Draws `both` (model/slit_and_disc.h) of `setup`'s aperture on `view`,
// cleared first.
void draw_slit_and_disc(platform::Framebuffer& view, const model::OpticalSetup& setup,
                        const model::SlitAndDisc& both);

// The scale of angles, in view pixels: angle 0 at its left end, 3 lambda/a
// at its right, on the row below the chains' labels.
inline constexpr int angle_scale_left = 40, angle_scale_right = 600, angle_scale_y = 440;
// The angle in lambda/a under view pixel x on that scale, held to 0 to 3.
double angle_under(int x);

// Prints `line` from text cell (row, column) in `colour` as print_line
// does, each "λ" drawn in its cell by strokes: the screen's font has
// Latin-1 alone.
void print_with_lambda(platform::Framebuffer& view, int row, int column, int colour,
                       std::string_view line);

}  // namespace display

#endif
