#include "tools/guide_figures.h"

#include <cmath>
#include <memory>

#include "display/plot.h"
#include "display/scan.h"
#include "platform/memory/memory_platform.h"
#include "platform/words.h"
#include "tools/file_writer.h"
#include "tools/png_writer.h"
#include "tools/tool_main.h"

namespace tools {

int write_annotated(const std::string& out) {
  const auto result = run_held({}, display::run_program);
  platform::Framebuffer& screen = result->screen;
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
  // Text cells: row, column (from 1), the words (Words::Snapshot).
  const platform::Words::Snapshot& said = platform::words.snapshot;
  struct Label {
    int row, column;
    const char* text;
  };
  const Label labels[] = {
      {12, 53, said.airy_radius[0]},     {13, 53, said.airy_radius[1]},
      {17, 53, said.first_dark_ring[0]}, {18, 53, said.first_dark_ring[1]},
      {15, 1, said.amplitude_zero},      {29, 1, said.intensity_zero},
      {3, 45, said.intensity_peak[0]},   {4, 46, said.intensity_peak[1]},
      {3, 10, said.amplitude},           {26, 56, said.scale_bar[0]},
      {27, 56, said.scale_bar[1]},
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
  // Off the stack: 300 KB (ulimit -s).
  const auto view = std::make_unique<platform::Framebuffer>();
  display::draw_chain(*view, setup, column, setup.ring_count, order);
  return write_png(out, *view) ? 0 : write_failed;
}

}  // namespace tools
