#include "platform/common/keys.h"

#include <array>

namespace platform {

namespace {

constexpr KeyTranslation report_character(std::uint8_t code) {
  return {KeyAction::report, KeyText::character(code)};
}
constexpr KeyTranslation report_extended(std::uint8_t scan_code) {
  return {KeyAction::report, KeyText::extended(scan_code)};
}
constexpr KeyTranslation just(KeyAction action) { return {action, {}}; }

// PC scan codes of the letter keys, by position: the key that types a on a US
// keyboard is 1Eh. Alt with a letter reports its key's scan code.
constexpr std::array<std::uint8_t, 26> letter_scan_codes = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Grey cursor and editing keys, and the keypad's with Num Lock off: the plain
// scan code and the one with Ctrl (0: Ctrl with that key is not reported).
struct Navigation {
  std::uint8_t plain, with_ctrl;
};
constexpr Navigation home{0x47, 0x77}, up{0x48, 0}, page_up{0x49, 0x84}, left{0x4B, 0x73},
    right{0x4D, 0x74}, end{0x4F, 0x75}, down{0x50, 0}, page_down{0x51, 0x76}, insert{0x52, 0},
    delete_key{0x53, 0};

KeyTranslation navigation(Navigation key, Modifiers m) {
  if (m.alt) return just(KeyAction::discard);
  if (m.ctrl) return key.with_ctrl ? report_extended(key.with_ctrl) : just(KeyAction::discard);
  return report_extended(key.plain);
}

// F1 to F12, numbered from 0.
KeyTranslation function_key(int number, Modifiers m) {
  if (number < 10) {
    const int base = m.alt ? 0x68 : m.ctrl ? 0x5E : m.shift ? 0x54 : 0x3B;
    return report_extended(static_cast<std::uint8_t>(base + number));
  }
  const int base = m.alt ? 0x8B : m.ctrl ? 0x89 : m.shift ? 0x87 : 0x85;
  return report_extended(static_cast<std::uint8_t>(base + number - 10));
}

// The digit row, 1 to 9 then 0, with minus and equals after them: Alt
// reports 78h to 83h in that order.
KeyTranslation digit_row(int position, std::uint16_t usage, Modifiers m) {
  if (m.alt) return report_extended(static_cast<std::uint8_t>(0x78 + position));
  if (m.ctrl) {
    if (usage == hid::digit_2) return report_extended(0x03);  // NUL
    if (usage == hid::digit_6) return report_character(30);   // RS
    if (usage == hid::minus) return report_character(31);     // US
    return just(KeyAction::discard);
  }
  return just(KeyAction::type);
}

}  // namespace

KeyTranslation translate_key(std::uint16_t usage, Modifiers m, char layout_letter) {
  if (usage >= hid::a && usage <= hid::z) {
    const int position = usage - hid::a;
    if (m.alt) return report_extended(letter_scan_codes[static_cast<std::size_t>(position)]);
    if (m.ctrl) {
      const int letter =
          layout_letter >= 'a' && layout_letter <= 'z' ? layout_letter - 'a' : position;
      return report_character(static_cast<std::uint8_t>(letter + 1));
    }
    return just(KeyAction::type);
  }
  if (usage >= hid::digit_1 && usage <= hid::digit_0)
    return digit_row(usage - hid::digit_1, usage, m);
  if (usage >= hid::f1 && usage <= hid::f10) return function_key(usage - hid::f1, m);
  if (usage >= hid::keypad_1 && usage <= hid::keypad_period) {
    if (m.alt) return just(KeyAction::discard);
    // Shift inverts Num Lock on the keypad.
    if (m.num_lock != m.shift) return m.ctrl ? just(KeyAction::discard) : just(KeyAction::type);
    constexpr Navigation keypad[] = {end,  down, page_down, left,   {},        right,
                                     home, up,   page_up,   insert, delete_key};
    const Navigation key = keypad[usage - hid::keypad_1];
    if (usage == hid::keypad_5) return just(KeyAction::discard);
    return navigation(key, m);
  }

  switch (usage) {
    case hid::f11: return function_key(10, m);
    case hid::f12: return function_key(11, m);
    case hid::minus: return digit_row(10, usage, m);
    case hid::equals: return digit_row(11, usage, m);

    case hid::enter:
    case hid::keypad_enter:
      if (m.alt) return just(KeyAction::discard);
      return report_character(m.ctrl ? 10 : 13);
    case hid::escape: return m.alt ? just(KeyAction::discard) : report_character(27);
    case hid::backspace:
      if (m.alt) return just(KeyAction::discard);
      return report_character(m.ctrl ? 127 : 8);
    case hid::tab:
      if (m.alt || m.ctrl) return just(KeyAction::discard);
      return m.shift ? report_extended(0x0F) : report_character(9);
    case hid::space: return report_character(' ');

    // Ctrl with a bracket or the backslash types the control code of the
    // ASCII character it stands for; Ctrl+[ is ESC, as on every PC.
    case hid::left_bracket:
    case hid::right_bracket:
    case hid::backslash:
      if (m.alt) return just(KeyAction::discard);
      if (m.ctrl)
        return report_character(usage == hid::left_bracket ? 27
                                : usage == hid::backslash  ? 28
                                                           : 29);
      return just(KeyAction::type);
    case hid::non_us_hash:
    case hid::semicolon:
    case hid::apostrophe:
    case hid::grave:
    case hid::comma:
    case hid::period:
    case hid::slash:
    case hid::non_us_backslash:
    case hid::keypad_divide:
    case hid::keypad_multiply:
    case hid::keypad_minus:
    case hid::keypad_plus:
      return m.alt || m.ctrl ? just(KeyAction::discard) : just(KeyAction::type);

    case hid::home: return navigation(home, m);
    case hid::up: return navigation(up, m);
    case hid::page_up: return navigation(page_up, m);
    case hid::left: return navigation(left, m);
    case hid::right: return navigation(right, m);
    case hid::end: return navigation(end, m);
    case hid::down: return navigation(down, m);
    case hid::page_down: return navigation(page_down, m);
    case hid::insert: return navigation(insert, m);
    case hid::delete_key: return navigation(delete_key, m);

    case hid::print_screen:
      return m.ctrl && !m.alt ? report_extended(0x72) : just(KeyAction::discard);
    // Ctrl+Pause and Ctrl+Scroll Lock are Ctrl+Break.
    case hid::pause: return m.ctrl ? just(KeyAction::ctrl_break) : just(KeyAction::discard);
    case hid::scroll_lock: return m.ctrl ? just(KeyAction::ctrl_break) : just(KeyAction::modifier);

    case hid::caps_lock:
    case hid::num_lock:
    case hid::left_ctrl:
    case hid::left_shift:
    case hid::left_alt:
    case hid::left_gui:
    case hid::right_ctrl:
    case hid::right_shift:
    case hid::right_alt:
    case hid::right_gui:
    case hid::mode_switch: return just(KeyAction::modifier);

    default: return just(KeyAction::discard);
  }
}

}  // namespace platform
