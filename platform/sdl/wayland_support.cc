#include "platform/sdl/wayland_support.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstring>

namespace sdl_platform {

WaylandCompositor probe_wayland() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return WaylandCompositor::none;
  bool seat = false;
  static const wl_registry_listener listener = {
      [](void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
        if (std::strcmp(interface, "wl_seat") == 0) *static_cast<bool*>(data) = true;
      },
      [](void*, wl_registry*, std::uint32_t) {}};
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &listener, &seat);
  wl_display_roundtrip(display);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return seat ? WaylandCompositor::with_seat : WaylandCompositor::without_seat;
}

wl_display* wayland_display_of(SDL_Window* window) {
  SDL_SysWMinfo system{};
  SDL_VERSION(&system.version);
  if (!SDL_GetWindowWMInfo(window, &system) || system.subsystem != SDL_SYSWM_WAYLAND)
    return nullptr;
  return system.info.wl.display;
}

bool wayland_connection_lost(wl_display* display) {
  if (display == nullptr) return false;
  if (wl_display_get_error(display) != 0) return true;
  // The compositor's end of the socket closed, seen on the socket itself:
  // nothing may have read its end yet, and once a read has failed with
  // events still queued, the next SDL pump would spin in libdecor's
  // dispatch for ever.
  pollfd socket{wl_display_get_fd(display), 0, 0};
  return ::poll(&socket, 1, 0) > 0 && (socket.revents & (POLLHUP | POLLERR)) != 0;
}

}  // namespace sdl_platform
