/*
 * Draws the amplitude or intensity profile with its axes, marks, curve and cursor, writes the
 * read-out, and turns a pixel of a profile or of the rings back into a position in mm. In
 * draw_profile the layers go from back to front, so later ones cover earlier ones. The labels of
 * one drawing share a LabelPlaces, which remembers the columns of the marks' lines and the boxes
 * already written on. Lines must therefore be entered before the words that are to avoid them. The
 * pattern's samples, from the axis outwards, are spread over the box's columns by across and
 * joined by draw_curve.
 */
#include "display/explorer_views.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "display/explorer_plot.h"
#include "platform/words.h"
#include "platform/words_explorer.h"

namespace display {

namespace explorer_plot {

// Asks for as many decimals as give three significant figures, between 0 and 6: 67.1 gets one,
// 0.0123 four, 1646 none. Zero is handled apart because its logarithm is infinite and could not be
// converted to int.
std::string short_number(double value) {
  const double magnitude = std::fabs(value);
  const int decimals =
      magnitude == 0 ? 0
                     : std::clamp(2 - static_cast<int>(std::floor(std::log10(magnitude))), 0, 6);
  return model::setup_number(value, decimals);
}

// Moves a label of `width` pixels starting at `left` to the given side until no marked line
// crosses it or its black border. A shift may bring it onto another line, so the lines are gone
// through again until nothing moves. Each shift goes the same way, so the loop ends. To the right,
// a label at 104 of width 20 with a line at 110 moves to 114.
int LabelPlaces::past_lines(int left, int width, int side) const {
  // The black under the words reaches a pixel beyond them.
  for (bool moved = true; moved;) {
    moved = false;
    for (const int line : lines)
      if (line >= left - 1 && line <= left + width) {
        left = side > 0 ? line + 4 : line - 4 - width;
        moved = true;
      }
  }
  return left;
}

// Tries the places in order of preference and draws at the first that fits: clear of all lines
// before across one, then the rows as given, then the forms as given, then right of x before left.
// A shorter form clear of the lines thus wins over a longer one across them. When nothing fits, it
// returns false and neither draws nor reserves anything.
bool LabelPlaces::beside(Canvas& canvas, const Rect& within, int x, std::initializer_list<int> rows,
                         std::initializer_list<std::string_view> forms, std::uint32_t colour) {
  for (const bool clear_of_lines : {true, false})
    for (const int y : rows)
      for (const std::string_view words : forms) {
        const int width = text_width(words);
        for (const int side : {1, -1}) {
          const int next_to = side > 0 ? x + 4 : x - 4 - width;
          const int left = clear_of_lines ? past_lines(next_to, width, side) : next_to;
          const Rect box{left, y, width, letter_height};
          if (left < within.x || left + width > within.x + within.width || y < within.y ||
              y + letter_height > within.y + within.height || !free(box))
            continue;
          // On black, under the curve drawn after them: both stay readable.
          fill_rect(canvas, {left - 1, y, width + 2, letter_height}, background);
          draw_text(canvas, left, y, words, colour);
          // Later labels are kept off this box through free.
          taken.push_back(box);
          return true;
        }
      }
  return false;
}

// The comparisons are strict, so boxes that only touch edge to edge do not overlap and labels may
// stand on adjoining rows.
bool LabelPlaces::free(const Rect& box) const {
  for (const Rect& other : taken)
    if (box.x < other.x + other.width && other.x < box.x + box.width &&
        box.y < other.y + other.height && other.y < box.y + box.height)
      return false;
  return true;
}

// Dashes are four pixels on and two off; otherwise every third pixel is set. The column is entered
// in places.lines so that words placed afterwards can keep clear of it.
void mark_line(Canvas& canvas, const Rect& box, LabelPlaces& places, int x, std::uint32_t colour,
               bool dashes) {
  for (int y = box.y; y < box.y + box.height; ++y)
    if (dashes ? (y - box.y) % 6 < 4 : (y - box.y) % 3 == 0) set_pixel(canvas, x, y, colour);
  places.lines.push_back(x);
  note_line({x, box.y, 1, box.height});
}

// `row` is tried before `other_row`. The result of beside is dropped: where there is no room the
// mark stays without words.
void mark_words(Canvas& canvas, const Rect& box, LabelPlaces& places, int x, int row, int other_row,
                std::initializer_list<std::string_view> forms, std::uint32_t colour) {
  const Rect inside{box.x + 2, box.y + 2, box.width - 4, box.height - 3};
  places.beside(canvas, inside, x, {row, other_row}, forms, colour);
}

// Maps -half_width to the box's first column and +half_width to its last. In a box 201 wide with a
// half-width of 300, position 150 falls 150 columns from the left. Nothing is clamped, so a
// position off the scale gives a column outside the box.
int column_of(const Rect& box, double half_width, double position) {
  return box.x + static_cast<int>(
                     std::lround((position + half_width) / (2 * half_width) * (box.width - 1)));
}

// Gives one value per column by linear interpolation. `values` are samples from the axis to
// measured_mm, and the left half mirrors the right through the absolute position. At least two
// samples are needed, since size() - 2 is unsigned and would wrap round.
std::vector<double> across(const Rect& box, double half_width, const std::vector<double>& values,
                           double measured_mm) {
  std::vector<double> out;
  const double last = static_cast<double>(values.size() - 1);
  for (int x = 0; x < box.width; ++x) {
    const double position = -half_width + 2 * half_width * x / std::max(box.width - 1, 1);
    // Beyond the measured radius the last sample is held. With 301 samples over 300 mm, -150.4 mm
    // gives 150.4, that is 0.6 of sample 150 and 0.4 of sample 151.
    const double at = std::min(std::fabs(position) / measured_mm * last, last);
    // At the very last sample the index stays one short, so that below + 1 exists; part is then 1.
    const std::size_t below = std::min(static_cast<std::size_t>(at), values.size() - 2);
    const double part = at - static_cast<double>(below);
    out.push_back(values[below] * (1 - part) + values[below + 1] * part);
  }
  return out;
}

// Expects one value per column, as across gives them. Values are held between 0 and `top`; the top
// falls on the row just under the box's upper line, zero on the row just above the lower axis.
void draw_curve(Canvas& canvas, const Rect& box, const std::vector<double>& values, double top,
                std::uint32_t colour, bool dashes) {
  const int bottom = box.y + box.height - 1;
  auto row_of = [&](double v) {
    return bottom - static_cast<int>(std::lround(std::clamp(v / top, 0.0, 1.0) * (box.height - 2)));
  };
  for (std::size_t i = 1; i < values.size(); ++i) {
    // Of every seven segments, four are drawn and three left out.
    if (dashes && i % 7 >= 4) continue;
    const int x = box.x + static_cast<int>(i);
    draw_line(canvas, x - 1, row_of(values[i - 1]), x, row_of(values[i]), colour);
  }
}

void add_wrapped(std::vector<std::string>& lines, std::string_view sentence, int width) {
  for (std::string& line : wrapped(sentence, width)) lines.push_back(std::move(line));
}

// Each sentence begins on a new line, whatever room the one before left.
std::vector<std::string> wrapped_lines(std::initializer_list<std::string_view> sentences,
                                       int width) {
  std::vector<std::string> lines;
  for (const std::string_view sentence : sentences) add_wrapped(lines, sentence, width);
  return lines;
}

// Lines that do not fit the height are dropped from the end. The rest are centred, at least 2
// pixels from the top: three rows of 16 pixels in a box 100 high start 26 down.
void draw_why(Canvas& canvas, const Rect& box, std::initializer_list<std::string_view> sentences) {
  const std::vector<std::string> lines = wrapped_lines(sentences, box.width - 2 * letter_width);
  const int rows = std::min(static_cast<int>(lines.size()), (box.height - 4) / letter_height);
  int y = box.y + std::max(2, (box.height - rows * letter_height) / 2);
  for (int i = 0; i < rows; ++i, y += letter_height)
    draw_text(canvas, box.x + letter_width, y, lines[static_cast<std::size_t>(i)], note);
}

}  // namespace explorer_plot

namespace {

using namespace explorer_plot;

// A step of 1, 2 or 5 times a power of ten giving about `count` steps over
// `length`.
double tick_step(double length, double count) {
  // The step is rounded up, so there are about `count` steps or fewer: 300 over 3 gives 100, 500
  // over 3 gives 200, and 200 over 3 passes 50 and gives 100. The length must be positive for the
  // logarithm.
  const double rough = length / count;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double m : {1.0, 2.0, 5.0})
    if (m * power >= rough) return m * power;
  return 10 * power;
}

void axes(Canvas& canvas, const Rect& area, const Rect& box, const ExplorerState& state) {
  const platform::Words::Explorer& said = platform::words.explorer;
  const double half = state.half_width_mm;
  const int bottom = box.y + box.height;
  draw_line(canvas, box.x, bottom, box.x + box.width - 1, bottom, axis);
  draw_line(canvas, box.x, box.y, box.x + box.width - 1, box.y, axis);
  // Each number under (or over) its tick, kept on the area, and left out
  // where it would touch the one before.
  auto number = [&](int x, int y, const std::string& label, int& free_from) {
    const int width = text_width(label);
    const int left = std::clamp(x - width / 2, area.x, area.x + area.width - width);
    if (left < free_from) return;
    draw_text(canvas, left, y, label, text);
    // Half a letter is kept free after each number.
    free_from = left + width + letter_width / 2;
  };
  // Millimetres below, milliradians above, each at its own round steps.
  const double mm_step = tick_step(half, 3);
  int free_from = area.x;
  // Starts at the lowest multiple of the step on the scale, so that a tick falls on zero. The
  // small margin keeps the last tick when the repeated sums round slightly above the edge. A
  // half-width of 500 with steps of 200 gives ticks from -400 to 400.
  for (double v = -std::floor(half / mm_step) * mm_step; v <= half * (1 + 1e-9); v += mm_step) {
    const int x = column_of(box, half, v);
    draw_line(canvas, x, box.y + 1, x, bottom - 1, grid);
    draw_line(canvas, x, bottom, x, bottom + 2, axis);
    // The sums may miss zero by a rounding error, which would otherwise be written as a tiny
    // number.
    number(x, bottom + 4, short_number(std::fabs(v) < mm_step * 1e-6 ? 0.0 : v), free_from);
  }
  const double distance = state.setup.distance_m * 1e3;
  const double edge_mrad = model::angle_mrad(state.setup, half);
  const double mrad_step = tick_step(edge_mrad, 3);
  // The row above is filled from the left afresh, independently of the numbers below.
  free_from = area.x;
  for (double a = -std::floor(edge_mrad / mrad_step) * mrad_step; a <= edge_mrad * (1 + 1e-9);
       a += mrad_step) {
    // Steps are even in angle, so positions go by the tangent: 2 mrad at 100 m stands at about 200
    // mm.
    const int x = column_of(box, half, distance * std::tan(a / 1e3));
    draw_line(canvas, x, box.y - 2, x, box.y, axis);
    number(x, box.y - 2 - letter_height, short_number(std::fabs(a) < mrad_step * 1e-6 ? 0.0 : a),
           free_from);
  }
  if (compact_profile(area)) return;  // the names are in the title's row
  draw_text(canvas, box.x, area.y + area.height - letter_height,
            fitting({said.position_axis}, area.width - letter_width), text);
}

// The profile's title on the left of its row and, on the right, the
// angle's name, or both axes' names on a compact profile.
void title_row(Canvas& canvas, const Rect& area, std::string_view title,
               std::string_view short_title) {
  const platform::Words::Explorer& said = platform::words.explorer;
  const std::string_view names =
      compact_profile(area) ? platform::explorer_words.narrow.axes : said.angle_axis;
  const int names_width = text_width(names);
  const int names_x = area.x + area.width - letter_width - names_width;
  // The names on the right are placed first; the title gets what remains, less a letter's width
  // before them.
  const int room = names_x - letter_width - (area.x + letter_width);
  draw_text(canvas, area.x + letter_width, area.y, fitting({title, short_title}, room), text);
  if (names_x >= area.x) draw_text(canvas, names_x, area.y, names, text);
}

}  // namespace

