// The chain of phasors of one column, as geometry: each of the column's
// samples adds a unit arrow turned by its phase; head to tail, in the order
// of their phases (the order of the path differences, as textbooks draw the
// construction), they make a chain, and the arrow from its start to its end
// is the amplitude the picture plots. Straight on the axis, the chain bends
// into an arc farther out and closes into a loop at each dark ring.
#ifndef DIFFRACTION_DISPLAY_CHAIN_GEOMETRY_H
#define DIFFRACTION_DISPLAY_CHAIN_GEOMETRY_H

#include <vector>

#include "model/optical_setup.h"
#include "model/phasors.h"

namespace display {

enum class ChainOrder {
  by_phase,  // as the construction is taught
  by_visit,  // as the program sums them, ring by ring: a row of small loops
};

// The chain of a column over its first rings, in phasor lengths (a phasor
// is 1, y upwards).
struct Chain {
  std::vector<model::Phasor> phasors;  // in the order drawn
  std::vector<double> x, y;            // the points, head to tail from the origin
  double amplitude = 0;                // as plotted: the column's sum
  double turns = 0;                    // the phases' span, in turns
  double extent = 0;                   // the larger side of the chain's box
};
Chain chain_of(const model::OpticalSetup& setup, int column, int rings, ChainOrder order);
// The same for the point `offset` mm from the axis, whatever the set-up's
// columns (the explorer's points).
Chain chain_at(const model::OpticalSetup& setup, double offset, int rings, ChainOrder order);

// What the chain looks like, for its description in words.
enum class ChainShape {
  straight,  // the resultant nearly as long as the chain
  closed,    // the resultant next to nothing beside the chain's size
  arc,       // less than three quarters of a turn
  coiled,    // around `turns` turns
};
ChainShape shape_of(const Chain& chain);

// The area the chain is fitted to, in view pixels (x rightwards, y
// downwards): below the three label rows, above the scale bar's row.
inline constexpr double chain_area_left = 16, chain_area_right = 624, chain_area_top = 60,
                        chain_area_bottom = 436;

// The chain's points fitted to that area, head to tail from the start, in
// view pixels, and the phasors' length in view pixels.
struct ChainLayout {
  std::vector<double> x, y;
  double scale = 0;
};
ChainLayout layout_of(const Chain& chain);
// The layout of the chain of `column` over its first `rings` rings.
ChainLayout layout_chain(const model::OpticalSetup& setup, int column, int rings,
                         ChainOrder order = ChainOrder::by_phase);

// The scale bar's length in phasors for a layout of `scale` view pixels a
// phasor: the largest of 1, 2 and 5 times a power of ten at most 160 view
// pixels long.
double scale_bar_length(double scale);

}  // namespace display

#endif
