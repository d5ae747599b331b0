// The chain of phasors beside the picture, as the run goes: why the sum of
// a column is what it is (chain_geometry.h), drawn as chain_drawing.h says
// and told in the words of chain_words.h. During the scan it shows the
// column last summed, at the scan's own pace; after it, the column the user
// chooses among those summed, by pointing either side of the axis or by its
// number.
#ifndef DIFFRACTION_DISPLAY_CHAIN_VIEW_H
#define DIFFRACTION_DISPLAY_CHAIN_VIEW_H

#include <string>

#include "display/chain_drawing.h"
#include "display/chain_geometry.h"
#include "display/chain_words.h"
#include "display/view.h"
#include "model/optical_setup.h"

namespace display {

class ChainView final : public View {
 public:
  ChainView();

  ViewShape shape() const override { return {}; }  // the palette, 640 x 480
  bool update(const RunProgress& progress, Canvas& canvas) override;
  // After the scan.
  bool takes_pointing(const RunProgress& progress) const override { return progress.over; }
  // Chooses the column under program pixel x (either side of the axis).
  void point_at(const RunProgress& progress, int x, int y) override;
  // The column shown, among 0 to the last summed; open after the scan.
  ViewChoice choice(const RunProgress& progress) const override;
  void choose(const RunProgress& progress, int column) override;
  std::string description(const RunProgress& progress) const override;

 private:
  int rings_of(const RunProgress& progress, int column) const;

  model::OpticalSetup setup_;
  int column_ = 0;
  bool chosen_ = false;  // the user chose: the scan no longer leads
  int drawn_column_ = -1, drawn_rings_ = -1;
};

}  // namespace display

#endif
