// Prints, in milliseconds, how soon after the tap that stopped the scan a
// tap is still the same gesture (platform::TapReflex), for the browser
// tests that tap twice.
//
//   tap_reflex_ms
#include <chrono>
#include <cstdio>

#include "platform/common/final_wait.h"

int main() {
  const auto reflex =
      std::chrono::duration_cast<std::chrono::milliseconds>(platform::TapReflex::reflex);
  std::printf("%lld\n", static_cast<long long>(reflex.count()));
  return std::fflush(stdout) == 0 ? 0 : 1;
}
