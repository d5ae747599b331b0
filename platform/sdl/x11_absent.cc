// The X11 answers for a build without the X library: no window is an X11
// window.
#include "platform/sdl/x11_support.h"

namespace sdl_platform {

void install_x11_error_handlers() {}
void ignore_x11_errors_while_closing() {}
X11Window x11_window_of(SDL_Window*) { return {}; }
bool x11_window_manager_running(const X11Window&) { return false; }
bool x11_direct_rendering(const X11Window&) { return true; }
bool x11_connection_lost(const X11Window&) { return false; }
void x11_set_title(const X11Window&, const char*) {}
bool is_keyboard_grab_event(const SDL_SysWMmsg*) { return false; }
unsigned x11_key_press_modifiers(const SDL_SysWMmsg*) { return 0; }
bool X11HeldKeys::note(const SDL_SysWMmsg*) { return false; }

}  // namespace sdl_platform
