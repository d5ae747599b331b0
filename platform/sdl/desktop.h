// The desktop program's one platform, behind the operations of platform.h
// (platform/sdl/sdl_bindings.cc), for main to set up before the run.
#ifndef DIFFRACTION_PLATFORM_SDL_DESKTOP_H
#define DIFFRACTION_PLATFORM_SDL_DESKTOP_H

#include "platform/sdl/sdl_platform.h"

namespace sdl_platform {

SdlPlatform& desktop();

}  // namespace sdl_platform

#endif
