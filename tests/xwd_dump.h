// A window's picture as xwd dumps it, for the desktop cases' checkers
// (window_check, explorer_check).
#ifndef DIFFRACTION_TESTS_XWD_DUMP_H
#define DIFFRACTION_TESTS_XWD_DUMP_H

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/framebuffer.h"

namespace test_support {

inline std::uint32_t big_endian(const std::vector<unsigned char>& data, std::size_t at) {
  return std::uint32_t{data[at]} << 24 | std::uint32_t{data[at + 1]} << 16 |
         std::uint32_t{data[at + 2]} << 8 | data[at + 3];
}

struct Dump {
  int width = 0, height = 0;
  std::vector<platform::Rgb> pixels;
};

// A 24- or 32-bit ZPixmap dump, as xwd writes it for a TrueColor window.
inline bool read_dump(const std::string& path, Dump& dump) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), {});
  if (data.size() < 100) return false;
  auto field = [&](int index) { return big_endian(data, static_cast<std::size_t>(index) * 4); };
  const std::uint32_t header_size = field(0), format = field(2), width = field(4),
                      height = field(5), byte_order = field(7), bits_per_pixel = field(11),
                      bytes_per_line = field(12), red_mask = field(14), ncolours = field(19);
  if (format != 2 || bits_per_pixel != 32) return false;
  const std::size_t start = header_size + ncolours * 12u;
  if (data.size() < start + std::size_t{bytes_per_line} * height) return false;
  dump.width = static_cast<int>(width);
  dump.height = static_cast<int>(height);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::size_t at = start + std::size_t{y} * bytes_per_line + x * 4u;
      const std::uint32_t value = byte_order == 0
                                      ? std::uint32_t{data[at]} | std::uint32_t{data[at + 1]} << 8 |
                                            std::uint32_t{data[at + 2]} << 16 |
                                            std::uint32_t{data[at + 3]} << 24
                                      : big_endian(data, at);
      const bool red_high = red_mask == 0xFF0000u;
      const auto r = static_cast<std::uint8_t>(red_high ? value >> 16 : value);
      const auto b = static_cast<std::uint8_t>(red_high ? value : value >> 16);
      dump.pixels.push_back({r, static_cast<std::uint8_t>(value >> 8), b});
    }
  return true;
}

}  // namespace test_support

#endif
