#include "platform/sdl/wayland_support.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <pthread.h>
#include <wayland-client.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <thread>

#include "platform/sdl/process.h"
#include "platform/words.h"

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

void watch_wayland_compositor() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return;
  // The termination signals stay the run's loop's to note: the watch's
  // thread is made with them blocked.
  sigset_t signals, before;
  sigemptyset(&signals);
  for (const int signal_number : {SIGINT, SIGTERM, SIGALRM}) sigaddset(&signals, signal_number);
  pthread_sigmask(SIG_BLOCK, &signals, &before);
  std::thread([display] {
    pollfd socket{wl_display_get_fd(display), POLLIN, 0};
    for (;;) {
      if (::poll(&socket, 1, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      // A compositor sends nothing to a client that asked nothing: what
      // comes is its end (or an error, read here).
      if ((socket.revents & (POLLHUP | POLLERR)) != 0 || wl_display_dispatch(display) < 0)
        report_display_fault(platform::words.desktop.wayland_connection_lost,
                             reinterpret_cast<const void*>(&watch_wayland_compositor));
    }
  }).detach();
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace sdl_platform
