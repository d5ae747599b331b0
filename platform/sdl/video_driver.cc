#include "platform/sdl/video_driver.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "platform/common/utf8.h"
#include "platform/sdl/wayland_support.h"
#include "platform/words.h"

namespace sdl_platform {

namespace {

using platform::fill;
using platform::in_quotes;
const platform::Words::Desktop& said = platform::words.desktop;

const char* value_of(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != 0 ? value : nullptr;
}

// Why the compositor of WAYLAND_DISPLAY cannot be used.
std::string wayland_reason(WaylandCompositor compositor) {
  if (compositor == WaylandCompositor::without_seat) return said.wayland_without_seat;
  const char* name = value_of("WAYLAND_DISPLAY") ? value_of("WAYLAND_DISPLAY") : "wayland-0";
  if (name[0] != '/') {
    const char* runtime = value_of("XDG_RUNTIME_DIR");
    if (runtime == nullptr) return fill(said.runtime_folder_unset, in_quotes(name));
    struct stat status {};
    if (::stat(runtime, &status) != 0 || !S_ISDIR(status.st_mode) ||
        ::access(runtime, R_OK | W_OK | X_OK) != 0)
      return fill(said.runtime_folder_inaccessible, in_quotes(runtime));
  }
  return fill(said.wayland_not_answering, in_quotes(name));
}

std::vector<std::string> split(const std::string& list) {
  std::vector<std::string> names;
  std::stringstream stream(list);
  for (std::string name; std::getline(stream, name, ',');)
    if (!name.empty()) names.push_back(name);
  return names;
}

}  // namespace

std::string choose_video_driver() {
  if (const char* requested = std::getenv("SDL_VIDEODRIVER")) {
    // The user's list, with Wayland checked all the same: on a compositor
    // without a seat SDL would crash.
    std::vector<std::string> names = split(requested);
    std::string kept;
    bool dropped = false;
    WaylandCompositor compositor = WaylandCompositor::with_seat;
    for (const std::string& name : names) {
      if (name == "wayland" && (compositor = probe_wayland()) != WaylandCompositor::with_seat) {
        dropped = true;
        continue;
      }
      kept += (kept.empty() ? "" : ",") + name;
    }
    if (!dropped) return {};
    if (kept.empty()) return wayland_reason(compositor);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kept.c_str(), SDL_HINT_OVERRIDE);
    return {};
  }
  if (value_of("WAYLAND_DISPLAY") == nullptr) return {};
  // A Wayland session is used natively (sharp under the desktop's scaling,
  // where XWayland would be blurred), with X11 as the fallback.
  const WaylandCompositor compositor = probe_wayland();
#if DIFFRACTION_WAYLAND_CLIENT
  if (compositor == WaylandCompositor::with_seat) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland,x11");
    return {};
  }
  if (value_of("DISPLAY")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    return {};
  }
  return wayland_reason(compositor);
#else
  (void)compositor;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, value_of("DISPLAY") ? "x11,wayland" : "wayland");
  return {};
#endif
}

std::string no_display_reason() {
  if (const char* requested = value_of("SDL_VIDEODRIVER"))
    return fill(said.video_driver_refused, in_quotes(requested));
  if (const char* wayland = value_of("WAYLAND_DISPLAY"))
    return fill(said.wayland_display_unavailable, in_quotes(wayland));
  if (const char* x11 = value_of("DISPLAY"))
    return fill(said.x11_display_unavailable, platform::quoted_for_terminal(x11));
  return said.no_display;
}

std::string display_not_answering_reason() {
  const char* drivers = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const bool wayland_first = drivers != nullptr && std::strncmp(drivers, "wayland", 7) == 0;
  const char* x11 = value_of("DISPLAY");
  if (const char* wayland = value_of("WAYLAND_DISPLAY"); wayland && (wayland_first || !x11))
    return fill(said.wayland_not_answering, in_quotes(wayland));
  if (x11) return fill(said.x11_not_answering, platform::quoted_for_terminal(x11));
  return said.no_display;
}

bool video_driver_shows_windows() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0 &&
         std::strcmp(driver, "dummy") != 0;
}

}  // namespace sdl_platform
