// The chain of phasors in the program's words (platform/words.h): the
// view's labels and its description for screen readers, filled with the
// chain's numbers written in the language's way.
#ifndef DIFFRACTION_DISPLAY_CHAIN_WORDS_H
#define DIFFRACTION_DISPLAY_CHAIN_WORDS_H

#include <cstddef>
#include <string>

#include "display/chain_geometry.h"
#include "model/optical_setup.h"

namespace display {

// The view's first row: which construction it draws.
std::string chain_title(ChainOrder order);
// The second: the column, its distance from the axis in mm, and the rings
// summed when they are not all of them.
std::string chain_place(int column, double offset, int rings, int ring_count);
// The third: the resultant's length against the number of phasors.
std::string chain_amplitude(double amplitude, std::size_t phasors);
// Beside the scale bar of `length` phasors.
std::string chain_scale(double length);
// The last row: what the arrows' colours mean.
std::string chain_colour_key();

// The chain of `column` over its first `rings` rings in one sentence, for
// screen readers: « Colonne 82, 68,8 mm : la chaîne se referme presque,
// amplitude 3,0 sur 943 ».
std::string describe_chain(const model::OpticalSetup& setup, int column, int rings);

}  // namespace display

#endif
