// The text of a fatal-error report, the same on every platform.
#ifndef DIFFRACTION_PLATFORM_COMMON_FATAL_REPORT_H
#define DIFFRACTION_PLATFORM_COMMON_FATAL_REPORT_H

#include <cstdint>
#include <string>

#include "platform/fatal_error.h"

namespace platform {

// The message of error `error_number`, or the one for a number that has none
// (Words::FatalReport).
const char* fatal_error_message(int error_number);

// CR LF, the report's line (Words::FatalReport::line: the message, the
// module-name field "VARDELO " and the location), CR LF. The location is two
// groups of four upper-case hexadecimal digits. UTF-8.
std::string fatal_report_line(int error_number, std::uint32_t location);

// Between the prompt shown after the report (Words::FatalReport) and the key
// it awaits: keys typed ahead (the user was typing when the error came) have
// this long to arrive, and are discarded.
inline constexpr int prompt_pause_ms = 500;

}  // namespace platform

#endif
