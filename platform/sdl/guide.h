// The teacher's guide as the desktop program gives it: its place, found
// beside the running program as the install laid it out, and the guide
// opened in the browser (--guide, the desktop entry's action), or, where no
// browser opens it, a message that says where it is.
#ifndef DIFFRACTION_PLATFORM_SDL_GUIDE_H
#define DIFFRACTION_PLATFORM_SDL_GUIDE_H

#include <string>

namespace sdl_platform {

// The guide's page where this program is installed (its bin/ folder's
// share/doc/diffraction/guide/, whatever the install's prefix), or, when the
// program runs from elsewhere (its build tree), where the build's prefix
// would put it.
std::string guide_page();

// Opens the guide's page with xdg-open. When that fails (no page, no
// browser, no xdg-open), says in a window, and on standard error, where the
// guide is. The exit status: 0 when it opened, 1 when not.
int open_guide();

}  // namespace sdl_platform

#endif
