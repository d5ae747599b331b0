#include "tools/guide_figures.h"

#include <cmath>

#include "display/plot.h"
#include "display/scan.h"
#include "platform/memory/memory_platform.h"
#include "tools/file_writer.h"
#include "tools/png_writer.h"

namespace tools {

int write_annotated(const std::string& out) {
  platform::Framebuffer screen = memory_platform::run({}, display::run_program).screen;
  const model::OpticalSetup setup = model::compute_optical_setup();
  constexpr int note = 14;  // yellow
  screen.set_text_colour(note);
  auto mark = [&](int column, int from, int to) {
    for (int y = from; y <= to; y += 2) {
      screen.draw_line(display::centre_x + column, y, display::centre_x + column, y, note);
      screen.draw_line(display::centre_x - column, y, display::centre_x - column, y, note);
    }
  };
  mark(80, 200, 250);
  mark(82, 252, 300);
  // Text cells: row, column (from 1), the words.
  struct Label {
    int row, column;
    const char* text;
  };
  const Label labels[] = {
      {12, 53, "colonne 80\u00a0: rayon d'Airy,"},
      {13, 53, "67,08\u00a0mm (th\u00e9orie)"},
      {17, 53, "colonne 82\u00a0: premier anneau"},
      {18, 53, "sombre du mod\u00e8le, 68,76\u00a0mm"},
      {15, 1, "z\u00e9ro de l'amplitude"},
      {29, 1, "z\u00e9ro de l'intensit\u00e9"},
      {3, 45, "<- sommet de l'intensit\u00e9"},
      {4, 46, "(pointill\u00e9s, ligne 8)"},
      {3, 10, "amplitude (module)"},
      {26, 56, "50\u00a0mm sur l'\u00e9cran"},
      {27, 56, "d'observation"},
  };
  for (const Label& label : labels) {
    screen.move_text_cursor(label.row, label.column);
    screen.print_line(label.text);
  }
  // 50 mm on the observation screen, in columns.
  const int bar = static_cast<int>(std::lround(50.0 / setup.half_width * model::centre_x));
  screen.draw_line(448, 392, 448 + bar, 392, note);
  screen.draw_line(448, 388, 448, 396, note);
  screen.draw_line(448 + bar, 388, 448 + bar, 396, note);
  return write_png(out, screen) ? 0 : write_failed;
}

int write_chain(const std::string& out, int column, display::ChainOrder order) {
  const model::OpticalSetup setup = model::compute_optical_setup();
  platform::Framebuffer view;
  display::draw_chain(view, setup, column, setup.ring_count, order);
  return write_png(out, view) ? 0 : write_failed;
}

}  // namespace tools
