// The figures of the teacher's guide that the snapshot tool draws beside
// the program's own screens.
#ifndef DIFFRACTION_TOOLS_GUIDE_FIGURES_H
#define DIFFRACTION_TOOLS_GUIDE_FIGURES_H

#include <string>

#include "display/chain_view.h"

namespace tools {

// Each returns the tool's exit status: 0, or write_failed after a sentence
// on standard error.

// The complete run's picture with what the guide explains written on it, in
// yellow: the zero lines, the Airy radius and the first dark ring (either
// side of the axis), and a scale bar of 50 mm on the observation screen.
int write_annotated(const std::string& out);
// The chain of phasors of `column` (0 to 320), complete, in `order`.
int write_chain(const std::string& out, int column, display::ChainOrder order);

}  // namespace tools

#endif
