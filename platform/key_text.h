// The text of one key as a keyboard poll reports it: no byte (no key), one
// byte (a character code 1 to 255), or two bytes (0 and the PC scan code of an
// extended key).
#ifndef DIFFRACTION_PLATFORM_KEY_TEXT_H
#define DIFFRACTION_PLATFORM_KEY_TEXT_H

#include <array>
#include <cstdint>

namespace platform {

struct KeyText {
  std::array<std::uint8_t, 2> bytes{};
  std::uint8_t length = 0;

  static constexpr KeyText character(std::uint8_t code) { return KeyText{{code, 0}, 1}; }
  static constexpr KeyText extended(std::uint8_t scan_code) { return KeyText{{0, scan_code}, 2}; }

  constexpr bool empty() const { return length == 0; }
  friend constexpr bool operator==(const KeyText& a, const KeyText& b) {
    return a.length == b.length && (a.length < 1 || a.bytes[0] == b.bytes[0]) &&
           (a.length < 2 || a.bytes[1] == b.bytes[1]);
  }
};

inline constexpr std::uint8_t escape_code = 27;

}  // namespace platform

#endif
