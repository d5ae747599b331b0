#include "platform/common/utf8.h"

#include <cstddef>

#include "platform/words.h"

namespace platform {

char32_t next_code_point(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  int length = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
  if (length == 0 || static_cast<std::size_t>(length) > text.size()) length = 0;
  char32_t code = length == 1   ? lead
                  : length == 2 ? lead & 0x1F
                  : length == 3 ? lead & 0x0F
                                : lead & 0x07;
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) {
      length = 0;
      break;
    }
    code = (code << 6) | (next & 0x3F);
  }
  if (length == 0) {
    text.remove_prefix(1);
    return lead;
  }
  text.remove_prefix(static_cast<std::size_t>(length));
  return code;
}

namespace {

// The length of the well-formed UTF-8 sequence at the front of `text`, and
// its code point; 0 when it is not one (a stray or missing continuation
// byte, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t valid_sequence(std::string_view text, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string quoted_for_terminal(std::string_view text, std::size_t most) {
  std::string out;
  std::size_t shown = 0;
  auto escape = [&out](unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    out += "\\x";
    out += digits[(value >> 4) & 0x0F];
    out += digits[value & 0x0F];
  };
  for (std::size_t i = 0; i < text.size(); ++shown) {
    if (shown == most) {
      out += "…";
      break;
    }
    const auto byte = static_cast<unsigned char>(text[i]);
    char32_t code = 0;
    std::size_t length = 0;
    if (byte == '\\') {
      out += "\\\\";
      ++i;
    } else if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F)
        escape(byte);
      else
        out += static_cast<char>(byte);
      ++i;
    } else if ((length = valid_sequence(text.substr(i), code)) != 0 &&
               !(code >= 0x80 && code <= 0x9F)) {  // C1 controls act on terminals too
      out.append(text.substr(i, length));
      i += length;
    } else {
      escape(byte);
      ++i;
    }
  }
  return out;
}

std::string in_quotes(std::string_view text, std::size_t most) {
  return fill(words.quotation, quoted_for_terminal(text, most));
}

}  // namespace platform
