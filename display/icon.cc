#include "display/icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "display/plot.h"
#include "model/phasor_sum.h"

namespace display {

namespace {

std::vector<std::uint8_t> reduced_picture(const platform::Framebuffer& screen, int size) {
  constexpr int left = 80, span = 480;
  constexpr int rank[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 3};
  std::vector<std::uint8_t> icon(static_cast<std::size_t>(size * size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int best = 0;
      // The block's source pixels, one at least: [i span / size, (i + 1) span / size).
      const int top = y * span / size, bottom = std::max(top + 1, (y + 1) * span / size);
      const int first = x * span / size, end = std::max(first + 1, (x + 1) * span / size);
      for (int sy = top; sy < bottom; ++sy)
        for (int sx = first; sx < end; ++sx) {
          const int colour = screen.at(left + sx, sy);
          if (rank[colour] > rank[best]) best = colour;
        }
      icon[static_cast<std::size_t>(y * size + x)] = static_cast<std::uint8_t>(best);
    }
  return icon;
}

// The small icon: the amplitude curve in white over the aperture, a
// light-blue half disc, on the grey axis.
std::vector<std::uint8_t> small_icon(int size) {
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
  const double radius = setup.aperture_diameter / 2 * aperture_scale / scale;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - axis;
      if (dy > 0 && dx * dx + dy * dy <= radius * radius) set(x, y, sample_colour);
    }
  for (int x = 0; x < size; ++x) set(x, static_cast<int>(axis), axis_colour);
  // The curve, each icon column joined to the next.
  int last_row = -1;
  for (int x = 0; x < size; ++x) {
    const double picture_column = std::fabs((x + 0.5) * scale - 240);
    const auto column = static_cast<std::int16_t>(std::lround(picture_column));
    const double amplitude =
        model::complete_sum(setup, model::column_offset(setup, column)).amplitude;
    const int row = static_cast<int>(std::lround((centre_y - amplitude * amplitude_scale) / scale));
    const int from = last_row < 0 ? row : std::min(row, last_row + (row > last_row ? 1 : 0));
    const int to = last_row < 0 ? row : std::max(row, last_row - (row < last_row ? 1 : 0));
    for (int y = from; y <= to; ++y) set(x, std::min(y, static_cast<int>(axis)), curve_colour);
    last_row = row;
  }
  return icon;
}

// The palette's colour `index` as #rrggbb.
std::string hex_colour(int index) {
  const platform::Rgb& c = platform::palette()[static_cast<std::size_t>(index)];
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
  return text;
}

}  // namespace

std::vector<std::uint8_t> icon_pixels(const platform::Framebuffer& complete, int size) {
  return size < small_icon_limit ? small_icon(size) : reduced_picture(complete, size);
}

std::string icon_svg() {
  const model::OpticalSetup setup = model::compute_optical_setup();
  char line[256];
  std::snprintf(line, sizeof line,
                "<path d=\"M80 240.5H560M80 470.5H560\" stroke=\"%s\" stroke-width=\"2\"/>\n"
                "<g fill=\"%s\">\n",
                hex_colour(axis_colour).c_str(), hex_colour(sample_colour).c_str());
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"80 0 480 480\" "
      "width=\"480\" height=\"480\">\n"
      "<!-- Drawn by the snapshot tool from the program's own sums; do not edit. -->\n"
      "<rect x=\"80\" y=\"0\" width=\"480\" height=\"480\" fill=\"#000000\"/>\n";
  svg += line;
  const auto& samples = setup.samples;
  for (std::size_t i = 0; i < samples.sample_x.size(); ++i) {
    std::snprintf(line, sizeof line, "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"2.2\"/>\n",
                  centre_x + samples.sample_x[i] * aperture_scale + 0.5,
                  centre_y + samples.sample_y[i] * aperture_scale + 0.5);
    svg += line;
  }
  svg += "</g>\n";
  for (const bool intensity : {false, true}) {
    std::string path;
    for (int x = 80; x < 560; ++x) {
      const auto column = static_cast<std::int16_t>(std::abs(x - centre_x));
      const model::PhasorSum sum = model::complete_sum(setup, model::column_offset(setup, column));
      const double row = intensity ? intensity_baseline - sum.intensity * intensity_scale
                                   : centre_y - sum.amplitude * amplitude_scale;
      char point[48];
      std::snprintf(point, sizeof point, "%s%d %.2f", path.empty() ? "M" : "L", x, row + 0.5);
      path += point;
    }
    svg += "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + hex_colour(curve_colour) +
           "\" stroke-width=\"3\"/>\n";
  }
  return svg + "</svg>\n";
}

}  // namespace display
