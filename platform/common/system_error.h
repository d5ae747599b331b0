// The cause of a failed system call in the program's language: the C
// library's own words follow the locale, and the programs run in the C
// locale, so they would be English.
#ifndef DIFFRACTION_PLATFORM_COMMON_SYSTEM_ERROR_H
#define DIFFRACTION_PLATFORM_COMMON_SYSTEM_ERROR_H

#include <string>

namespace platform {

// errno `error` in French: « plus de place sur le périphérique », ...
std::string system_error_text(int error);

}  // namespace platform

#endif
