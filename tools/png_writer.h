// Writes colour numbers as a palette PNG in the 16 colours, or full colour
// as an RGB one.
#ifndef DIFFRACTION_TOOLS_PNG_WRITER_H
#define DIFFRACTION_TOOLS_PNG_WRITER_H

#include <cstdint>
#include <string>

#include "platform/common/framebuffer.h"

// `pixels` holds width x height colour numbers, row by row. Written whole or
// not at all (tools::write_file): false, with a French sentence on standard
// error, when the file cannot be written.
bool write_png(const std::string& path, const std::uint8_t* pixels, int width, int height);

// The same for full-colour pixels, 0xRRGGBB, as an 8-bit RGB PNG.
bool write_rgb_png(const std::string& path, const std::uint32_t* pixels, int width, int height);

inline bool write_png(const std::string& path, const platform::Framebuffer& screen) {
  return write_png(path, screen.pixels().data(), platform::screen_width, platform::screen_height);
}

#endif
