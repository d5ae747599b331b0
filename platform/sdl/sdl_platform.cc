#include "platform/sdl/sdl_platform.h"

#include "platform/code_location.h"
#include "platform/common/fatal_report.h"
#include "platform/common/scaling.h"
#include "platform/common/utf8.h"
#include "platform/sdl/window_icon.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#if DIFFRACTION_WAYLAND_CLIENT
#include <wayland-client.h>
#endif
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace sdl_platform {

namespace {

// How often a poll with nothing to show looks at the window's events. Keys
// wait in the window system's queue meanwhile, in order; this only bounds how
// late a poll sees them, far below what a person can notice, and keeps an idle
// poll to a read of the clock.
constexpr auto pump_interval = std::chrono::milliseconds(1);

// The final wait and a wait for slow input wake this often to look at
// signals; the processor sleeps in between.
constexpr int wait_slice_ms = 50;

volatile std::sig_atomic_t pending_signal = 0;

extern "C" void note_signal(int signal_number) { pending_signal = signal_number; }

// Standard input replaces the keyboard when it is a file, a pipe or a socket.
// A terminal or another character device (such as /dev/null, which desktop
// launchers hand to programs) leaves the keyboard in charge.
bool standard_input_redirected() {
  struct stat status {};
  if (fstat(STDIN_FILENO, &status) != 0) return false;
  return S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode);
}

// The graphics screen is gone, or the display refused a request: error 5,
// as when there is none at the start, after a sentence saying what happened.
// Nothing of the window can be closed any more, so the process leaves at once.
// Where the program's own lines go: standard error, also while the
// libraries' are kept off it (see QuietLibraries).
int program_stderr = STDERR_FILENO;

void write_error(const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t wrote = ::write(program_stderr, text.data() + done, text.size() - done);
    if (wrote <= 0 && errno != EINTR) return;
    if (wrote > 0) done += static_cast<std::size_t>(wrote);
  }
}

[[noreturn]] void report_display_fault(const char* what, const void* site) {
  write_error(std::string(what) +
              platform::fatal_report_line(platform::call_forbidden, platform::code_location(site)));
  std::_Exit(platform::call_forbidden);
}

// While the display is opened, the libraries' own lines (English, and not
// the program's: "XDG_RUNTIME_DIR is invalid", "No plugins found, falling
// back on no decorations"...) go to /dev/null; the program's still reach
// standard error.
class QuietLibraries {
 public:
  QuietLibraries() {
    std::fflush(stderr);
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0 && ::dup2(null, STDERR_FILENO) >= 0) program_stderr = saved_;
    if (null >= 0) ::close(null);
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
  }
  ~QuietLibraries() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    program_stderr = STDERR_FILENO;
  }
  QuietLibraries(const QuietLibraries&) = delete;
  QuietLibraries& operator=(const QuietLibraries&) = delete;

 private:
  int saved_ = -1;
};

#if DIFFRACTION_WAYLAND_CLIENT
// Whether the Wayland compositor offers an input seat: SDL 2.26 crashes on
// one that has none. False too when there is no compositor to ask.
bool wayland_has_seat() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return false;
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
  return seat;
}
#endif

// Which video drivers SDL may try, best first, or the reason none can work.
// A Wayland session is used natively (sharp under the desktop's scaling,
// where XWayland would be blurred), with X11 as the fallback; the user's
// SDL_VIDEODRIVER is left as it is.
std::string choose_video_driver() {
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return {};
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool x11 = std::getenv("DISPLAY") != nullptr && *std::getenv("DISPLAY") != 0;
  if (wayland == nullptr || *wayland == 0) return {};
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

// Why no display could be opened, in the user's words.
std::string no_display_reason() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland != nullptr && *wayland != 0)
    return std::string("Impossible d'ouvrir l'affichage Wayland ") + wayland + ".";
  if (x11 != nullptr && *x11 != 0) return std::string("Impossible d'ouvrir l'affichage ") + x11 + ".";
  return "Aucun affichage graphique n'est disponible.";
}

// Called by the X library when the server connection breaks.
// The report's location is the handler's own: the caller is inside the X
// library, which is loaded at another address in every run.
extern "C" int on_display_connection_lost(Display*) {
  report_display_fault("La connexion au serveur d'affichage est perdue.",
                       reinterpret_cast<const void*>(&on_display_connection_lost));
}

