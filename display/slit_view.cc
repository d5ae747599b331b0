#include "display/slit_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "display/plot.h"
#include "display/slit_drawing.h"
#include "display/slit_words.h"

namespace display {

namespace {

constexpr int largest = static_cast<int>(model::slit_angle_limit * 100);

}  // namespace

SlitView::SlitView() : setup_(model::disc_setup()) {}

int SlitView::hundredths_of_column(int column) const {
  const double offset = model::column_offset(setup_, static_cast<std::int16_t>(column));
  const double sine = offset / std::hypot(offset, setup_.screen_distance);
  const double angle = sine * setup_.aperture_diameter / setup_.wavelength;
  return std::clamp(static_cast<int>(std::lround(100 * angle)), 0, largest);
}

void SlitView::follow(const RunProgress& progress) {
  if (!chosen_) hundredths_ = hundredths_of_column(std::max(progress.column, 0));
}

const model::SlitAndDisc& SlitView::chains() {
  if (chains_at_ != hundredths_) {
    chains_ = model::slit_and_disc(setup_, hundredths_ / 100.0);
    chains_at_ = hundredths_;
  }
  return chains_;
}

void SlitView::point_at(const RunProgress& progress, int x, int) {
  if (takes_pointing(progress)) choose(progress, hundredths_of_column(std::abs(x - centre_x)));
}

ViewChoice SlitView::choice(const RunProgress&) const { return {hundredths_, largest, true}; }

void SlitView::choose(const RunProgress&, int hundredths) {
  chosen_ = true;
  hundredths_ = std::clamp(hundredths, 0, largest);
}

bool SlitView::update(const RunProgress& progress, Canvas& canvas) {
  follow(progress);
  if (hundredths_ == drawn_) return false;
  draw_slit_and_disc(canvas.screen, setup_, chains());
  drawn_ = hundredths_;
  return true;
}

std::string SlitView::description(const RunProgress&) const {
  // The chains drawn, or those of the angle chosen since.
  return describe_slit_and_disc(
      chains_at_ == hundredths_ ? chains_ : model::slit_and_disc(setup_, hundredths_ / 100.0));
}

}  // namespace display
