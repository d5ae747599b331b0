#include "platform/common/utf8.h"

#include <cstddef>

namespace platform {

char32_t next_code_point(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || static_cast<std::size_t>(length) > text.size()) length = 0;
  char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F
                                     : length == 3 ? lead & 0x0F : lead & 0x07;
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

}  // namespace platform
