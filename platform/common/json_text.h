// A text as a JSON string, for what the programs hand to scripts (the web
// page's bridges, the tests' programs): UTF-8 as it is, quotes, backslashes
// and control characters escaped.
#ifndef DIFFRACTION_PLATFORM_COMMON_JSON_TEXT_H
#define DIFFRACTION_PLATFORM_COMMON_JSON_TEXT_H

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

inline std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  return out + '"';
}

}  // namespace platform

#endif
