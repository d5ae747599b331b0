// The cause of a failed system call in the program's language
// (Words::SystemErrors).
#ifndef DIFFRACTION_PLATFORM_COMMON_SYSTEM_ERROR_H
#define DIFFRACTION_PLATFORM_COMMON_SYSTEM_ERROR_H

#include <string>

namespace platform {

// errno `error` in words.
std::string system_error_text(int error);

}  // namespace platform

#endif
