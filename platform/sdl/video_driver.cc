#include "platform/sdl/video_driver.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#if DIFFRACTION_WAYLAND_CLIENT
#include "platform/sdl/wayland_probe.h"
#endif

namespace sdl_platform {

namespace {

bool set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != 0;
}

}  // namespace

std::string choose_video_driver() {
  if (std::getenv("SDL_VIDEODRIVER") != nullptr || !set("WAYLAND_DISPLAY")) return {};
  const bool x11 = set("DISPLAY");
#if DIFFRACTION_WAYLAND_CLIENT
  if (wayland_has_seat()) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland,x11");
    return {};
  }
  if (x11) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    return {};
  }
  return "Le compositeur Wayland n'offre ni clavier ni souris : le programme ne peut pas "
         "s'y ouvrir.";
#else
  SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11,wayland" : "wayland");
  return {};
#endif
}

std::string no_display_reason() {
  if (set("WAYLAND_DISPLAY"))
    return std::string("Impossible d'ouvrir l'affichage Wayland ") + std::getenv("WAYLAND_DISPLAY") +
           ".";
  if (set("DISPLAY")) return std::string("Impossible d'ouvrir l'affichage ") + std::getenv("DISPLAY") + ".";
  return "Aucun affichage graphique n'est disponible.";
}

bool video_driver_shows_windows() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0 &&
         std::strcmp(driver, "dummy") != 0;
}

}  // namespace sdl_platform
