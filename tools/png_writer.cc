#include "tools/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>

bool write_png(const std::string& path, const platform::Framebuffer& screen) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) {
    std::perror(path.c_str());
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fprintf(stderr, "%s: cannot write the PNG\n", path.c_str());
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, platform::screen_width, platform::screen_height, 4,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (int i = 0; i < 16; ++i) {
    const platform::Rgb& rgb = platform::palette()[static_cast<std::size_t>(i)];
    colours[i] = {rgb.red, rgb.green, rgb.blue};
  }
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  // Four bits a pixel, the left pixel in the high half of each byte.
  png_byte row[platform::screen_width / 2];
  for (int y = 0; y < platform::screen_height; ++y) {
    for (int x = 0; x < platform::screen_width; x += 2)
      row[x / 2] = static_cast<png_byte>(screen.at(x, y) << 4 | screen.at(x + 1, y));
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fflush(file.get()) == 0;
}
