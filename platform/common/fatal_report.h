// The text of a fatal-error report, the same on every platform.
#ifndef DIFFRACTION_PLATFORM_COMMON_FATAL_REPORT_H
#define DIFFRACTION_PLATFORM_COMMON_FATAL_REPORT_H

#include <cstdint>
#include <string>

#include "platform/fatal_error.h"

namespace platform {

// The message of error `error_number`, or "Erreur non imprimable" for a number
// that has none.
const char* fatal_error_message(int error_number);

// CR LF, the message, " dans module VARDELO  à l'adresse XXXX:XXXX", CR LF:
// the module-name field is 8 characters (the name and one blank) and the
// location two groups of four upper-case hexadecimal digits. UTF-8.
std::string fatal_report_line(int error_number, std::uint32_t location);

// Shown after the report when the user is at a terminal, before a key is
// awaited.
inline constexpr char return_prompt[] =
    "Appuyez sur une touche pour retourner au système";
// Between the prompt and the key it awaits: keys typed ahead (the user was
// typing when the error came) have this long to arrive, and are discarded.
inline constexpr int prompt_pause_ms = 500;

}  // namespace platform

#endif
