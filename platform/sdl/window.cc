#include "platform/sdl/window.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/common/scaling.h"
#include "platform/platform.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/wayland_support.h"
#include "platform/sdl/window_icon.h"
#include "platform/sdl/x11_support.h"

namespace sdl_platform {

namespace {

// The display's usable area, within its bounds: SDL takes
// SDL_DISPLAY_USABLE_BOUNDS as it is given, and a window larger than the
// screen is one the server may refuse.
SDL_Rect usable_area() {
  SDL_Rect usable{0, 0, platform::screen_width, platform::screen_height};
  SDL_GetDisplayUsableBounds(0, &usable);
  SDL_Rect screen{};
  if (SDL_GetDisplayBounds(0, &screen) != 0) return usable;
  SDL_Rect within{};
  return SDL_IntersectRect(&usable, &screen, &within) ? within : screen;
}

// The height of the title bar libdecor's plugin draws above a Wayland
// window (its cairo plugin's, in logical pixels), which SDL does not
// report; a compositor that decorates windows itself draws one about as
// high.
constexpr int wayland_title_bar = 24;

// The room for the window's picture when it first opens: on Wayland the
// compositor's room for a maximised window less the title bar that will be
// added, so that the whole window is on screen and above the panels.
SDL_Rect first_area() {
  SDL_Rect usable = usable_area();
  const char* driver = SDL_GetCurrentVideoDriver();
  int width = 0, height = 0;
  if (driver != nullptr && std::strcmp(driver, "wayland") == 0 &&
      wayland_work_area(width, height)) {
    usable.w = std::min(usable.w, width);
    usable.h = std::min(usable.h, height - wayland_title_bar);
  }
  return usable;
}

}  // namespace

void name_windows_for_the_desktop() {
  setenv("SDL_VIDEO_X11_WMCLASS", DIFFRACTION_APP_ID, 1);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", DIFFRACTION_APP_ID, 1);
}

void set_icon(SDL_Window* window) {
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormat(0, icon_size, icon_size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  const auto& argb = argb_palette();
  for (int y = 0; y < icon_size; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<char*>(icon->pixels) + y * icon->pitch);
    for (int x = 0; x < icon_size; ++x) row[x] = argb[icon_colours[y * icon_size + x] & 0x0F];
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

SDL_Window* create_window(const char* title, int panes) {
  const SDL_Rect usable = first_area();
  const platform::WindowSize size = platform::window_size(usable.w, usable.h, panes);
  SDL_Window* window =
      SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                       size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) return nullptr;
  const platform::WindowSize minimum = platform::minimum_window_size(size, panes);
  SDL_SetWindowMinimumSize(window, minimum.width, minimum.height);
  set_icon(window);
  return window;
}

void fit_window_to_screen(SDL_Window* window, int panes, const X11Window& x11) {
  // The frame is known once the manager has framed the window, which it may
  // do a little after the window appears.
  if (!x11_window_manager_running(x11)) return;
  const SDL_Rect usable = usable_area();
  int top = 0, left = 0, bottom = 0, right = 0;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  bool known = false;
  while (std::chrono::steady_clock::now() < give_up) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 &&
        top + left + bottom + right > 0) {
      known = true;
      break;
    }
    SDL_Delay(10);
  }
  if (!known) return;
  // The size for the room the frame leaves, centred with its frame (the
  // first place was for the window without it).
  const platform::Frame frame{left, right, top, bottom};
  const platform::WindowSize size = platform::framed_window_size(usable.w, usable.h, frame, panes);
  int shown_w = 0, shown_h = 0;
  SDL_GetWindowSize(window, &shown_w, &shown_h);
  if (shown_w != size.width || shown_h != size.height) {
    const platform::WindowSize minimum = platform::minimum_window_size(size, panes);
    SDL_SetWindowMinimumSize(window, minimum.width, minimum.height);
    SDL_SetWindowSize(window, size.width, size.height);
  }
  const platform::WindowPlace place =
      platform::centred_window(usable.x, usable.y, usable.w, usable.h, size, frame);
  SDL_SetWindowPosition(window, place.x, place.y);
}

bool toggle_unmanaged_full_screen(SDL_Window* window, const X11Window& x11,
                                  UnmanagedFullScreen& state) {
  if (x11.display == nullptr || x11_window_manager_running(x11)) return false;
  if (state.full) {
    SDL_SetWindowSize(window, state.windowed.w, state.windowed.h);
    SDL_SetWindowPosition(window, state.windowed.x, state.windowed.y);
    state.full = false;
    return true;
  }
  SDL_Rect screen{};
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen) != 0)
    return false;
  SDL_GetWindowPosition(window, &state.windowed.x, &state.windowed.y);
  SDL_GetWindowSize(window, &state.windowed.w, &state.windowed.h);
  SDL_SetWindowPosition(window, screen.x, screen.y);
  SDL_SetWindowSize(window, screen.w, screen.h);
  SDL_RaiseWindow(window);
  state.full = true;
  return true;
}

void toggle_full_screen(SDL_Window* window, const X11Window& x11, UnmanagedFullScreen& state) {
  if (toggle_unmanaged_full_screen(window, x11, state)) return;
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace sdl_platform
