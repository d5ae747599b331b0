#include "display/slit_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "display/chain_drawing.h"
#include "display/slit_words.h"

namespace display {

namespace {

constexpr int label_colour = 7;       // light grey
constexpr int resultant_colour = 15;  // bright white
constexpr int fringe_colour = 14;     // yellow: where each chain closes

int pixel(double v) { return static_cast<int>(std::lround(v)); }

// The halves the chains are fitted to, in view pixels.
struct Area {
  double left, right, top = 84, bottom = 380;
};
constexpr Area slit_area{16, 304}, disc_area{336, 624};  // top 84: under row 5

// The chain's points head to tail from the origin, in phasor lengths.
struct Points {
  std::vector<double> x, y;
  double min_x = 0, max_x = 0, min_y = 0, max_y = 0;
};
Points points_of(const model::ApertureChain& chain) {
  Points p;
  p.x = {0.0};
  p.y = {0.0};
  for (const model::Phasor& phasor : chain.phasors) {
    p.x.push_back(p.x.back() + phasor.cos);
    p.y.push_back(p.y.back() + phasor.sin);
  }
  const auto [low_x, high_x] = std::minmax_element(p.x.begin(), p.x.end());
  const auto [low_y, high_y] = std::minmax_element(p.y.begin(), p.y.end());
  p.min_x = *low_x, p.max_x = *high_x, p.min_y = *low_y, p.max_y = *high_y;
  return p;
}

// The view pixels a phasor length takes for `p` to fit `area`.
double scale_for(const Points& p, const Area& area) {
  return std::min((area.right - area.left) / std::max(p.max_x - p.min_x, 1.0),
                  (area.bottom - area.top) / std::max(p.max_y - p.min_y, 1.0));
}

// The chain's arrows coloured by their samples' place across the aperture,
// the resultant in white under them with its head, the start marked.
void draw_points(platform::Framebuffer& view, const model::ApertureChain& chain, const Points& p,
                 const Area& area, double scale, double radius) {
  const double mid_x = (p.min_x + p.max_x) / 2, mid_y = (p.min_y + p.max_y) / 2;
  auto at_x = [&](double x) { return (area.left + area.right) / 2 + (x - mid_x) * scale; };
  auto at_y = [&](double y) { return (area.top + area.bottom) / 2 - (y - mid_y) * scale; };
  const double x0 = at_x(p.x.front()), y0 = at_y(p.y.front());
  const double x1 = at_x(p.x.back()), y1 = at_y(p.y.back());
  view.draw_line(pixel(x0), pixel(y0), pixel(x1), pixel(y1), resultant_colour);
  for (std::size_t i = 0; i < chain.phasors.size(); ++i)
    view.draw_line(pixel(at_x(p.x[i])), pixel(at_y(p.y[i])), pixel(at_x(p.x[i + 1])),
                   pixel(at_y(p.y[i + 1])), band_colour(chain.phasors[i].sample_x, radius));
  draw_resultant_ends(view, x0, y0, x1, y1);
}

int scale_x(double angle) {
  return pixel(angle_scale_left +
               angle / model::slit_angle_limit * (angle_scale_right - angle_scale_left));
}

// The scale of angles: graduations at each lambda/a, the slit's dark
// fringes and the disc's first (1,22) in yellow, the angle a white mark.
void draw_angle_scale(platform::Framebuffer& view, double angle) {
  const int y = angle_scale_y;
  view.draw_line(angle_scale_left, y, angle_scale_right, y, label_colour);
  for (const double mark : {0.0, 1.0, 2.0, 3.0, disc_first_zero})
    view.draw_line(scale_x(mark), y - 4, scale_x(mark), y + 4,
                   mark == 0.0 ? label_colour : fringe_colour);
  const int x = scale_x(angle);
  for (int d = 0; d <= 5; ++d) view.draw_line(x - d, y - 6 - d, x + d, y - 6 - d, resultant_colour);
  // The numbers under their marks, row 29.
  for (const double mark : {0.0, 1.0, disc_first_zero, 2.0, 3.0}) {
    const std::string text = angle_mark(mark);
    const int column = (scale_x(mark) - static_cast<int>(text.size()) * 4) / 8 + 1;
    view.move_text_cursor(29, std::max(column, 1));
    view.print_line(text);
  }
}

}  // namespace

double angle_under(int x) {
  const double along =
      static_cast<double>(x - angle_scale_left) / (angle_scale_right - angle_scale_left);
  return std::clamp(along * model::slit_angle_limit, 0.0, model::slit_angle_limit);
}

void print_with_lambda(platform::Framebuffer& view, int row, int column, int colour,
                       std::string_view line) {
  const std::string_view lambda = "\u03bb";
  std::string plain;
  std::vector<int> at;  // the columns, from 0 along the line, of each lambda
  int characters = 0;
  for (std::size_t i = 0; i < line.size();) {
    if (line.substr(i, lambda.size()) == lambda) {
      at.push_back(characters++);
      plain += ' ';
      i += lambda.size();
      continue;
    }
    // A UTF-8 character is one cell: count its first byte only.
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++characters;
    plain += line[i++];
  }
  const int top = (row - 1) * platform::cell_height;
  view.set_text_colour(colour);
  view.move_text_cursor(row, column);
  view.print_line(plain);
  for (const int offset : at) {
    const int left = (column - 1 + offset) * platform::cell_width;
    view.draw_line(left + 1, top + 3, left + 6, top + 13, colour);
    view.draw_line(left + 2, top + 3, left + 1, top + 3, colour);
    view.draw_line(left + 4, top + 8, left + 1, top + 13, colour);
  }
}

void draw_slit_and_disc(platform::Framebuffer& view, const model::OpticalSetup& setup,
                        const model::SlitAndDisc& both) {
  view.clear(0);
  view.set_text_colour(label_colour);
  view.move_text_cursor(1, 1);
  view.print_line(slit_title());
  print_with_lambda(view, 2, 1, label_colour, slit_angle(both.angle));

  const Points slit = points_of(both.slit), disc = points_of(both.disc);
  const double scale = std::min(scale_for(slit, slit_area), scale_for(disc, disc_area));
  const double radius = setup.aperture_diameter / 2;
  draw_points(view, both.slit, slit, slit_area, scale, radius);
  draw_points(view, both.disc, disc, disc_area, scale, radius);

  const SlitLabels labels = slit_labels(both);
  for (int side = 0; side < 2; ++side) {
    const int column = side == 0 ? 3 : 43;
    view.move_text_cursor(5, column);
    view.print_line(side == 0 ? labels.slit_name : labels.disc_name);
    view.move_text_cursor(25, column);
    view.print_line(side == 0 ? labels.slit_spread : labels.disc_spread);
    view.move_text_cursor(26, column);
    view.print_line(side == 0 ? labels.slit_amplitude : labels.disc_amplitude);
  }
  view.move_text_cursor(3, 1);
  view.print_line(labels.same_scale);
  draw_angle_scale(view, both.angle);
  print_with_lambda(view, 30, 1, fringe_colour, labels.remark);
}

}  // namespace display
