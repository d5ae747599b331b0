#include "platform/sdl/explorer_window.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "display/explorer.h"
#include "display/explorer_pages.h"
#include "platform/common/parallel_for.h"
#include "platform/common/scaling.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/process.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/video_driver.h"
#include "platform/sdl/window.h"
#include "platform/sdl/x11_support.h"
#include "platform/words.h"

namespace sdl_platform {

namespace {

// The window's first size: the screen's usable area less room for a frame
// and a title bar; a smaller window shows the smallest canvas reduced.
SDL_Rect first_size() {
  SDL_Rect usable{0, 0, 1280, 800};
  SDL_GetDisplayUsableBounds(0, &usable);
  return {0, 0, std::max(usable.w - 32, 320), std::max(usable.h - 64, 200)};
}

// The name action_for_key knows a key by, or empty.
std::string key_name(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: return "ArrowUp";
    case SDLK_DOWN: return "ArrowDown";
    case SDLK_LEFT: return "ArrowLeft";
    case SDLK_RIGHT: return "ArrowRight";
    case SDLK_TAB: return "Tab";
    default: break;
  }
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>(key));
  return {};
}

// `text` on standard error as the program's line.
void complain(const std::string& text) {
  write_program_error(platform::fill(platform::words.program_says, "diffraction", text) + "\n");
}

class ExplorerWindow {
 public:
  bool open(bool full_screen);
  void run();
  ~ExplorerWindow() {
    presenter_.destroy();
    // As the program's window closes: SDL's shutdown may still send
    // requests to the window it has destroyed.
    ignore_x11_errors_while_closing();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

 private:
  // The canvas for the window's size, the presenter made anew for it when
  // it changed.
  void fit_canvas();
  void show();
  // The canvas pixel under window point (x, y) to the explorer, clicked or
  // dragged over.
  bool point_at(int x, int y, bool drag);

  SDL_Window* window_ = nullptr;
  Presenter presenter_;
  // The sums spread over the cores: a set-up change within a frame.
  display::Explorer explorer_{
      [](int count, const std::function<void(int)>& body) { platform::parallel_for(count, body); }};
  display::ExplorerPages pages_;  // the explorer's, the slit's, two sources
  display::Canvas canvas_;
  bool direct_ = false;
  UnmanagedFullScreen unmanaged_;
};

bool ExplorerWindow::open(bool full_screen) {
  name_windows_for_the_desktop();
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  install_x11_error_handlers();
  const QuietLibraries quiet;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (const std::string failure = choose_video_driver(); !failure.empty()) {
    complain(failure);
    return false;
  }
  bool initialised = false;
  {
    const DisplayDeadline deadline(display_not_answering_reason(), std::chrono::seconds(5));
    initialised = SDL_Init(SDL_INIT_VIDEO) == 0;
  }
  if (!initialised || !video_driver_shows_windows()) {
    complain(no_display_reason());
    return false;
  }
  const SDL_Rect size = first_size();
  window_ = SDL_CreateWindow(platform::words.explorer.title, SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, size.w, size.h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                 (full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (window_ == nullptr) {
    complain(platform::words.desktop.window_cannot_open);
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 200);
  set_icon(window_);
  direct_ = x11_direct_rendering(x11_window_of(window_));
  fit_canvas();
  if (canvas_.rgb.empty()) {
    complain(platform::words.desktop.cannot_draw);
    return false;
  }
  return true;
}

void ExplorerWindow::fit_canvas() {
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(window_, &width, &height);
  const display::ExplorerCanvasSize size = display::explorer_canvas_size(width, height);
  if (!canvas_.rgb.empty() && size.width == canvas_.shape.width &&
      size.height == canvas_.shape.height)
    return;
  const display::ViewShape shape{display::PixelFormat::rgb, size.width, size.height};
  presenter_.destroy();
  canvas_ = {};
  if (!presenter_.create(window_, direct_, {shape})) return;
  canvas_ = display::canvas_for(shape);
}

void ExplorerWindow::show() {
  pages_.draw(canvas_, explorer_);
  presenter_.show(platform::Framebuffer{}, platform::ViewPlace::instead, {canvas_});
}

bool ExplorerWindow::point_at(int x, int y, bool drag) {
  if (pages_.page() == display::ExplorerPage::two_sources) return false;
  int width = 0, height = 0, points_wide = 0, points_high = 0;
  presenter_.output_size(width, height);
  SDL_GetWindowSize(window_, &points_wide, &points_high);
  if (points_wide <= 0 || points_high <= 0) return false;
  const platform::PictureFit fit =
      platform::fit_shown(width, height, platform::ViewPlace::instead,
                          {{canvas_.shape.width, canvas_.shape.height}})
          .views.front();
  if (fit.width <= 0 || fit.height <= 0) return false;
  const double output_x = static_cast<double>(x) * width / points_wide;
  const double output_y = static_cast<double>(y) * height / points_high;
  const int canvas_x = static_cast<int>((output_x - fit.x) * canvas_.shape.width / fit.width);
  const int canvas_y = static_cast<int>((output_y - fit.y) * canvas_.shape.height / fit.height);
  return explorer_.point_at_pixel(
      display::explorer_layout(canvas_.shape.width, canvas_.shape.height), canvas_x, canvas_y,
      drag);
}

void ExplorerWindow::run() {
  show();
  for (;;) {
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) return;
    bool changed = false;
    do {
      switch (event.type) {
        case SDL_QUIT: return;
        case SDL_KEYDOWN: {
          if (event.key.keysym.sym == SDLK_ESCAPE) return;
          // Alt+Enter, by the program's window's rule: full screen, or back.
          if (is_full_screen_shortcut(event.key)) {
            toggle_full_screen(window_, x11_window_of(window_), unmanaged_);
            break;
          }
          const std::string name = key_name(event.key.keysym.sym);
          const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
          bool shown = false;
          if (pages_.key(name, shift, shown)) {
            changed |= shown;
            break;
          }
          const auto action = display::action_for_key(name, shift);
          if (action) changed |= explorer_.act(*action);
          break;
        }
        case SDL_MOUSEBUTTONDOWN:
          if (event.button.button == SDL_BUTTON_LEFT)
            changed |= point_at(event.button.x, event.button.y, false);
          break;
        case SDL_MOUSEMOTION:
          if (event.motion.state & SDL_BUTTON_LMASK)
            changed |= point_at(event.motion.x, event.motion.y, true);
          break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
              event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            fit_canvas();
            if (canvas_.rgb.empty()) return;
            changed = true;
          }
          break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
          presenter_.targets_lost();
          changed = true;
          break;
        default: break;
      }
    } while (SDL_PollEvent(&event) != 0);
    if (changed) show();
  }
}

}  // namespace

int run_explorer(bool full_screen) {
  ExplorerWindow window;
  // As the program's run says it: no display, status 5.
  if (!window.open(full_screen)) return 5;
  window.run();
  return 0;
}

}  // namespace sdl_platform
