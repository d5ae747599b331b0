// The desktop platform: the 640 x 480 screen in a window and the keyboard,
// through SDL2. Linux desktops (X11, Wayland) and the Linux console (KMS).
//
// The screen is kept as colour numbers and shown, scaled by whole numbers
// where it fits and otherwise to the largest 4:3 area on black borders,
// whenever a keyboard poll or the final wait finds it changed since it was
// last shown, and again when the window is exposed or resized. Showing waits
// for the display's refresh where the display has one, so that the scan
// grows frame by frame while the user watches; where it has none (a virtual
// display), polls show the picture at most every 16 ms and nothing delays
// the scan.
//
// Not supported: a display that can only show offscreen or dummy drivers
// (there is nothing to watch, so opening fails), several windows.
#ifndef DIFFRACTION_PLATFORM_SDL_SDL_PLATFORM_H
#define DIFFRACTION_PLATFORM_SDL_SDL_PLATFORM_H

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/common/framebuffer.h"
#include "platform/common/key_queue.h"
#include "platform/key_text.h"
#include "platform/common/keys.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;
struct SDL_KeyboardEvent;

namespace sdl_platform {

// The PC code of an SDL key event: the platform-independent table applied to
// the event's scancode and modifiers. Pure: depends on nothing but the event.
platform::KeyTranslation translate_key_event(const SDL_KeyboardEvent& key);

// What a keyboard event does to the keyboard queue. A key press is translated
// and queued; a key that types leaves its character(s) to the text input
// event that follows it, which is queued only after such a press (Alt with a
// letter is reported by its scan code, and the letter the window system adds
// is dropped). `typing` carries that state from one event to the next.
// Returns true for a key press, a repeat included. Pure: depends on nothing
// but its arguments.
bool take_key_event(const SDL_Event& event, platform::KeyQueue& queue, bool& typing);

class SdlPlatform {
 public:
  SdlPlatform() = default;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;
  ~SdlPlatform() { close(); }

  // Opens the window, cleared. False, with the reason in failure(), when no
  // display can show it.
  bool open();
  // Closes the window and returns the display as it was.
  void close();
  bool is_open() const { return window_ != nullptr; }
  const std::string& failure() const { return failure_; }

  platform::Framebuffer& screen() { return screen_; }

  platform::KeyText poll_key();
  void wait_for_key();
  // Shows the fatal-error report `text` (CR LF laid out) in the window when it
  // is open; with `prompt`, then asks for a key as the report does at a
  // terminal.
  void show_report(const std::string& text, bool prompt);

  // Ends the process: window closed, exit status `status`. Also what closing
  // the window (0) or a termination signal (128 + its number) does.
  [[noreturn]] void end(int status);

 private:
  void present_if_needed();
  void present();
  // Handles every waiting event.
  void pump();
  // Handles one event; true for a key press (a repeat included).
  bool handle(const SDL_Event& event);
  // Ends the process on a termination signal or a lost display.
  void check_signals();
  [[noreturn]] void display_lost();
  platform::KeyText read_input_byte();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::string failure_;
  platform::Framebuffer screen_;
  bool window_needs_showing_ = true;
  std::uint32_t argb_[16] = {};

  platform::KeyQueue keys_;
  // Whether the last key press types a character: its text input follows.
  bool typing_ = false;
  bool input_redirected_ = false;
  std::chrono::steady_clock::time_point last_pump_{};
  std::chrono::steady_clock::time_point last_present_{};
  // Whether showing the picture waits for the display's refresh.
  bool paced_by_display_ = false;
  // The X11 connection's socket, watched for the server going away; -1 when
  // there is none to watch.
  int display_connection_ = -1;
};

}  // namespace sdl_platform

#endif
