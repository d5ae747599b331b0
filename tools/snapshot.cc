// Runs the whole program on the in-memory platform and writes its final
// screen as a PNG.
//
//   diffraction-snapshot OUT.png [--key-at N] [--esc-at N]
//   diffraction-snapshot --icon OUT.png [SIZE]
//   diffraction-snapshot --icon-svg OUT.svg
//   diffraction-snapshot --icon-source OUT.cc
//   diffraction-snapshot --raw OUT.bin [--key-at N] [--esc-at N]
//   diffraction-snapshot --phaseurs COLUMN OUT.png [--ordre-calcul]
//
// --key-at N makes the letter a available from keyboard poll N, --esc-at N
// the same with ESC (1-based: poll N follows ring (N-1) mod 25 + 1 of column
// (N-1) div 25). Prints how the run ended. --icon writes the program's icon:
// the middle of the complete run's picture, SIZE pixels square (96 by default;
// below 48, a drawing of its own, simplified); --icon-svg the same in vectors;
// --icon-source the same as a C++ table for the window. --raw writes the final
// screen as 640 x 480 bytes of colour numbers, row by row, for comparisons.
// --phaseurs draws the chain of phasors of a column (0 to 320), in the order
// of the phases, or with --ordre-calcul in the order the program sums them.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <vector>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/chain_view.h"
#include "display/plot.h"
#include "display/scan.h"
#include "model/phasor_sum.h"
#include "platform/memory/memory_platform.h"
#include "platform/sdl/window_icon.h"
#include "platform/words.h"
#include "tools/file_writer.h"
#include "tools/png_writer.h"

