// Which key events end the final wait, on every platform that receives key
// presses and releases.
//
// A key pressed down ends the wait, a lock key alone included. A modifier
// alone (Shift, Ctrl, Alt, AltGr) ends it only as a tap: pressed and released
// with no other key's press or release between, while the window kept the
// focus, so that Alt+Tab or a keyboard grab by the desktop does not end it. The Super (logo) keys
// and whatever is pressed with them belong to the desktop: never. The
// automatic repeat of a key held down is not a new press, so a key held from
// the scan across the message does not end the wait. Shortcuts the platform
// keeps for itself (Alt+Enter for full screen) never reach this.
#ifndef DIFFRACTION_PLATFORM_COMMON_FINAL_WAIT_H
#define DIFFRACTION_PLATFORM_COMMON_FINAL_WAIT_H

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/common/keys.h"

namespace platform {

enum class KeyRole {
  key,       // ends the wait when pressed
  modifier,  // Shift, Ctrl, Alt, AltGr: ends it as a tap
  desktop,   // the Super keys: never
};

constexpr KeyRole key_role(std::uint16_t usage) {
  switch (usage) {
    case hid::left_shift:
    case hid::right_shift:
    case hid::left_ctrl:
    case hid::right_ctrl:
    case hid::left_alt:
    case hid::right_alt:
    case hid::mode_switch: return KeyRole::modifier;
    case hid::left_gui:
    case hid::right_gui: return KeyRole::desktop;
    default: return KeyRole::key;
  }
}

class FinalWait {
 public:
  // A key went down; `repeat` for the keyboard's automatic repeat, `with_super`
  // when a Super key is held. True when this press ends the wait.
  bool press(std::uint16_t usage, bool repeat, bool with_super) {
    if (repeat) return false;
    const KeyRole role = key_role(usage);
    if (role == KeyRole::desktop || with_super) {
      tap_ = 0;
      return false;
    }
    if (role == KeyRole::modifier) {
      tap_ = usage;
      return false;
    }
    tap_ = 0;
    return true;
  }
  // A key went up. True when it ends a tap of a modifier alone. The release
  // of another key is one between: its press came before the modifier's,
  // or was lost (the window system drops presses while the window is
  // unmapped or the focus moves, Alt+Enter's Enter among them).
  bool release(std::uint16_t usage) {
    const bool tapped = tap_ != 0 && usage == tap_;
    tap_ = 0;
    return tapped;
  }
  // The window lost the focus (the desktop took the keyboard), or the
  // platform took a key for itself: a modifier held now is not a tap.
  void cancel_tap() { tap_ = 0; }

 private:
  std::uint16_t tap_ = 0;  // the modifier pressed alone and still down, or 0
};

// Taps on a touch screen (or clicks) where there is no key: one during the
// scan stops it, one in the final wait ends it. A tap that comes less than
// `reflex` after the one that stopped the scan is the same gesture (a double
// tap, a double click, a finger that bounced) made before the message could
// be read: it does not end the run. Half a second is the longest double click
// the usual systems take by default (500 ms on Windows, 300 ms for a double
// tap on Android), and longer than a reflex to the message (about 250 ms to
// see a change, before reading it).
class TapReflex {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration reflex = std::chrono::milliseconds(500);

  // A tap at `now` during the scan.
  void scanning(Clock::time_point now) { last_ = now; }
  // A tap at `now` in the final wait: true when it ends the wait.
  [[nodiscard]] bool ends_wait(Clock::time_point now) const {
    return !last_ || now - *last_ >= reflex;
  }

 private:
  std::optional<Clock::time_point> last_;  // the scan's last tap
};

}  // namespace platform

#endif