void draw_profile(Canvas& canvas, const Rect& area, const model::ExplorerPattern& pattern,
                  const ExplorerState& state, ProfileKind kind) {
  const platform::Words::Explorer& said = platform::words.explorer;
  const platform::ExplorerWords::Narrow& narrow = platform::explorer_words.narrow;
  fill_rect(canvas, area, background);
  const bool amplitude = kind == ProfileKind::amplitude;
  title_row(canvas, area, amplitude ? said.amplitude_title : said.intensity_title,
            amplitude ? narrow.amplitude_title : narrow.intensity_title);
  const Rect box = profile_box(area);
  // A box this small gets the title row only.
  if (box.width < 16 || box.height < 16) return;
  axes(canvas, area, box, state);
  // This return has to come before the curve, since across needs samples. The axes stay, with the
  // reason written inside them.
  if (!pattern.computed) {
    draw_why(canvas, box,
             {platform::fill(said.too_much, short_number(pattern.phasors),
                             short_number(model::phasor_budget)),
              said.too_much_advice});
    return;
  }
  const double half = state.half_width_mm;
  LabelPlaces places;
  // The first dark ring found on the profile, and the theory's radius, on
  // the box's first rows (the theory's on the first too where the box has
  // one row only); the marks' lines before their words.
  const Rect inside{box.x + 2, box.y + 2, box.width - 4, box.height - 3};
  const int first_row = box.y + 2, second_row = first_row + letter_height;
  // A first_dark_mm of zero or less counts as no ring found; one beyond the present scale is
  // treated the same way here.
  const bool dark_shown = pattern.first_dark_mm > 0 && pattern.first_dark_mm <= half;
  const bool airy_shown = pattern.airy_radius_mm <= half;
  if (dark_shown)
    for (const double side : {-1.0, 1.0})
      mark_line(canvas, box, places, column_of(box, half, side * pattern.first_dark_mm), dark_mark,
                true);
  if (airy_shown)
    mark_line(canvas, box, places, column_of(box, half, pattern.airy_radius_mm), airy_mark, false);
  // The scale's top, at the box's corner, past a line that would cross it.
  const int one_x = places.past_lines(box.x + 2, letter_width, 1);
  draw_text(canvas, one_x, box.y + 2, "1", text);
  places.taken.push_back({one_x, box.y + 2, letter_width, letter_height});
  if (dark_shown) {
    const std::string mm = short_number(pattern.first_dark_mm);
    places.beside(canvas, inside, column_of(box, half, pattern.first_dark_mm), {first_row},
                  {platform::fill(said.first_dark, mm), platform::fill(narrow.first_dark, mm),
                   platform::fill(narrow.distance, mm)},
                  dark_mark);
  } else {
    // Written against the right edge, the long form first, then the short. Only taken boxes are
    // avoided, not lines, and nothing is written if neither form fits.
    const int right = box.x + box.width - 4;
    for (const std::string_view words :
         {std::string_view(said.no_dark), std::string_view(narrow.no_dark)}) {
      const int width = text_width(words);
      const Rect at{right - width, first_row, width, letter_height};
      if (at.x < inside.x || !places.free(at)) continue;
      draw_text(canvas, at.x, at.y, words, dark_mark);
      places.taken.push_back(at);
      break;
    }
  }
  if (airy_shown) {
    const std::string mm = short_number(pattern.airy_radius_mm);
    // The dark ring's words were placed first and use the first row, so these try the second row
    // before it.
    mark_words(canvas, box, places, column_of(box, half, pattern.airy_radius_mm), second_row,
               first_row, {platform::fill(said.airy_mark, mm), platform::fill(narrow.distance, mm)},
               airy_mark);
  }
  // The curve last, over the marks' words where they cross; from 0 to 1
  // whatever the set-up: |S| / N is at most 1.
  draw_curve(canvas, box,
             across(box, half, amplitude ? pattern.amplitude : pattern.intensity,
                    pattern.request.half_width_mm),
             1.0, amplitude ? amplitude_curve : intensity_curve, false);
  const int cursor_x = column_of(box, half, state.cursor_mm());
  draw_line(canvas, cursor_x, box.y + 1, cursor_x, box.y + box.height - 1, cursor);
}

