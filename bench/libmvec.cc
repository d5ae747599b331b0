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

[[gnu::target("avx2,fma")]] void libmvec_sin_cos_4(const double* x, double* sin_of, double* cos_of,
                                                   std::size_t n) {
  for (std::size_t k = 0; k < n; k += 4) {
    const __m256d v = _mm256_loadu_pd(x + k);
    _mm256_storeu_pd(sin_of + k, _ZGVdN4v_sin(v));
    _mm256_storeu_pd(cos_of + k, _ZGVdN4v_cos(v));
  }
}

[[gnu::target("avx512f")]] void libmvec_sin_cos_8(const double* x, double* sin_of, double* cos_of,
                                                  std::size_t n) {
  for (std::size_t k = 0; k < n; k += 8) {
    const __m512d v = _mm512_loadu_pd(x + k);
    _mm512_storeu_pd(sin_of + k, _ZGVeN8v_sin(v));
    _mm512_storeu_pd(cos_of + k, _ZGVeN8v_cos(v));
  }
}

}  // namespace bench
