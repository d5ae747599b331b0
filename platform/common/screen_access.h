// The screen the drawing operations of platform.h draw on. Every platform
// keeps its picture in a Framebuffer and draws the same way, so
// platform/common/drawing.cc implements those operations once, on the
// Framebuffer each platform hands out here.
#ifndef DIFFRACTION_PLATFORM_COMMON_SCREEN_ACCESS_H
#define DIFFRACTION_PLATFORM_COMMON_SCREEN_ACCESS_H

#include "platform/common/framebuffer.h"

namespace platform {

// The platform's screen for the run in progress. Defined by each platform.
Framebuffer& current_screen();

}  // namespace platform

#endif
