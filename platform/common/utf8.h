// Text arrives as UTF-8 and is drawn in Latin-1 glyphs.
#ifndef DIFFRACTION_PLATFORM_COMMON_UTF8_H
#define DIFFRACTION_PLATFORM_COMMON_UTF8_H

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Decodes one UTF-8 sequence at the front of `text` and removes it; a
// malformed byte comes out as itself, so Latin-1 text passes too.
// REQUIRES: `text` is not empty.
char32_t next_code_point(std::string_view& text);

// `text` as it may be shown on a terminal whatever it holds: control
// characters (an escape sequence would act on the terminal), bytes that are
// not UTF-8, and backslashes written as \xNN (\\ for a backslash); valid
// UTF-8 kept; cut after `most` characters with an ellipsis.
std::string quoted_for_terminal(std::string_view text, std::size_t most = 60);
// The same between the language's quotation marks (Words::quotation).
std::string in_quotes(std::string_view text, std::size_t most = 60);

}  // namespace platform

#endif
