// Writes a screen as a 640 x 480 palette PNG in the 16 colours.
#ifndef DIFFRACTION_TOOLS_PNG_WRITER_H
#define DIFFRACTION_TOOLS_PNG_WRITER_H

#include <string>

#include "platform/framebuffer.h"

// False, with a message on standard error, when the file cannot be written.
bool write_png(const std::string& path, const platform::Framebuffer& screen);

#endif