// Set while the window is being closed at the end of the run: a request
// refused then (SDL's shutdown sends some to the window it has just
// destroyed) changes nothing, the run being over.
volatile bool display_closing = false;

// Called by the X library for a request the server refused. Xlib's own
// handler would print an English report and exit with status 1.
extern "C" int on_display_error(Display*, XErrorEvent*) {
  if (display_closing) return 0;
  report_display_fault("Le serveur d'affichage a refus\xc3\xa9 une demande du programme.",
                       reinterpret_cast<const void*>(&on_display_error));
}

// Standard input, output and error closed at the start are opened on
// /dev/null, before anything else opens a file or a connection: otherwise
// the display's connection could take descriptor 0, 1 or 2, be read as
// redirected input, or receive what is written to standard error.
void reopen_closed_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd)
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      const int opened = ::open("/dev/null", O_RDWR);
      if (opened >= 0 && opened != fd) {
        ::dup2(opened, fd);
        ::close(opened);
      }
    }
}

// Whether a graphics processor can draw for this window: a render node the
// program may open and, on X11, a server that hands direct rendering out
// (DRI3). Virtual displays (Xvfb, most virtual machines, remote desktops)
// have neither: a software OpenGL driver would start there, with its
// threads and gigabytes of address space, for a 640 x 480 picture.
// `x11` is the window's X11 display, or nullptr on another window system.
bool hardware_rendering_available(Display* x11) {
  bool render_node = false;
  for (int minor = 128; minor < 136 && !render_node; ++minor) {
    const std::string node = "/dev/dri/renderD" + std::to_string(minor);
    const int fd = ::open(node.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
      render_node = true;
      ::close(fd);
    }
  }
  if (!render_node) return false;
  int opcode = 0, event = 0, error = 0;
  return x11 == nullptr || XQueryExtension(x11, "DRI3", &opcode, &event, &error);
}

// Whether an X11 window manager that frames windows (EWMH) runs.
bool x11_window_manager_running(Display* display) {
  if (display == nullptr) return false;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &left, &data) ==
                         Success &&
                     type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return found;
}

// The index of SDL's render driver `name`, or -1.
int render_driver(const char* name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

}  // namespace

platform::KeyTranslation translate_key_event(const SDL_KeyboardEvent& key) {
  const Uint16 mod = key.keysym.mod;
  platform::Modifiers modifiers;
  modifiers.shift = mod & KMOD_SHIFT;
  modifiers.ctrl = mod & KMOD_CTRL;
  modifiers.alt = mod & KMOD_LALT;
  modifiers.num_lock = mod & KMOD_NUM;
  const SDL_Keycode sym = key.keysym.sym;
  const char letter = sym >= 'a' && sym <= 'z' ? static_cast<char>(sym) : 0;
  return platform::translate_key(static_cast<std::uint16_t>(key.keysym.scancode),
                                 modifiers, letter);
}