namespace {

int usage() {
  tools::complain(platform::words.snapshot.usage);
  return 2;
}

bool parse_poll(const char* text, long& poll) {
  char* end = nullptr;
  poll = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && poll >= 1;
}

// The icon, `size` pixels square: the square x 80 to 559 of the complete
// picture, each pixel standing for a block of it (5 x 5 at 96) and showing
// the brightest part of the plot in that block, so that one-pixel curves and
// marks stay visible at every size. The message (light grey) is left out.
using sdl_platform::icon_size;  // the window's

std::vector<std::uint8_t> draw_icon(const platform::Framebuffer& screen, int size) {
  constexpr int left = 80, span = 480;
  constexpr int rank[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 3};
  std::vector<std::uint8_t> icon(static_cast<std::size_t>(size * size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int best = 0;
      // The block's source pixels: [i span / size, (i + 1) span / size).
      for (int sy = y * span / size; sy < std::max(y * span / size + 1, (y + 1) * span / size); ++sy)
        for (int sx = x * span / size; sx < std::max(x * span / size + 1, (x + 1) * span / size);
             ++sx) {
          const int colour = screen.at(left + sx, sy);
          if (rank[colour] > rank[best]) best = colour;
        }
      icon[static_cast<std::size_t>(y * size + x)] = static_cast<std::uint8_t>(best);
    }
  return icon;
}

// The icon below 48 pixels, drawn for its size: the picture's blocks would
// blur into a blob there. The same design, simplified: the amplitude curve
// in white over the aperture, a light-blue half disc, on the grey axis.
constexpr int small_icon_limit = 48;

std::vector<std::uint8_t> draw_small_icon(int size) {
  const model::OpticalSetup setup = model::compute_optical_setup();
  std::vector<std::uint8_t> icon(static_cast<std::size_t>(size * size), 0);
  auto set = [&](int x, int y, int colour) {
    if (x >= 0 && x < size && y >= 0 && y < size)
      icon[static_cast<std::size_t>(y * size + x)] = static_cast<std::uint8_t>(colour);
  };
  // The icon shows the picture's columns 80 to 559 and rows 0 to 479, as
  // the larger ones do: `scale` picture pixels an icon pixel.
  const double scale = 480.0 / size;
  const double axis = 240 / scale;
  const double radius = setup.aperture_diameter / 2 * display::aperture_scale / scale;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - axis;
      if (dy > 0 && dx * dx + dy * dy <= radius * radius) set(x, y, display::sample_colour);
    }
  for (int x = 0; x < size; ++x) set(x, static_cast<int>(axis), display::axis_colour);
  // The curve, each icon column joined to the next.
  int last_row = -1;
  for (int x = 0; x < size; ++x) {
    const double picture_column = std::fabs((x + 0.5) * scale - 240);
    const auto column = static_cast<std::int16_t>(std::lround(picture_column));
    const double amplitude =
        model::complete_sum(setup, model::column_offset(setup, column)).amplitude;
    const int row = static_cast<int>(std::lround(
        (display::centre_y - amplitude * display::amplitude_scale) / scale));
    const int from = last_row < 0 ? row : std::min(row, last_row + (row > last_row ? 1 : 0));
    const int to = last_row < 0 ? row : std::max(row, last_row - (row < last_row ? 1 : 0));
    for (int y = from; y <= to; ++y) set(x, std::min(y, static_cast<int>(axis)), display::curve_colour);
    last_row = row;
  }
  return icon;
}

int write_icon(const std::string& out, const platform::Framebuffer& screen, int size) {
  const std::vector<std::uint8_t> icon =
      size < small_icon_limit ? draw_small_icon(size) : draw_icon(screen, size);
  return write_png(out, icon.data(), size, size) ? 0 : tools::write_failed;
}

// The icon as SVG, for any size: the same design as the picture's middle
// (columns 80 to 559), in vectors: the axes, the 943 sample marks, the
// amplitude and intensity curves of the complete run.
int write_icon_svg(const std::string& out) {
  const model::OpticalSetup setup = model::compute_optical_setup();
  return tools::write_file(out, [&](std::FILE* file) {
    auto colour = [](int index) {
      const platform::Rgb& c = platform::palette()[static_cast<std::size_t>(index)];
      char text[8];
      std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
      return std::string(text);
    };
    std::fprintf(file,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"80 0 480 480\" "
                 "width=\"480\" height=\"480\">\n"
                 "<!-- Drawn by the snapshot tool from the program's own sums; do not edit. -->\n"
                 "<rect x=\"80\" y=\"0\" width=\"480\" height=\"480\" fill=\"#000000\"/>\n"
                 "<path d=\"M80 240.5H560M80 470.5H560\" stroke=\"%s\" stroke-width=\"2\"/>\n"
                 "<g fill=\"%s\">\n",
                 colour(display::axis_colour).c_str(), colour(display::sample_colour).c_str());
    const auto& samples = setup.samples;
    for (std::size_t i = 0; i < samples.sample_x.size(); ++i)
      std::fprintf(file, "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"2.2\"/>\n",
                   display::centre_x + samples.sample_x[i] * display::aperture_scale + 0.5,
                   display::centre_y + samples.sample_y[i] * display::aperture_scale + 0.5);
    std::fprintf(file, "</g>\n");
    for (const bool intensity : {false, true}) {
      std::string path;
      for (int x = 80; x < 560; ++x) {
        const auto column = static_cast<std::int16_t>(std::abs(x - display::centre_x));
        const model::PhasorSum sum = model::complete_sum(setup, model::column_offset(setup, column));
        const double row = intensity ? display::intensity_baseline - sum.intensity * display::intensity_scale
                                     : display::centre_y - sum.amplitude * display::amplitude_scale;
        char point[48];
        std::snprintf(point, sizeof point, "%s%d %.2f", path.empty() ? "M" : "L", x, row + 0.5);
        path += point;
      }
      std::fprintf(file, "<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"3\"/>\n",
                   path.c_str(), colour(display::curve_colour).c_str());
    }
    return std::fprintf(file, "</svg>\n") > 0;
  }) ? 0 : tools::write_failed;
}

// The icon's colour numbers as C++, for the desktop program's window.
int write_icon_source(const std::string& out, const platform::Framebuffer& screen) {
  const std::vector<std::uint8_t> icon = draw_icon(screen, icon_size);
  return tools::write_file(out, [&](std::FILE* file) {
    std::fprintf(file, "// Drawn by diffraction-snapshot --icon-source; do not edit.\n"
                       "#include \"platform/sdl/window_icon.h\"\n\n"
                       "const std::uint8_t sdl_platform::icon_colours[%d] = {\n",
                 icon_size * icon_size);
    for (std::size_t i = 0; i < icon.size(); ++i)
      std::fprintf(file, "%d,%s", icon[i], i % 32 == 31 ? "\n" : "");
    return std::fprintf(file, "};\n") > 0;
  }) ? 0 : tools::write_failed;
}

// The complete run's picture with what the guide explains written on it, in
// yellow: the zero lines, the Airy radius and the first dark ring (either
// side of the axis), and a scale bar of 50 mm on the observation screen.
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
  // Text cells: row, column (from 1), the words (Words::Snapshot).
  struct Label {
    int row, column;
    const char* text;
  };
  const platform::Words::Snapshot& said = platform::words.snapshot;
  const Label labels[] = {
      {12, 53, said.airy_radius[0]},
      {13, 53, said.airy_radius[1]},
      {17, 53, said.first_dark_ring[0]},
      {18, 53, said.first_dark_ring[1]},
      {15, 1, said.amplitude_zero},
      {29, 1, said.intensity_zero},
      {3, 45, said.intensity_peak[0]},
      {4, 46, said.intensity_peak[1]},
      {3, 10, said.amplitude},
      {26, 56, said.scale_bar[0]},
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
  return write_png(out, screen) ? 0 : tools::write_failed;
}

const char* ending_name(memory_platform::Ending ending) {
  switch (ending) {
    case memory_platform::Ending::end_program: return "end_program";
    case memory_platform::Ending::fatal_error: return "fatal error";
    case memory_platform::Ending::waiting_forever: return "waiting for a key";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  tools::set_program_name("diffraction-snapshot");
  std::string out;
  bool raw = false;
  memory_platform::Script script;
  if ((argc == 3 || argc == 4) && !std::strcmp(argv[1], "--icon")) {
    long size = icon_size;
    if (argc == 4 && (!parse_poll(argv[3], size) || size > 1024)) return usage();
    return write_icon(argv[2], memory_platform::run(script, display::run_program).screen,
                      static_cast<int>(size));
  }
  if ((argc == 4 || argc == 5) && !std::strcmp(argv[1], "--phaseurs")) {
    long column = 0;
    char* end = nullptr;
    column = std::strtol(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0' || column < 0 || column > model::centre_x) return usage();
    if (argc == 5 && std::strcmp(argv[4], "--ordre-calcul") != 0) return usage();
    const model::OpticalSetup setup = model::compute_optical_setup();
    platform::Framebuffer view;
    display::draw_chain(view, setup, static_cast<int>(column), setup.ring_count,
                        argc == 5 ? display::ChainOrder::by_visit : display::ChainOrder::by_phase);
    return write_png(argv[3], view) ? 0 : tools::write_failed;
  }
  if (argc == 3 && !std::strcmp(argv[1], "--icon-svg")) return write_icon_svg(argv[2]);
  if (argc == 3 && !std::strcmp(argv[1], "--annotee")) return write_annotated(argv[2]);
  if (argc == 3 && !std::strcmp(argv[1], "--icon-source"))
    return write_icon_source(argv[2], memory_platform::run(script, display::run_program).screen);
  for (int i = 1; i < argc; ++i) {
    long poll = 0;
    if (!std::strcmp(argv[i], "--key-at") || !std::strcmp(argv[i], "--esc-at")) {
      if (i + 1 >= argc || !parse_poll(argv[i + 1], poll)) return usage();
      script.keys.push_back(!std::strcmp(argv[i], "--key-at")
                                ? memory_platform::character_at(poll, 'a')
                                : memory_platform::escape_at(poll));
      ++i;
    } else if (!std::strcmp(argv[i], "--raw") && out.empty() && i + 1 < argc) {
      raw = true;
      out = argv[++i];
    } else if (out.empty() && argv[i][0] != '-') {
      out = argv[i];
    } else {
      return usage();
    }
  }
  if (out.empty()) return usage();

  // A run that ends in the final wait has shown everything it will show.
  const auto result = memory_platform::run(script, display::run_program);
  if (raw) {
    const auto& pixels = result.screen.pixels();
    if (!tools::write_file(out, [&](std::FILE* file) {
          return std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
        }))
      return tools::write_failed;
  } else if (!write_png(out, result.screen)) {
    return tools::write_failed;
  }
  errno = 0;
  std::printf("ended: %s, status %d, polls %ld, points %ld, message %s\n",
              ending_name(result.ending), result.exit_status, result.polls,
              result.plotted_points, result.waited ? "shown" : "not shown");
  if (!result.report.empty()) std::printf("report: %s", result.report.c_str());
  return tools::finish_standard_output() ? 0 : tools::write_failed;
}
