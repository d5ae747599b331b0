#include "model/arithmetic.h"

#include "platform/code_location.h"
#include "platform/platform.h"

namespace model {

[[gnu::noinline]] void arithmetic_fault(FatalError error) {
  platform::report_fatal_error(error, platform::code_location(DIFFRACTION_CALLER_ADDRESS()));
}

}  // namespace model
