#include "model/trig_dispatch.h"

namespace model::trig {
namespace {

struct Features {
  bool avx2, avx512;
};

Features detect() {
#if defined(__x86_64__) && defined(__GNUC__)
  // The compiler's run-time library reads the features in a constructor of
  // its own, which may run after the first question, asked from another
  // file's static set-up: read here first (GCC's manual says so).
  __builtin_cpu_init();
  return {__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"),
          __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
              __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw")};
#else
  return {false, false};
#endif
}

// Found at the first question, not at start-up: a set-up formed while
// another file's statics start may already ask.
const Features& features() {
  static const Features value = detect();
  return value;
}

}  // namespace

bool has(Isa isa) {
  switch (isa) {
    case Isa::avx512: return features().avx512;
    case Isa::avx2: return features().avx2;
    case Isa::baseline: break;
  }
  return true;
}

Isa widest_isa() {
  return has(Isa::avx512) ? Isa::avx512 : has(Isa::avx2) ? Isa::avx2 : Isa::baseline;
}

const char* isa_name(Isa isa) {
  switch (isa) {
    case Isa::avx512: return "avx512";
    case Isa::avx2: return "avx2";
    case Isa::baseline: break;
  }
  return "baseline";
}

}  // namespace model::trig
