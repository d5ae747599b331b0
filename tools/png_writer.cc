#include "tools/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "tools/file_writer.h"

namespace {

// libpng's own complaints are English: a failure is said by write_file,
// from errno, and libpng's warnings (none for what is written here) are
// dropped.
[[noreturn]] void on_png_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void on_png_warning(png_structp, png_const_charp) {}

bool fill_png(std::FILE* file, const std::uint8_t* pixels, int width, int height) {
  // Everything with a destructor exists before setjmp: a libpng error jumps
  // back there, and a jump must not leave the scope of such an object.
  // Four bits a pixel, the left pixel in the high half of each byte.
  std::vector<png_byte> row(static_cast<std::size_t>(width + 1) / 2);
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    if (errno == 0) errno = EIO;
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (int i = 0; i < 16; ++i) {
    const platform::Rgb& rgb = platform::palette()[static_cast<std::size_t>(i)];
    colours[i] = {rgb.red, rgb.green, rgb.blue};
  }
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = pixels + static_cast<std::ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      png_byte& packed = row[static_cast<std::size_t>(x / 2)];
      packed = static_cast<png_byte>(x % 2 ? (packed & 0xF0) | (from[x] & 0x0F) : from[x] << 4);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_png(const std::string& path, const std::uint8_t* pixels, int width, int height) {
  return tools::write_file(path,
                           [&](std::FILE* file) { return fill_png(file, pixels, width, height); });
}
