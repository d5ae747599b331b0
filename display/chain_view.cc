#include "display/chain_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "display/plot.h"
#include "display/scan.h"
#include "model/phasor_sum.h"
#include "model/phasors.h"

namespace display {

namespace {

// The area the chain is fitted to, in view pixels: below the three label
// rows, above the scale bar's row.
constexpr double area_left = 16, area_right = 624, area_top = 60, area_bottom = 436;
constexpr int label_colour = 7;      // light grey
constexpr int resultant_colour = 15;  // bright white
// Across the aperture, left to right: light blue, light cyan, light green,
// yellow, light red, light magenta.
constexpr int band_colours[] = {9, 11, 10, 14, 12, 13};

int band_colour(double sample_x, double radius) {
  const int bands = static_cast<int>(std::size(band_colours));
  const int band = static_cast<int>(std::floor((sample_x + radius) / (2 * radius) * bands));
  return band_colours[std::clamp(band, 0, bands - 1)];
}

// A number with `decimals` decimals and a decimal comma.
std::string french(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  std::replace(out.begin(), out.end(), '.', ',');
  return out;
}

// The largest of 1, 2 and 5 times a power of ten at most `most`.
double round_length(double most) {
  const double power = std::pow(10.0, std::floor(std::log10(most)));
  for (const double step : {5.0, 2.0, 1.0})
    if (step * power <= most) return step * power;
  return power;
}

constexpr char nbsp[] = "\xc2\xa0";  // before a colon, between a number and its unit

int pixel(double v) { return static_cast<int>(std::lround(v)); }

struct Chain {
  std::vector<model::Phasor> phasors;  // in the order drawn
  std::vector<double> x, y;            // the points, head to tail from the origin
  double amplitude = 0;                // as plotted: the column's sum
  double turns = 0;                    // the phases' span, in turns
  double extent = 0;                   // the larger side of the chain's box
};

Chain chain_of(const model::OpticalSetup& setup, int column, int rings, ChainOrder order) {
  const double offset = model::column_offset(setup, static_cast<std::int16_t>(column));
  Chain chain;
  chain.phasors = model::phasors_of(setup, offset, static_cast<std::size_t>(rings));
  int ring = 0;
  chain.amplitude = model::sum_phasors(setup, offset, [](double, double) {}, [&] {
                      return ++ring == rings ? model::RingVerdict::stop
                                             : model::RingVerdict::go_on;
                    }).amplitude;
  if (order == ChainOrder::by_phase)
    std::stable_sort(chain.phasors.begin(), chain.phasors.end(),
                     [](const model::Phasor& a, const model::Phasor& b) { return a.phase < b.phase; });
  if (!chain.phasors.empty()) {
    const auto [low, high] = std::minmax_element(
        chain.phasors.begin(), chain.phasors.end(),
        [](const model::Phasor& a, const model::Phasor& b) { return a.phase < b.phase; });
    chain.turns = (high->phase - low->phase) / (2 * setup.pi);
  }
  chain.x = {0.0};
  chain.y = {0.0};
  for (const model::Phasor& p : chain.phasors) {
    chain.x.push_back(chain.x.back() + p.cos);
    chain.y.push_back(chain.y.back() + p.sin);
  }
  const auto [min_x, max_x] = std::minmax_element(chain.x.begin(), chain.x.end());
  const auto [min_y, max_y] = std::minmax_element(chain.y.begin(), chain.y.end());
  chain.extent = std::max(*max_x - *min_x, *max_y - *min_y);
  return chain;
}

// The chain's points fitted to the view's area.
ChainLayout layout_of(const Chain& chain) {
  const std::vector<double>& xs = chain.x;
  const std::vector<double>& ys = chain.y;
  const auto [min_x, max_x] = std::minmax_element(xs.begin(), xs.end());
  const auto [min_y, max_y] = std::minmax_element(ys.begin(), ys.end());
  const double width = std::max(*max_x - *min_x, 1.0), height = std::max(*max_y - *min_y, 1.0);
  ChainLayout layout;
  layout.scale =
      std::min((area_right - area_left) / width, (area_bottom - area_top) / height);
  const double mid_x = (*min_x + *max_x) / 2, mid_y = (*min_y + *max_y) / 2;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    layout.x.push_back((area_left + area_right) / 2 + (xs[i] - mid_x) * layout.scale);
    // Upwards on the view, as on paper.
    layout.y.push_back((area_top + area_bottom) / 2 - (ys[i] - mid_y) * layout.scale);
  }
  return layout;
}

}  // namespace

ChainLayout layout_chain(const model::OpticalSetup& setup, int column, int rings,
                         ChainOrder order) {
  return layout_of(chain_of(setup, column, rings, order));
}

