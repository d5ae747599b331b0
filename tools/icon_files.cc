#include "tools/icon_files.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "display/icon.h"
#include "tools/file_writer.h"
#include "tools/png_writer.h"

namespace tools {

int write_icon_png(const std::string& out, const platform::Framebuffer& complete, int size) {
  const std::vector<std::uint8_t> icon = display::icon_pixels(complete, size);
  return write_png(out, icon.data(), size, size) ? 0 : write_failed;
}

int write_icon_svg(const std::string& out) {
  const std::string svg = display::icon_svg();
  const bool written = write_file(out, [&](std::FILE* file) {
    return std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
  });
  return written ? 0 : write_failed;
}

int write_icon_source(const std::string& out, const platform::Framebuffer& complete) {
  const std::vector<std::uint8_t> icon = display::icon_pixels(complete, display::window_icon_size);
  const bool written = write_file(out, [&](std::FILE* file) {
    std::fprintf(file, "// Drawn by diffraction-snapshot --icon-source; do not edit.\n");
    for (std::size_t i = 0; i < icon.size(); ++i)
      std::fprintf(file, "%d,%s", icon[i], i % 32 == 31 ? "\n" : "");
    return std::ferror(file) == 0;
  });
  return written ? 0 : write_failed;
}

}  // namespace tools
