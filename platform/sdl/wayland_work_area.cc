// The room a Wayland compositor gives a maximised window, asked with a
// window of its own that is never shown: the compositor answers its first
// commit, made without a picture, with the size it would maximise it to,
// the output less its panels. SDL 2.26 reports the whole output as the
// usable bounds, and no decoration sizes.
//
// The window shell's messages are declared here, as the xdg-shell protocol
// (version 1) defines them, rather than generated from its description,
// which Debian installs only with the protocols' development files: only
// those used, and every message up to the last one used, since a message
// is sent by its index.
#include <wayland-client.h>

#include <cstdint>
#include <cstring>

#include "platform/sdl/wayland_support.h"

namespace sdl_platform {

namespace {

extern const wl_interface xdg_surface_interface;
extern const wl_interface xdg_toplevel_interface;

const wl_interface* none[] = {nullptr, nullptr, nullptr, nullptr};
const wl_interface* new_surface[] = {&xdg_surface_interface, &wl_surface_interface};
const wl_interface* new_toplevel[] = {&xdg_toplevel_interface};

// Messages: name, signature (n a new object, o an object, u, i integers,
// s a string, a an array), the interfaces of the new and named objects.
const wl_message wm_base_requests[] = {
    {"destroy", "", none},
    {"create_positioner", "n", none},  // never sent
    {"get_xdg_surface", "no", new_surface},
    {"pong", "u", none},
};
const wl_message wm_base_events[] = {{"ping", "u", none}};
const wl_interface xdg_wm_base_interface = {"xdg_wm_base",    1, 4,
                                            wm_base_requests, 1, wm_base_events};
enum WmBaseRequest : std::uint32_t { wm_base_destroy = 0, get_xdg_surface = 2, pong = 3 };

const wl_message surface_requests[] = {
    {"destroy", "", none},
    {"get_toplevel", "n", new_toplevel},
};
const wl_message surface_events[] = {{"configure", "u", none}};
const wl_interface xdg_surface_interface = {"xdg_surface",    1, 2,
                                            surface_requests, 1, surface_events};
enum SurfaceRequest : std::uint32_t { surface_destroy = 0, get_toplevel = 1 };

const wl_message toplevel_requests[] = {
    {"destroy", "", none},       {"set_parent", "?o", none},         {"set_title", "s", none},
    {"set_app_id", "s", none},   {"show_window_menu", "ouii", none}, {"move", "ou", none},
    {"resize", "ouu", none},     {"set_max_size", "ii", none},       {"set_min_size", "ii", none},
    {"set_maximized", "", none},
};
const wl_message toplevel_events[] = {{"configure", "iia", none}, {"close", "", none}};
const wl_interface xdg_toplevel_interface = {"xdg_toplevel",    1, 10,
                                             toplevel_requests, 2, toplevel_events};
enum ToplevelRequest : std::uint32_t { toplevel_destroy = 0, set_maximized = 9 };

// What the registry and the window's first configuration say.
struct Answers {
  wl_compositor* compositor = nullptr;
  wl_proxy* wm_base = nullptr;
  bool configured = false;  // the window's first configuration has come
  int width = 0, height = 0;
};

struct WmBaseListener {
  void (*ping)(void*, wl_proxy*, std::uint32_t);
};
const WmBaseListener wm_base_listener = {[](void*, wl_proxy* wm_base, std::uint32_t serial) {
  wl_proxy_marshal_flags(wm_base, pong, nullptr, 1, 0, serial);
}};

struct SurfaceListener {
  void (*configure)(void*, wl_proxy*, std::uint32_t);
};
const SurfaceListener surface_listener = {
    [](void* data, wl_proxy*, std::uint32_t) { static_cast<Answers*>(data)->configured = true; }};

struct ToplevelListener {
  void (*configure)(void*, wl_proxy*, std::int32_t, std::int32_t, wl_array*);
  void (*close)(void*, wl_proxy*);
};
const ToplevelListener toplevel_listener = {
    [](void* data, wl_proxy*, std::int32_t width, std::int32_t height, wl_array*) {
      static_cast<Answers*>(data)->width = width;
      static_cast<Answers*>(data)->height = height;
    },
    [](void*, wl_proxy*) {}};

const wl_registry_listener registry_listener = {
    [](void* data, wl_registry* registry, std::uint32_t name, const char* interface,
       std::uint32_t) {
      auto& answers = *static_cast<Answers*>(data);
      if (std::strcmp(interface, wl_compositor_interface.name) == 0 && !answers.compositor)
        answers.compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, 1));
      if (std::strcmp(interface, xdg_wm_base_interface.name) == 0 && !answers.wm_base)
        answers.wm_base =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    },
    [](void*, wl_registry*, std::uint32_t) {}};

template <class Listener>
void listen(wl_proxy* proxy, const Listener& listener, void* data) {
  wl_proxy_add_listener(proxy, reinterpret_cast<void (**)(void)>(const_cast<Listener*>(&listener)),
                        data);
}

// The compositor's answer to a maximised window made on `answers`' shell.
void ask_maximised_size(wl_display* display, Answers& answers) {
  wl_surface* surface = wl_compositor_create_surface(answers.compositor);
  auto* shell_surface = wl_proxy_marshal_flags(answers.wm_base, get_xdg_surface,
                                               &xdg_surface_interface, 1, 0, nullptr, surface);
  listen(shell_surface, surface_listener, &answers);
  auto* toplevel =
      wl_proxy_marshal_flags(shell_surface, get_toplevel, &xdg_toplevel_interface, 1, 0, nullptr);
  listen(toplevel, toplevel_listener, &answers);
  wl_proxy_marshal_flags(toplevel, set_maximized, nullptr, 1, 0);
  wl_surface_commit(surface);
  // The configuration may follow the first round trip's answer.
  for (int round = 0; round < 4 && !answers.configured; ++round)
    if (wl_display_roundtrip(display) < 0) break;
  wl_proxy_marshal_flags(toplevel, toplevel_destroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
  wl_proxy_marshal_flags(shell_surface, surface_destroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
  wl_surface_destroy(surface);
}

}  // namespace

bool wayland_work_area(int& width, int& height) {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return false;
  Answers answers;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, &answers);
  wl_display_roundtrip(display);
  if (answers.compositor != nullptr && answers.wm_base != nullptr) {
    listen(answers.wm_base, wm_base_listener, &answers);
    ask_maximised_size(display, answers);
  }
  if (answers.wm_base != nullptr)
    wl_proxy_marshal_flags(answers.wm_base, wm_base_destroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
  if (answers.compositor != nullptr) wl_compositor_destroy(answers.compositor);
  wl_registry_destroy(registry);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  if (!answers.configured || answers.width <= 0 || answers.height <= 0) return false;
  width = answers.width;
  height = answers.height;
  return true;
}

}  // namespace sdl_platform
