// Where in the program a fatal error was raised, for its report.
#ifndef DIFFRACTION_PLATFORM_CODE_LOCATION_H
#define DIFFRACTION_PLATFORM_CODE_LOCATION_H

#include <cstdint>

#if defined(__ELF__)
// Set by the linker at the first byte of the loaded program: its name is
// the linker's, reserved to the implementation.
extern "C" const char __executable_start[];  // NOLINT(bugprone-reserved-identifier)
#endif

namespace platform {

// The code address `site` as an offset into the program, so that it is the
// same in every run even when the program is loaded at a random address, cut
// to the 32 bits that the report shows as XXXX:XXXX.
inline std::uint32_t code_location(const void* site) {
  auto address = reinterpret_cast<std::uintptr_t>(site);
#if defined(__ELF__)
  address -= reinterpret_cast<std::uintptr_t>(__executable_start);
#endif
  return static_cast<std::uint32_t>(address);
}

}  // namespace platform

// The return address of the function it is used in: the caller's code
// location. WebAssembly has no code addresses to give, so there it is none.
#if defined(__EMSCRIPTEN__)
#define DIFFRACTION_CALLER_ADDRESS() static_cast<const void*>(nullptr)
#else
#define DIFFRACTION_CALLER_ADDRESS() __builtin_return_address(0)
#endif

#endif
