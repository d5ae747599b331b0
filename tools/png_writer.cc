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

// Writes a PNG of `width` x `height` pixels to `file`, `depth` bits of
// `colour_type` each: `extra(png, info)` adds to its header (a palette),
// then `row(y)` gives each row. Everything with a destructor
// exists before setjmp, in the callers: a libpng error jumps back there,
// and a jump must not leave the scope of such an object.
template <class Extra, class Row>
bool fill_png(std::FILE* file, int width, int height, int depth, int colour_type, Extra&& extra,
              Row&& row) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    if (errno == 0) errno = EIO;
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), depth,
               colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  extra(png, info);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, row(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool fill_palette_png(std::FILE* file, const std::uint8_t* pixels, int width, int height) {
  // Four bits a pixel, the left pixel in the high half of each byte.
  std::vector<png_byte> packed_row(static_cast<std::size_t>(width + 1) / 2);
  png_color colours[16];
  for (int i = 0; i < 16; ++i) {
    const platform::Rgb& rgb = platform::palette()[static_cast<std::size_t>(i)];
    colours[i] = {rgb.red, rgb.green, rgb.blue};
  }
  return fill_png(
      file, width, height, 4, PNG_COLOR_TYPE_PALETTE,
      [&](png_structp png, png_infop info) { png_set_PLTE(png, info, colours, 16); },
      [&](int y) {
        const std::uint8_t* from = pixels + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x) {
          png_byte& packed = packed_row[static_cast<std::size_t>(x / 2)];
          packed = static_cast<png_byte>(x % 2 ? (packed & 0xF0) | (from[x] & 0x0F) : from[x] << 4);
        }
        return packed_row.data();
      });
}

bool fill_rgb_png(std::FILE* file, const std::uint32_t* pixels, int width, int height) {
  std::vector<png_byte> bytes(static_cast<std::size_t>(width) * 3);
  return fill_png(
      file, width, height, 8, PNG_COLOR_TYPE_RGB, [](png_structp, png_infop) {},
      [&](int y) {
        const std::uint32_t* from = pixels + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x)
          for (int c = 0; c < 3; ++c)
            bytes[static_cast<std::size_t>(3 * x + c)] =
                static_cast<png_byte>(from[x] >> (16 - 8 * c) & 0xFF);
        return bytes.data();
      });
}

}  // namespace

bool write_png(const std::string& path, const std::uint8_t* pixels, int width, int height) {
  return tools::write_file(
      path, [&](std::FILE* file) { return fill_palette_png(file, pixels, width, height); });
}

bool write_rgb_png(const std::string& path, const std::uint32_t* pixels, int width, int height) {
  return tools::write_file(
      path, [&](std::FILE* file) { return fill_rgb_png(file, pixels, width, height); });
}
