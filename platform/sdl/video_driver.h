// Which of SDL's video drivers the window is opened with, and the user's
// words for a display that cannot be opened.
#ifndef DIFFRACTION_PLATFORM_SDL_VIDEO_DRIVER_H
#define DIFFRACTION_PLATFORM_SDL_VIDEO_DRIVER_H

#include <string>

namespace sdl_platform {

// Tells SDL which video drivers to try, best first; the empty text, or the
// reason (a French sentence) none can work. A Wayland session is used
// natively (sharp under the desktop's scaling, where XWayland would be
// blurred), with X11 as the fallback; the user's SDL_VIDEODRIVER is left as
// it is.
std::string choose_video_driver();

// Why no display could be opened, in the user's words.
std::string no_display_reason();
// The display SDL is about to open has not answered, in the user's words:
// the Wayland compositor where SDL tries Wayland first, else the X server.
std::string display_not_answering_reason();

// Whether SDL's current video driver shows windows a person can see (not
// "offscreen" or "dummy").
bool video_driver_shows_windows();

}  // namespace sdl_platform

#endif