std::string readout_text(const model::ExplorerPattern& pattern, const ExplorerState& state) {
  const double position = state.cursor_mm();
  // The samples run outwards from the axis, so a cursor left of it reads the same point as its
  // mirror image; only the position and the angle keep the sign.
  const std::size_t point = static_cast<std::size_t>(std::abs(state.cursor));
  const bool known = pattern.computed && point < pattern.intensity.size();
  // Values under 0.01 ask for a fifth decimal, so that faint rings still show figures.
  auto figure = [](double v) { return model::setup_number(v, v < 0.01 ? 5 : 4); };
  return platform::fill(platform::words.explorer.readout, short_number(position),
                        short_number(model::angle_mrad(state.setup, position)),
                        known ? figure(pattern.intensity[point]) : "?",
                        known ? figure(pattern.amplitude[point]) : "?");
}

// The inverse of column_of. Any height within the area will do, and a pointer in the side margins
// counts as the box's edge. When it returns false, `mm` is left untouched.
bool profile_position(const Rect& area, const ExplorerState& state, int x, int y, double& mm) {
  const Rect box = profile_box(area);
  if (!area.contains(x, y) || box.width < 2) return false;
  const double half = state.half_width_mm;
  mm = -half + 2 * half * std::clamp(x - box.x, 0, box.width - 1) / (box.width - 1);
  return true;
}

bool rings_position(const Rect& area, const ExplorerState& state, int x, int y, double& mm) {
  const Rect square = rings_square(area);
  if (!square.contains(x, y) || square.width < 2) return false;
  // For an even width the centre lies between two pixels, hence the halves.
  const double centre = square.x + (square.width - 1) / 2.0,
               middle = square.y + (square.width - 1) / 2.0;
  const double scale = 2 * state.half_width_mm / (square.width - 1);
  const double distance = std::hypot(x - centre, y - middle) * scale;
  // The distance from the centre is measured in any direction, and the side of the centre gives
  // the sign. In a square 201 wide with a half-width of 300 a pixel is 3 mm, so 30 pixels left and
  // 40 down give -150 mm. Corners lie beyond the half-width; ExplorerState::point_at holds them to
  // the last point.
  mm = x < centre ? -distance : distance;
  return true;
}

}  // namespace display
