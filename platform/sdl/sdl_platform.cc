#include "platform/sdl/sdl_platform.h"

#include "platform/code_location.h"
#include "platform/common/fatal_report.h"
#include "platform/common/utf8.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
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

namespace sdl_platform {

namespace {

constexpr char window_title[] = "Diffraction par une ouverture circulaire";

// How often a poll with nothing to show looks at the window's events. Keys
// wait in the window system's queue meanwhile, in order; this only bounds how
// late a poll sees them, far below what a person can notice, and keeps an idle
// poll to a read of the clock.
constexpr auto pump_interval = std::chrono::milliseconds(1);

// Without a display refresh to wait for, a changed picture is shown at most
// this often during the scan, so that showing it never slows the scan down.
constexpr auto frame_interval = std::chrono::milliseconds(16);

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

// The graphics screen is gone: error 5, as when there is none at the start.
// Nothing of the window can be closed any more, so the process leaves at once.
[[noreturn]] void report_lost_display(const void* site) {
  const std::string report = platform::fatal_report_line(platform::call_forbidden, platform::code_location(site));
  std::fputs("diffraction: la connexion au serveur d'affichage est perdue", stderr);
  std::fputs(report.c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(platform::call_forbidden);
}

// Called by the X library when the server connection breaks.
extern "C" int on_display_connection_lost(Display*) {
  report_lost_display(__builtin_return_address(0));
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

bool take_key_event(const SDL_Event& event, platform::KeyQueue& queue, bool& typing) {
  if (event.type == SDL_KEYDOWN) {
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
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    failure_ = SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || !std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) {
    failure_ = std::string("no display to show the window (video driver ") +
               (driver ? driver : "none") + ")";
    SDL_Quit();
    return false;
  }

  // The largest whole multiple of 640 x 480 that fits the usable area.
  SDL_Rect usable{0, 0, platform::screen_width, platform::screen_height};
  SDL_GetDisplayUsableBounds(0, &usable);
  int scale = std::max(1, std::min(usable.w / platform::screen_width,
                                   usable.h / platform::screen_height));
  window_ = SDL_CreateWindow(window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             platform::screen_width * scale, platform::screen_height * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    failure_ = SDL_GetError();
    SDL_Quit();
    return false;
  }
  // The title bar and borders count too.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
    const int opened_at = scale;
    while (scale > 1 && (platform::screen_height * scale + top + bottom > usable.h ||
                         platform::screen_width * scale + left + right > usable.w))
      --scale;
    if (scale != opened_at) {
      SDL_SetWindowSize(window_, platform::screen_width * scale, platform::screen_height * scale);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }

  // Showing waits for the display's refresh when the display has one to
  // report; a virtual display (Xvfb) reports none, and the drivers' imitation
  // of a refresh there would only slow the scan.
  SDL_DisplayMode mode{};
  const bool refresh_known = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0;
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, refresh_known ? "1" : "0");
  if (refresh_known) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  paced_by_display_ = renderer_ != nullptr;
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ != nullptr)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 platform::screen_width, platform::screen_height);
  if (texture_ == nullptr) {
    failure_ = SDL_GetError();
    close();
    return false;
  }
  for (int i = 0; i < 16; ++i) {
    const platform::Rgb& c = platform::palette()[static_cast<std::size_t>(i)];
    argb_[i] = 0xFF000000u | std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue;
  }

  struct sigaction action {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);

  SDL_SysWMinfo system{};
  SDL_VERSION(&system.version);
  if (SDL_GetWindowWMInfo(window_, &system) && system.subsystem == SDL_SYSWM_X11) {
    display_connection_ = ConnectionNumber(system.info.x11.display);
    XSetIOErrorHandler(on_display_connection_lost);
  }

  input_redirected_ = standard_input_redirected();
  SDL_StartTextInput();
  screen_.clear(0);
  window_needs_showing_ = true;
  present();
  return true;
}

void SdlPlatform::close() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  if (window_) SDL_Quit();
  window_ = nullptr;
  display_connection_ = -1;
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

void SdlPlatform::display_lost() { report_lost_display(__builtin_return_address(0)); }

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
  // Whole multiples of the picture where they fit; below 640 x 480, the
  // largest 4:3 area. Output pixels, so high-DPI displays stay sharp.
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  SDL_Rect target{};
  const int scale = std::min(width / platform::screen_width, height / platform::screen_height);
  if (scale >= 1) {
    target.w = platform::screen_width * scale;
    target.h = platform::screen_height * scale;
  } else if (width * 3 <= height * 4) {
    target.w = width;
    target.h = width * 3 / 4;
  } else {
    target.h = height;
    target.w = height * 4 / 3;
  }
  target.x = (width - target.w) / 2;
  target.y = (height - target.h) / 2;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
  last_present_ = std::chrono::steady_clock::now();
  pump();
}

void SdlPlatform::pump() {
  last_pump_ = std::chrono::steady_clock::now();
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  check_signals();
}

bool SdlPlatform::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      end(0);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) end(0);
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SHOWN ||
          event.window.event == SDL_WINDOWEVENT_RESTORED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        window_needs_showing_ = true;
      return false;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      window_needs_showing_ = true;
      return false;
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
      return take_key_event(event, keys_, typing_);
    default:
      return false;
  }
}

platform::KeyText SdlPlatform::poll_key() {
  if (input_redirected_) {
    present_if_needed();
    return read_input_byte();
  }
  // With the display's refresh, showing waits for it: one frame per change.
  const auto now = std::chrono::steady_clock::now();
  if ((screen_.changed() || window_needs_showing_) &&
      (paced_by_display_ || now - last_present_ >= frame_interval)) {
    present();
  } else if (now - last_pump_ >= pump_interval) {
    pump();
  }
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
  present_if_needed();
  pump();  // presses already waiting happened before the wait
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
