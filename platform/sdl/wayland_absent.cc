// The Wayland answers for a build without the Wayland client library: no
// compositor is asked, no window is a Wayland one.
#include "platform/sdl/wayland_support.h"

namespace sdl_platform {

WaylandCompositor probe_wayland() { return WaylandCompositor::none; }
bool wayland_work_area(int&, int&) { return false; }
wl_display* wayland_display_of(SDL_Window*) { return nullptr; }
bool wayland_connection_lost(wl_display*) { return false; }
void watch_wayland_compositor() {}

}  // namespace sdl_platform
