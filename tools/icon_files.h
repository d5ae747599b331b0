// The program's icon as the snapshot tool writes it: PNG, SVG, and the
// table the desktop program's window is given.
#ifndef DIFFRACTION_TOOLS_ICON_FILES_H
#define DIFFRACTION_TOOLS_ICON_FILES_H

#include <string>

#include "platform/common/framebuffer.h"

namespace tools {

// Each takes `complete`, the screen at the end of a complete run, and
// returns the tool's exit status: 0, or write_failed after a sentence on
// standard error.

// The icon, `size` pixels square, as a palette PNG (display/icon.h).
int write_icon_png(const std::string& out, const platform::Framebuffer& complete, int size);
// The icon in vectors.
int write_icon_svg(const std::string& out);
// The window's icon's colour numbers, as the C++ initialiser of its table
// (platform/sdl/window_icon.cc includes it).
int write_icon_source(const std::string& out, const platform::Framebuffer& complete);

}  // namespace tools

#endif
