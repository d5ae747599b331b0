#include "display/view.h"

#include <cstddef>

namespace display {

std::uint32_t rgb_at(const Canvas& canvas, int x, int y) {
  const std::size_t at =
      static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.shape.width) +
      static_cast<std::size_t>(x);
  if (canvas.shape.format == PixelFormat::rgb) return canvas.rgb[at];
  const platform::Rgb& c = platform::palette()[canvas.screen.pixels()[at]];
  return std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue;
}

}  // namespace display
