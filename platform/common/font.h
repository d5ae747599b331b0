// The 8 x 16 glyphs of the text screen, for printable ASCII and Latin-1,
// converted from GNU Unifont when the program is built.
#ifndef DIFFRACTION_PLATFORM_COMMON_FONT_H
#define DIFFRACTION_PLATFORM_COMMON_FONT_H

#include <cstdint>

namespace platform {

// Sixteen rows, top first, the leftmost pixel in the high bit; nullptr for a
// code without a glyph (the control codes 0-31 and 127-159).
const std::uint8_t* glyph(std::uint8_t code);

}  // namespace platform

#endif