bool is_full_screen_shortcut(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  return (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
         (key.keysym.mod & KMOD_ALT) && !(key.keysym.mod & (KMOD_CTRL | KMOD_SHIFT | KMOD_GUI));
}

bool take_key_event(const SDL_Event& event, platform::KeyQueue& queue, bool& typing) {
  if (event.type == SDL_KEYDOWN) {
    if (event.key.keysym.mod & KMOD_GUI) {  // the desktop's
      typing = false;
      return true;
    }
    const platform::KeyTranslation key = translate_key_event(event.key);
    typing = key.action == platform::KeyAction::type;
    queue.push(key);
    return true;
  }
  if (event.type == SDL_TEXTINPUT && typing) {
    for (std::string_view text = event.text.text; !text.empty();) {
      // Latin-1 characters; others have no code on this keyboard.
      const char32_t code = platform::next_code_point(text);
      if (code >= 1 && code <= 255) queue.push_character(static_cast<std::uint8_t>(code));
    }
  }
  return false;
}

bool SdlPlatform::open() {
  reopen_closed_standard_descriptors();
  // A write to a pipe whose reader has gone fails instead of killing us.
  std::signal(SIGPIPE, SIG_IGN);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The X library's handlers are process-wide and SDL keeps the ones it
  // finds: installed first, they are the ones SDL's own safety net calls
  // during the run and puts back when it shuts down.
  XSetIOErrorHandler(on_display_connection_lost);
  XSetErrorHandler(on_display_error);
  display_closing = false;
  const QuietLibraries quiet;
  failure_ = choose_video_driver();
  if (!failure_.empty()) return false;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    failure_ = no_display_reason();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || !std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) {
    failure_ = no_display_reason();
    SDL_Quit();
    return false;
  }

  // The largest whole multiple of 640 x 480 that fits the usable area.
  SDL_Rect usable{0, 0, platform::screen_width, platform::screen_height};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int scale = std::max(1, std::min(usable.w / platform::screen_width,
                                         usable.h / platform::screen_height));
  window_ = SDL_CreateWindow(scanning_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             platform::screen_width * scale, platform::screen_height * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    failure_ = "La fen\xc3\xaatre du programme ne peut pas s'ouvrir.";
    SDL_Quit();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, platform::screen_width, platform::screen_height);
  for (int i = 0; i < 16; ++i) {
    const platform::Rgb& c = platform::palette()[static_cast<std::size_t>(i)];
    argb_[i] = 0xFF000000u | std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue;
  }
  if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, icon_size, icon_size, 32,
                                                         SDL_PIXELFORMAT_ARGB8888)) {
    for (int y = 0; y < icon_size; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(icon->pixels) +
                                                   y * icon->pitch);
      for (int x = 0; x < icon_size; ++x) row[x] = argb_[icon_colours[y * icon_size + x] & 0x0F];
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }

  SDL_SysWMinfo system{};
  SDL_VERSION(&system.version);
  Display* x11 = nullptr;
  if (SDL_GetWindowWMInfo(window_, &system) && system.subsystem == SDL_SYSWM_X11) {
    x11 = system.info.x11.display;
    display_connection_ = ConnectionNumber(x11);
    // The window system's own events, to see the desktop take and give back
    // the keyboard (see handle).
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  }
  fit_window_to_screen(scale, x11);

  if (!create_renderer(x11)) {
    failure_ = "Le programme ne peut pas dessiner dans sa fen\xc3\xaatre.";
    close();
    return false;
  }

  struct sigaction action {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);

  input_redirected_ = standard_input_redirected();
  SDL_StartTextInput();
  screen_.clear(0);
  window_needs_showing_ = true;
  present();
  return true;
}

void SdlPlatform::fit_window_to_screen(int scale, Display* x11) {
  // The window manager's frame counts too. It is known once the manager has
  // framed the window, which it may do a little after the window appears;
  // only an X11 window manager tells it (Wayland compositors place windows
  // themselves), and with none running there is nothing to wait for.
  if (!x11_window_manager_running(x11)) return;
  SDL_Rect usable{0, 0, platform::screen_width, platform::screen_height};
  SDL_GetDisplayUsableBounds(0, &usable);
  int top = 0, left = 0, bottom = 0, right = 0;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  bool known = false;
  while (std::chrono::steady_clock::now() < give_up) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
        top + left + bottom + right > 0) {
      known = true;
      break;
    }
    SDL_Delay(10);
  }
  if (!known) return;
  const int room_w = usable.w - left - right, room_h = usable.h - top - bottom;
  int width = platform::screen_width * scale, height = platform::screen_height * scale;
  if (width > room_w || height > room_h) {
    // The whole multiple does not fit with the frame: the largest 4:3 size
    // that does, shown sharp all the same.
    const platform::PictureFit fit = platform::fit_picture(room_w, room_h);
    width = std::max(fit.width, int{platform::screen_width});
    height = std::max(fit.height, int{platform::screen_height});
    SDL_SetWindowSize(window_, width, height);
  }
  // Where the frame would leave the screen, the whole framed window is
  // centred in the usable area.
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  if (x - left < usable.x || y - top < usable.y || x + width + right > usable.x + usable.w ||
      y + height + bottom > usable.y + usable.h) {
    const int framed_w = width + left + right, framed_h = height + top + bottom;
    SDL_SetWindowPosition(window_, usable.x + std::max(0, (usable.w - framed_w) / 2) + left,
                          usable.y + std::max(0, (usable.h - framed_h) / 2) + top);
  }
}

