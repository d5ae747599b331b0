// A number as the program's sentences write it: a fixed count of decimals,
// and the language's decimal separator (platform/words.h). No locale is
// read: the same bytes on every machine.
#ifndef DIFFRACTION_DISPLAY_DECIMAL_TEXT_H
#define DIFFRACTION_DISPLAY_DECIMAL_TEXT_H

#include <cstdio>
#include <string>

#include "platform/words.h"

namespace display {

inline std::string decimal_text(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  if (const std::size_t point = out.find('.'); point != std::string::npos)
    out.replace(point, 1, platform::words.decimal_separator);
  return out;
}

}  // namespace display

#endif
