// Compares a window dump (xwd format) of diffraction --explorer with the
// explorer drawn in memory after the same keys, pixel for pixel.
//
//   explorer_check DUMP.xwd [KEY...]
//
// Each KEY is a name display::action_for_key knows ("ArrowRight", "p",
// "Tab"), "shift+" before it for Shift, click:X,Y for a click at window
// pixel (X, Y), or "-" for a key that is the window's own (Alt+Enter). The canvas is the one the
// window takes for the dump's size (display::explorer_canvas_size), fitted as the presenter fits
// it; each canvas pixel is read at its centre there. Prints the number of differing pixels and the
// canvas's size, and exits 0 when none differs, 1 otherwise, 2 on a bad dump or key.
#include <cstdio>
#include <string>

#include "display/explorer.h"
#include "platform/common/scaling.h"
#include "tests/xwd_dump.h"

int main(int argc, char** argv) {
  test_support::Dump dump;
  if (argc < 2 || !test_support::read_dump(argv[1], dump)) {
    std::fprintf(stderr, "explorer_check: no dump\n");
    return 2;
  }
  const display::ExplorerCanvasSize size = display::explorer_canvas_size(dump.width, dump.height);
  const platform::PictureFit fit =
      platform::fit_shown(dump.width, dump.height, platform::ViewPlace::instead,
                          {{size.width, size.height}})
          .views.front();
  display::Explorer explorer;
  for (int i = 2; i < argc; ++i) {
    std::string key = argv[i];
    if (key == "-") continue;
    int x = 0, y = 0;
    if (std::sscanf(argv[i], "click:%d,%d", &x, &y) == 2) {
      // As the window turns a click into a canvas pixel.
      explorer.point_at_pixel(display::explorer_layout(size.width, size.height),
                              (x - fit.x) * size.width / fit.width,
                              (y - fit.y) * size.height / fit.height);
      continue;
    }
    const bool shift = key.rfind("shift+", 0) == 0;
    if (shift) key = key.substr(6);
    const auto action = display::action_for_key(key, shift);
    if (!action) {
      std::fprintf(stderr, "explorer_check: unknown key %s\n", argv[i]);
      return 2;
    }
    explorer.act(*action);
  }
  display::Canvas canvas =
      display::canvas_for({display::PixelFormat::rgb, size.width, size.height});
  explorer.draw(canvas);
  long differing = 0;
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) {
      const long column = fit.x + (2L * x + 1) * fit.width / (2L * size.width);
      const long row = fit.y + (2L * y + 1) * fit.height / (2L * size.height);
      const platform::Rgb& shown = dump.pixels[static_cast<std::size_t>(row * dump.width + column)];
      const std::uint32_t expected = canvas.rgb[static_cast<std::size_t>(y * size.width + x)];
      const platform::Rgb drawn{static_cast<std::uint8_t>(expected >> 16),
                                static_cast<std::uint8_t>(expected >> 8),
                                static_cast<std::uint8_t>(expected)};
      if (!(shown == drawn)) ++differing;
    }
  std::printf("%ld differing pixels, canvas %dx%d at %d\n", differing, size.width, size.height,
              size.scale);
  return differing == 0 ? 0 : 1;
}
