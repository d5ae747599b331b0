// Compares a window dump (xwd format) of the desktop program with the final
// screen of the same run on the in-memory platform, pixel for pixel.
//
//   window_check DUMP.xwd [--png OUT.png] [--input FILE] [--chain COLUMN RINGS]
//                [--area X,Y,WIDTH,HEIGHT]
//
// FILE is the redirected input the program was given, for the picture of a
// run it stopped. With --chain the window holds the chain of phasors beside
// the picture: the picture is looked for in the left half (the top half of
// a window taller than wide), and the other half must show the chain of
// COLUMN over RINGS rings. With --area the dump is of a whole screen, and
// the window's inside is that rectangle of it: it must lie on the screen,
// the picture whole.
//
// The picture is looked for where the program puts it, in the largest 4:3
// area of the window; each program pixel is read at its centre there, which
// keeps its exact colour at whole scales and between them. Prints the number
// of differing pixels and the picture's size, and exits 0 when no pixel
// differs, 1 otherwise, 2 on a bad dump.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "display/chain_view.h"
#include "display/scan.h"
#include "platform/common/scaling.h"
#include "platform/memory/memory_platform.h"
#include "tests/xwd_dump.h"
#include "tools/png_writer.h"

namespace {

using test_support::Dump;
using test_support::read_dump;

// The program pixels a dump shows where `fit` puts them, each read at its
// centre; -1 for a colour outside the palette.
std::vector<int> shown_pixels(const Dump& dump, const platform::PictureFit& fit) {
  std::vector<int> colours;
  for (int y = 0; y < platform::screen_height; ++y)
    for (int x = 0; x < platform::screen_width; ++x) {
      const long column = fit.x + (2L * x + 1) * fit.width / (2L * platform::screen_width);
      const long row = fit.y + (2L * y + 1) * fit.height / (2L * platform::screen_height);
      const platform::Rgb& rgb = dump.pixels[static_cast<std::size_t>(row * dump.width + column)];
      int colour = -1;
      for (int c = 0; c < 16; ++c)
        if (platform::palette()[static_cast<std::size_t>(c)] == rgb) colour = c;
      colours.push_back(colour);
    }
  return colours;
}

// The rectangle "X,Y,WIDTH,HEIGHT" of `dump`; false when it is not all on it.
bool crop(Dump& dump, const std::string& area) {
  int x = 0, y = 0, width = 0, height = 0;
  if (std::sscanf(area.c_str(), "%d,%d,%d,%d", &x, &y, &width, &height) != 4 || x < 0 || y < 0 ||
      width <= 0 || height <= 0 || x + width > dump.width || y + height > dump.height)
    return false;
  std::vector<platform::Rgb> inside;
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column)
      inside.push_back(dump.pixels[static_cast<std::size_t>(row * dump.width + column)]);
  dump = {width, height, std::move(inside)};
  return true;
}

long differing(const std::vector<int>& shown, const platform::Framebuffer& expected) {
  long count = 0;
  for (int y = 0; y < platform::screen_height; ++y)
    for (int x = 0; x < platform::screen_width; ++x)
      if (shown[static_cast<std::size_t>(y * platform::screen_width + x)] != expected.at(x, y))
        ++count;
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: window_check DUMP.xwd [--png OUT] [--input FILE] "
                 "[--chain COLUMN RINGS] [--area X,Y,WIDTH,HEIGHT]\n");
    return 2;
  }
  std::string png;
  memory_platform::Script script;
  int chain_column = -1, chain_rings = 0;
  std::string area;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--png") {
      png = argv[i + 1];
    } else if (option == "--input") {
      std::ifstream in(argv[i + 1], std::ios::binary);
      script.redirected_input = std::string((std::istreambuf_iterator<char>(in)), {});
    } else if (option == "--area") {
      area = argv[i + 1];
    } else if (option == "--chain" && i + 2 < argc) {
      chain_column = std::atoi(argv[i + 1]);
      chain_rings = std::atoi(argv[i + 2]);
      ++i;
    }
  }
  Dump dump;
  if (!read_dump(argv[1], dump)) {
    std::fprintf(stderr, "window_check: %s is not a 32-bit xwd dump\n", argv[1]);
    return 2;
  }
  if (!area.empty() && !crop(dump, area)) {
    std::printf("the window's inside %s is not all on the %dx%d screen\n", area.c_str(), dump.width,
                dump.height);
    return 1;
  }
  const platform::PaneFit panes = platform::fit_panes(dump.width, dump.height);
  const platform::PictureFit fit =
      chain_column >= 0 ? panes.picture : platform::fit_picture(dump.width, dump.height);
  if (fit.width < platform::screen_width) {
    std::fprintf(stderr, "window_check: %dx%d is too small for the picture\n", dump.width,
                 dump.height);
    return 2;
  }
  const auto expected = memory_platform::run(script, display::run_program).screen;
  const std::vector<int> shown = shown_pixels(dump, fit);
  const long off = differing(shown, expected);
  if (!png.empty()) {
    platform::Framebuffer picture;
    for (int y = 0; y < platform::screen_height; ++y)
      for (int x = 0; x < platform::screen_width; ++x) {
        // A colour outside the palette shows as bright magenta.
        const int colour = shown[static_cast<std::size_t>(y * platform::screen_width + x)];
        picture.draw_line(x, y, x, y, colour < 0 ? 13 : colour);
      }
    write_png(png, picture);
  }
  std::printf("%ld differing pixels, picture %dx%d at %d,%d in %dx%d\n", off, fit.width, fit.height,
              fit.x, fit.y, dump.width, dump.height);
  long chain_off = 0;
  if (chain_column >= 0) {
    platform::Framebuffer chain;
    display::draw_chain(chain, model::compute_optical_setup(), chain_column, chain_rings);
    chain_off = differing(shown_pixels(dump, panes.view), chain);
    std::printf("%ld differing pixels in the chain of column %d (%d rings), at %d,%d\n", chain_off,
                chain_column, chain_rings, panes.view.x, panes.view.y);
  }
  return off == 0 && chain_off == 0 ? 0 : 1;
}