void draw_chain(platform::Framebuffer& view, const model::OpticalSetup& setup, int column,
                int rings, ChainOrder order) {
  view.clear(0);
  const Chain chain = chain_of(setup, column, rings, order);
  const double offset = model::column_offset(setup, static_cast<std::int16_t>(column));

  view.set_text_colour(label_colour);
  view.move_text_cursor(1, 1);
  view.print_line(order == ChainOrder::by_phase
                      ? "Somme des phaseurs, dans l'ordre de leurs phases"
                      : "Somme des phaseurs, dans l'ordre du calcul (anneau par anneau)");
  view.print_line("Colonne " + std::to_string(column) + nbsp + ": " + french(offset, 2) + nbsp +
                  "mm de l'axe" +
                  (rings < setup.ring_count ? ", " + std::to_string(rings) + " anneaux sur " +
                                                  std::to_string(setup.ring_count)
                                            : std::string()));
  view.print_line("Amplitude (fl\xc3\xa8" "che blanche)" + std::string(nbsp) + ": " +
                  french(chain.amplitude, 1) + " sur " + std::to_string(chain.phasors.size()));

  const ChainLayout layout = layout_of(chain);
  const std::vector<double>& xs = layout.x;
  const std::vector<double>& ys = layout.y;
  const double scale = layout.scale;

  // The resultant under the chain (on the axis the two coincide), its head
  // over it where it is long enough to carry one, and the chain's start
  // marked.
  const double x0 = xs.front(), y0 = ys.front();
  const double x1 = xs.back(), y1 = ys.back();
  view.draw_line(pixel(x0), pixel(y0), pixel(x1), pixel(y1), resultant_colour);
  const double radius = setup.aperture_diameter / 2;
  for (std::size_t i = 0; i < chain.phasors.size(); ++i)
    view.draw_line(pixel(xs[i]), pixel(ys[i]), pixel(xs[i + 1]), pixel(ys[i + 1]),
                   band_colour(chain.phasors[i].sample_x, radius));

  const double length = std::hypot(x1 - x0, y1 - y0);
  if (length >= 12) {
    const double ux = (x1 - x0) / length, uy = (y1 - y0) / length;
    for (const double side : {-1.0, 1.0})
      view.draw_line(pixel(x1), pixel(y1), pixel(x1 - 9 * ux + side * 4 * uy),
                     pixel(y1 - 9 * uy - side * 4 * ux), resultant_colour);
  }
  view.draw_line(pixel(x0) - 3, pixel(y0), pixel(x0) + 3, pixel(y0), resultant_colour);
  view.draw_line(pixel(x0), pixel(y0) - 3, pixel(x0), pixel(y0) + 3, resultant_colour);

  // The scale: a bar of a round number of phasors, on row 29.
  const double bar = round_length(160 / scale);
  const int bar_end = pixel(16 + bar * scale);
  view.draw_line(16, 456, bar_end, 456, label_colour);
  view.draw_line(16, 452, 16, 460, label_colour);
  view.draw_line(bar_end, 452, bar_end, 460, label_colour);
  const std::string bar_text = bar >= 1 ? std::to_string(static_cast<long>(bar)) : french(bar, 1);
  view.move_text_cursor(29, bar_end / 8 + 3);
  view.print_line("longueur de " + bar_text + " phaseur" + (bar > 1 ? "s" : "") + " (un phaseur = 1)");
  view.move_text_cursor(30, 1);
  view.print_line("Couleur" + std::string(nbsp) + ": place du point dans l'ouverture, "
                  "de gauche (bleu) \xc3\xa0 droite (magenta)");
}

std::string describe_chain(const model::OpticalSetup& setup, int column, int rings) {
  const Chain chain = chain_of(setup, column, rings, ChainOrder::by_phase);
  const double offset = model::column_offset(setup, static_cast<std::int16_t>(column));
  const double count = static_cast<double>(chain.phasors.size());
  std::string shape;
  if (chain.amplitude >= 0.9 * count)
    shape = "la cha\xc3\xaene est presque droite";
  else if (chain.amplitude <= 0.02 * chain.extent)
    shape = "la cha\xc3\xaene se referme presque";
  else if (chain.turns < 0.75)
    shape = "la cha\xc3\xaene se courbe en arc";
  else
    shape = "la cha\xc3\xaene s'enroule sur " + french(chain.turns, 1) + " tour" +
            (chain.turns >= 2 ? "s" : "");
  return "Colonne " + std::to_string(column) + ", " + french(offset, 1) + nbsp + "mm" + nbsp +
         ": " + shape + ", amplitude " + french(chain.amplitude, 1) + " sur " +
         std::to_string(chain.phasors.size());
}

ChainView::ChainView() : setup_(model::compute_optical_setup()) {}

int ChainView::last_column() const { return std::max(scan_progress().column, 0); }

int ChainView::rings_of(int column) const {
  const ScanProgress& progress = scan_progress();
  return column == progress.column ? progress.rings : setup_.ring_count;
}

bool ChainView::takes_pointing() const { return scan_progress().over; }

void ChainView::point_at(int x, int) {
  if (takes_pointing()) choose(std::abs(x - centre_x));
}

void ChainView::choose(int column) {
  chosen_ = true;
  column_ = std::clamp(column, 0, last_column());
}

bool ChainView::update(platform::Framebuffer& view) {
  const ScanProgress& progress = scan_progress();
  if (progress.column < 0) return false;  // nothing summed yet
  if (!chosen_) column_ = progress.column;
  const int rings = rings_of(column_);
  if (column_ == drawn_column_ && rings == drawn_rings_) return false;
  draw_chain(view, setup_, column_, rings);
  drawn_column_ = column_;
  drawn_rings_ = rings;
  return true;
}

std::string ChainView::description() const {
  return describe_chain(setup_, column_, std::max(rings_of(column_), 1));
}

}  // namespace display
