// The slit beside the disc (model/slit_and_disc.h) as a view beside the
// program's picture: both chains at one angle, drawn as slit_drawing.h says.
// The angle, in hundredths of lambda/a from 0 to 3, follows the column the
// scan sums until the user chooses one: by its number (the page's slider),
// or after the scan by pointing at a column of the picture, whose angle it
// takes. The program's own chain view is chain_view.h; this one is shown
// only when asked for.
#ifndef DIFFRACTION_DISPLAY_SLIT_VIEW_H
#define DIFFRACTION_DISPLAY_SLIT_VIEW_H

#include <string>

#include "display/view.h"
#include "model/slit_and_disc.h"

namespace display {

class SlitView final : public View {
 public:
  SlitView();

  ViewShape shape() const override { return {}; }  // the palette, 640 x 480
  bool update(const RunProgress& progress, Canvas& canvas) override;
  bool takes_pointing(const RunProgress& progress) const override { return progress.over; }
  // The angle of the column under program pixel x (either side of the axis).
  void point_at(const RunProgress& progress, int x, int y) override;
  // The angle in hundredths of lambda/a, 0 to 300, open at any time.
  ViewChoice choice(const RunProgress& progress) const override;
  void choose(const RunProgress& progress, int hundredths) override;
  std::string description(const RunProgress& progress) const override;

  // The angle in hundredths of lambda/a of the picture's `column`, held to
  // the view's range.
  int hundredths_of_column(int column) const;

 private:
  void follow(const RunProgress& progress);
  const model::SlitAndDisc& chains();

  model::OpticalSetup setup_;
  int hundredths_ = 0;
  bool chosen_ = false;
  int drawn_ = -1;  // the angle drawn, none yet
  model::SlitAndDisc chains_;
  int chains_at_ = -1;  // the angle chains_ are of
};

}  // namespace display

#endif