bool SdlPlatform::create_renderer(Display* x11) {
  // The renderers to try, best first: with a graphics processor the
  // accelerated one, showing in step with the display's refresh where it
  // reports one; always, last, SDL's software renderer, which scales with
  // nearest and linear filtering as well and needs no driver.
  SDL_DisplayMode mode{};
  const int refresh = SDL_GetCurrentDisplayMode(0, &mode) == 0 ? mode.refresh_rate : 0;
  struct Choice {
    int driver;
    Uint32 flags;
    // The software renderer draws into the window's own surface, which SDL
    // would otherwise build on an OpenGL renderer (recreating the window);
    // only where the window system has no surface of its own (Wayland) is
    // that the way.
    bool surface_on_opengl;
  };
  Choice choices[5];
  int count = 0;
  if (hardware_rendering_available(x11)) {
    if (refresh > 0)
      choices[count++] = {-1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, false};
    choices[count++] = {-1, SDL_RENDERER_ACCELERATED, false};
  }
  const int software = render_driver("software");
  choices[count++] = {software, SDL_RENDERER_SOFTWARE, false};
  choices[count++] = {software, SDL_RENDERER_SOFTWARE, true};
  choices[count++] = {-1, 0, true};  // whatever SDL has
  for (int i = 0; i < count && texture_ == nullptr; ++i) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, choices[i].flags & SDL_RENDERER_PRESENTVSYNC ? "1" : "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, choices[i].surface_on_opengl ? "1" : "0");
    renderer_ = SDL_CreateRenderer(window_, choices[i].driver, choices[i].flags);
    if (renderer_ == nullptr) continue;
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 platform::screen_width, platform::screen_height);
    if (texture_ == nullptr || !SDL_RenderTargetSupported(renderer_)) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = nullptr;
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      continue;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_RendererInfo info{};
    const bool vsync = SDL_GetRendererInfo(renderer_, &info) == 0 &&
                       (info.flags & SDL_RENDERER_PRESENTVSYNC);
    // Without vsync the display takes a frame at any time.
    pacer_.set_refresh_rate(vsync ? refresh : 0);
  }
  return texture_ != nullptr;
}

std::string SdlPlatform::renderer_name() const {
  SDL_RendererInfo info{};
  if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
  return info.name;
}

void SdlPlatform::close() {
  // Each handle is let go before it is destroyed, so that a close reached
  // again from within SDL's shutdown (an exit there) finds nothing to free.
  SDL_Texture* const enlarged = std::exchange(enlarged_, nullptr);
  SDL_Texture* const texture = std::exchange(texture_, nullptr);
  SDL_Renderer* const renderer = std::exchange(renderer_, nullptr);
  SDL_Window* const window = std::exchange(window_, nullptr);
  enlarged_scale_ = 0;
  display_connection_ = -1;
  display_closing = window != nullptr;
  if (enlarged) SDL_DestroyTexture(enlarged);
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) {
    SDL_DestroyWindow(window);
    SDL_Quit();
  }
}

void SdlPlatform::end(int status) {
  close();
  std::exit(status);
}

void SdlPlatform::check_signals() {
  if (pending_signal != 0) end(128 + pending_signal);
  // A display server that has gone away leaves its connection at its end;
  // the window system library would not notice while nothing is drawn.
  if (display_connection_ >= 0) {
    char byte = 0;
    if (::recv(display_connection_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0) display_lost();
  }
}

void SdlPlatform::display_lost() {
  report_display_fault("La connexion au serveur d'affichage est perdue.",
                       __builtin_return_address(0));
}

void SdlPlatform::present_if_needed() {
  if (screen_.changed() || window_needs_showing_) present();
}

void SdlPlatform::present() {
  window_needs_showing_ = false;
  screen_.take_changed();
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    const auto& source = screen_.pixels();
    for (int y = 0; y < platform::screen_height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(pixels) + y * pitch);
      const std::uint8_t* from = &source[static_cast<std::size_t>(y * platform::screen_width)];
      for (int x = 0; x < platform::screen_width; ++x) row[x] = argb_[from[x]];
    }
    SDL_UnlockTexture(texture_);
  }
  // Output pixels, so high-DPI displays stay sharp.
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const platform::PictureFit fit = platform::fit_picture(width, height);
  const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Texture* shown = texture_;
  if (fit.linear) {
    // Enlarged by a whole number with nearest pixels, then once, linearly,
    // to the area.
    if (enlarged_scale_ != fit.whole_scale) {
      if (enlarged_) SDL_DestroyTexture(enlarged_);
      enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    platform::screen_width * fit.whole_scale,
                                    platform::screen_height * fit.whole_scale);
      enlarged_scale_ = enlarged_ ? fit.whole_scale : 0;
      if (enlarged_) SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    }
    if (enlarged_ && SDL_SetRenderTarget(renderer_, enlarged_) == 0) {
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      shown = enlarged_;
    }
  }
  SDL_RenderCopy(renderer_, shown, nullptr, &target);
  SDL_RenderPresent(renderer_);
  pacer_.shown(std::chrono::steady_clock::now());
  pump();
}

