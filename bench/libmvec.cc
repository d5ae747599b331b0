#include "bench/libmvec.h"

#include <immintrin.h>

// glibc's names of its vector variants (x86_64 vector ABI: d for AVX2,
// e for AVX-512, then the lanes and the argument kinds).
extern "C" {
[[gnu::target("avx2")]] __m256d _ZGVdN4v_sin(__m256d);
[[gnu::target("avx2")]] __m256d _ZGVdN4v_cos(__m256d);
[[gnu::target("avx512f")]] __m512d _ZGVeN8v_sin(__m512d);
[[gnu::target("avx512f")]] __m512d _ZGVeN8v_cos(__m512d);
}

namespace bench {

// One wrapper: the phases W at a time through glibc's sin and cos of W
// lanes, in a function built for their instruction set.
#define DIFFRACTION_LIBMVEC(NAME, TARGET, LANES, VECTOR, LOAD, STORE, SIN, COS)      \
  [[gnu::target(TARGET)]] void NAME(const double* x, double* sin_of, double* cos_of, \
                                    std::size_t n) {                                 \
    for (std::size_t k = 0; k < n; k += LANES) {                                     \
      const VECTOR v = LOAD(x + k);                                                  \
      STORE(sin_of + k, SIN(v));                                                     \
      STORE(cos_of + k, COS(v));                                                     \
    }                                                                                \
  }
DIFFRACTION_LIBMVEC(libmvec_sin_cos_4, "avx2,fma", 4, __m256d, _mm256_loadu_pd, _mm256_storeu_pd,
                    _ZGVdN4v_sin, _ZGVdN4v_cos)
DIFFRACTION_LIBMVEC(libmvec_sin_cos_8, "avx512f", 8, __m512d, _mm512_loadu_pd, _mm512_storeu_pd,
                    _ZGVeN8v_sin, _ZGVeN8v_cos)
#undef DIFFRACTION_LIBMVEC

}  // namespace bench
