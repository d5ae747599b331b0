// The chain of phasors beside the picture: why the sum of a column is what it
// is. Each of the column's samples adds a unit arrow turned by its phase;
// head to tail, in the order of their phases (the order of the path
// differences, as textbooks draw the construction), they make a chain, and
// the arrow from its start to its end is the amplitude the picture plots.
// Straight on the axis, the chain bends into an arc farther out and closes
// into a loop at each dark ring.
//
// Drawn on a 640 x 480 screen of its own, in the picture's 16 colours: the
// chain fitted to the area below the labels (its scale bar shown, as the
// scale changes from column to column), each arrow coloured by its sample's
// position across the aperture, the resultant in white.
#ifndef DIFFRACTION_DISPLAY_CHAIN_VIEW_H
#define DIFFRACTION_DISPLAY_CHAIN_VIEW_H

#include <string>
#include <vector>

#include "model/optical_setup.h"
#include "platform/common/framebuffer.h"
#include "platform/common/side_view.h"

namespace display {

enum class ChainOrder {
  by_phase,  // as the construction is taught
  by_visit,  // as the program sums them, ring by ring: a row of small loops
};

// The chain of `column` over its first `rings` rings as drawn: its points,
// head to tail from the start, in view pixels (x rightwards, y downwards),
// fitted to the view's area, and the phasors' length in view pixels.
struct ChainLayout {
  std::vector<double> x, y;
  double scale = 0;
};
ChainLayout layout_chain(const model::OpticalSetup& setup, int column, int rings,
                         ChainOrder order = ChainOrder::by_phase);

// Draws the chain of `column` (0 to 320) over its first `rings` rings on
// `view`, cleared first.
void draw_chain(platform::Framebuffer& view, const model::OpticalSetup& setup, int column,
                int rings, ChainOrder order = ChainOrder::by_phase);

// The same in words, for screen readers: « Colonne 82, 68,8 mm : la chaîne
// se referme presque, amplitude 3,0 sur 943 ».
std::string describe_chain(const model::OpticalSetup& setup, int column, int rings);

// The view as the run goes: during the scan it shows the column last summed
// (scan_progress), at the scan's own pace; after it, the column the user
// chooses among those summed.
class ChainView final : public platform::SideView {
 public:
  ChainView();

  bool update(platform::Framebuffer& view) override;
  bool takes_pointing() const override;
  // Chooses the column under program pixel x (either side of the axis).
  void point_at(int x, int y) override;

  // After the scan: shows `column`, held to those summed.
  void choose(int column);
  // The columns summed so far: 0 to last_column().
  int last_column() const;
  int column() const { return column_; }
  std::string description() const;

 private:
  int rings_of(int column) const;

  model::OpticalSetup setup_;
  int column_ = 0;
  bool chosen_ = false;  // the user chose: the scan no longer leads
  int drawn_column_ = -1, drawn_rings_ = -1;
};

}  // namespace display

#endif
