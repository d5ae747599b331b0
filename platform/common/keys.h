// From a physical key and the modifiers held to what the program's keyboard
// poll reports: the codes of a PC keyboard.
//
// Keys are named by their USB HID usage, the numbering that SDL's scancodes
// and the browsers' key codes both follow, so one table serves every
// platform. A key that types a character (a letter, a digit, punctuation,
// the space) takes its character from the platform's text input, which
// follows the keyboard layout; this table says which keys those are.
#ifndef DIFFRACTION_PLATFORM_COMMON_KEYS_H
#define DIFFRACTION_PLATFORM_COMMON_KEYS_H

#include <cstdint>

#include "platform/key_text.h"

namespace platform {

// USB HID keyboard usages (page 7) of the keys the table knows.
namespace hid {
inline constexpr std::uint16_t a = 4, z = 29;  // A to Z in alphabetical order
inline constexpr std::uint16_t digit_1 = 30, digit_2 = 31, digit_6 = 35, digit_0 = 39;
inline constexpr std::uint16_t enter = 40, escape = 41, backspace = 42, tab = 43, space = 44,
                               minus = 45, equals = 46, left_bracket = 47, right_bracket = 48,
                               backslash = 49, non_us_hash = 50, semicolon = 51, apostrophe = 52,
                               grave = 53, comma = 54, period = 55, slash = 56, caps_lock = 57;
inline constexpr std::uint16_t f1 = 58, f10 = 67, f11 = 68, f12 = 69;
inline constexpr std::uint16_t print_screen = 70, scroll_lock = 71, pause = 72, insert = 73,
                               home = 74, page_up = 75, delete_key = 76, end = 77, page_down = 78,
                               right = 79, left = 80, down = 81, up = 82, num_lock = 83;
inline constexpr std::uint16_t keypad_divide = 84, keypad_multiply = 85, keypad_minus = 86,
                               keypad_plus = 87, keypad_enter = 88, keypad_1 = 89, keypad_5 = 93,
                               keypad_9 = 97, keypad_0 = 98, keypad_period = 99;
inline constexpr std::uint16_t non_us_backslash = 100;
inline constexpr std::uint16_t left_ctrl = 224, left_shift = 225, left_alt = 226, left_gui = 227,
                               right_ctrl = 228, right_shift = 229, right_alt = 230,
                               right_gui = 231;
inline constexpr std::uint16_t mode_switch = 257;  // SDL's AltGr on some layouts
}  // namespace hid

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  // The left Alt. The right one is AltGr on most layouts and types
  // characters, so it counts as no modifier.
  bool alt = false;
  bool num_lock = false;
};

enum class KeyAction {
  report,      // queue `text`
  type,        // queue the character(s) the platform's text input produces
  discard,     // queued, then dropped by the poll that finds it
  ctrl_break,  // queued; the poll drops it and goes on to the next key
  modifier,    // a modifier or lock key alone: never queued
};

struct KeyTranslation {
  KeyAction action = KeyAction::discard;
  KeyText text;  // for report

  friend constexpr bool operator==(const KeyTranslation&, const KeyTranslation&) = default;
};

// The key `usage` pressed with `modifiers`. `layout_letter` is the letter
// (a to z) the layout puts on that key, or 0 when it has none; it decides the
// code of Ctrl with a letter (Ctrl+A is 1 on every layout).
KeyTranslation translate_key(std::uint16_t usage, Modifiers modifiers, char layout_letter);

}  // namespace platform

#endif