void SdlPlatform::pump() {
  last_pump_ = std::chrono::steady_clock::now();
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  check_signals();
}

void SdlPlatform::toggle_full_screen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  window_needs_showing_ = true;
}

bool SdlPlatform::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      end(0);
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          end(0);
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          final_wait_.cancel_tap();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          window_needs_showing_ = true;
          break;
        default:
          break;
      }
      return false;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      window_needs_showing_ = true;
      enlarged_scale_ = -1;  // its contents are gone: made anew
      return false;
    case SDL_KEYDOWN:
      if (is_full_screen_shortcut(event.key)) {
        final_wait_.cancel_tap();
        if (!event.key.repeat) toggle_full_screen();
        return false;
      }
      take_key_event(event, keys_, typing_);
      return waiting_ &&
             final_wait_.press(static_cast<std::uint16_t>(event.key.keysym.scancode),
                               event.key.repeat != 0, event.key.keysym.mod & KMOD_GUI);
    case SDL_KEYUP:
      return waiting_ &&
             final_wait_.release(static_cast<std::uint16_t>(event.key.keysym.scancode));
    case SDL_TEXTINPUT:
      take_key_event(event, keys_, typing_);
      return false;
    case SDL_SYSWMEVENT: {
      // A window manager's shortcut (Alt+Tab) grabs the keyboard: the focus
      // moves for the grab and the key states are sent anew after it, and
      // SDL turns the keys let go meanwhile into releases. A modifier held
      // across that is no tap.
      const SDL_SysWMmsg* message = event.syswm.msg;
      if (message != nullptr && message->subsystem == SDL_SYSWM_X11) {
        const int type = message->msg.x11.event.type;
        if (type == FocusIn || type == FocusOut || type == KeymapNotify) final_wait_.cancel_tap();
      }
      return false;
    }
    default:
      return false;
  }
}

void SdlPlatform::wait_until(platform::FramePacer::TimePoint due) {
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= due || keys_.has_reported()) return;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<long long>(left, wait_slice_ms))))
      handle(event);
    check_signals();
  }
}

platform::KeyText SdlPlatform::poll_key() {
  const auto now = std::chrono::steady_clock::now();
  if (screen_.take_changed()) {
    // A new step: shown at its time, and with it whatever the steps before
    // it drew that the display has not yet shown.
    wait_until(pacer_.step_due(now));
    frame_pending_ = true;
  }
  if ((frame_pending_ || window_needs_showing_) &&
      pacer_.display_ready(std::chrono::steady_clock::now())) {
    frame_pending_ = false;
    present();
  } else if (now - last_pump_ >= pump_interval) {
    pump();
  }
  if (input_redirected_) return read_input_byte();
  return keys_.poll();
}

platform::KeyText SdlPlatform::read_input_byte() {
  // Waits as long as the input takes, keeping the window alive meanwhile.
  for (;;) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&input, 1, wait_slice_ms);
    if (ready > 0) {
      unsigned char byte = 0;
      const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
      if (got == 1) return platform::KeyText::character(byte);
      if (got == 0 || errno != EINTR) end(0);  // the end of the input ends the run
    }
    pump();
    present_if_needed();
  }
}

void SdlPlatform::wait_for_key() {
  // The closing message, shown at once.
  frame_pending_ = false;
  present();
  SDL_SetWindowTitle(window_, waiting_title);
  pump();  // presses already waiting happened before the wait
  waiting_ = true;
  final_wait_ = platform::FinalWait{};
  for (;;) {
    present_if_needed();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, wait_slice_ms) && handle(event)) return;
    check_signals();
  }
}

void SdlPlatform::show_report(const std::string& text, bool prompt) {
  if (!is_open()) return;
  screen_.write_text(text);
  present();
  if (!prompt) return;
  screen_.write_text("\r\n");
  screen_.write_text(platform::return_prompt);
  present();
  SDL_Delay(500);
  pump();
  keys_.clear();  // typed ahead: discarded
  wait_for_key();
  screen_.write_text("\r\n");
  present();
}

}  // namespace sdl_platform
