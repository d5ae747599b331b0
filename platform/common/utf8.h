// Text arrives as UTF-8 and is drawn in Latin-1 glyphs.
#ifndef DIFFRACTION_PLATFORM_COMMON_UTF8_H
#define DIFFRACTION_PLATFORM_COMMON_UTF8_H

#include <string_view>

namespace platform {

// Decodes one UTF-8 sequence at the front of `text` and removes it; a
// malformed byte comes out as itself, so Latin-1 text passes too.
// REQUIRES: `text` is not empty.
char32_t next_code_point(std::string_view& text);

}  // namespace platform

#endif
