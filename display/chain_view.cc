#include "display/chain_view.h"

#include <algorithm>
#include <cstdlib>

#include "display/plot.h"

namespace display {

namespace {

// The columns summed so far: 0 to this.
int last_column(const RunProgress& progress) { return std::max(progress.column, 0); }

}  // namespace

ChainView::ChainView() : setup_(model::compute_optical_setup()) {}

int ChainView::rings_of(const RunProgress& progress, int column) const {
  return column == progress.column ? progress.rings : setup_.ring_count;
}

void ChainView::point_at(const RunProgress& progress, int x, int) {
  if (takes_pointing(progress)) choose(progress, std::abs(x - centre_x));
}

ViewChoice ChainView::choice(const RunProgress& progress) const {
  return {column_, last_column(progress), takes_pointing(progress)};
}

void ChainView::choose(const RunProgress& progress, int column) {
  if (!takes_pointing(progress)) return;
  chosen_ = true;
  column_ = std::clamp(column, 0, last_column(progress));
}

bool ChainView::update(const RunProgress& progress, Canvas& canvas) {
  if (progress.column < 0) return false;  // nothing summed yet
  if (!chosen_) column_ = progress.column;
  const int rings = rings_of(progress, column_);
  if (column_ == drawn_column_ && rings == drawn_rings_) return false;
  draw_chain(canvas.screen, setup_, column_, rings);
  drawn_column_ = column_;
  drawn_rings_ = rings;
  return true;
}

std::string ChainView::description(const RunProgress& progress) const {
  return describe_chain(setup_, column_, std::max(rings_of(progress, column_), 1));
}

}  // namespace display
