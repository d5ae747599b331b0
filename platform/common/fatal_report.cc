#include "platform/common/fatal_report.h"

#include <cstdio>

#include "platform/words.h"

namespace platform {

const char* fatal_error_message(int error_number) {
  switch (error_number) {
    case call_forbidden: return words.fatal.call_forbidden;
    case overflow: return words.fatal.overflow;
    case division_by_zero: return words.fatal.division_by_zero;
    default: return words.fatal.unprintable;
  }
}

std::string fatal_report_line(int error_number, std::uint32_t location) {
  char address[10];
  std::snprintf(address, sizeof address, "%04X:%04X", static_cast<unsigned>(location >> 16),
                static_cast<unsigned>(location & 0xFFFFu));
  // The module-name field: 8 characters, the name and one blank.
  constexpr char module_name[] = "VARDELO ";
  return "\r\n" + fill(words.fatal.line, fatal_error_message(error_number), module_name, address) +
         "\r\n";
}

}  // namespace platform
