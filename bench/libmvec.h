// The C library's vector sine and cosine (glibc's libmvec), not correctly
// rounded: the peer the correctly rounded functions are measured against.
// Benchmarks only; the program never calls them.
#ifndef DIFFRACTION_BENCH_LIBMVEC_H
#define DIFFRACTION_BENCH_LIBMVEC_H

#include <cstddef>

namespace bench {

// sin_of[k] and cos_of[k] of x[k] for k < n, W lanes at a time (W = 4:
// AVX2, W = 8: AVX-512; the processor must have them); n a multiple of W.
void libmvec_sin_cos_4(const double* x, double* sin_of, double* cos_of, std::size_t n);
void libmvec_sin_cos_8(const double* x, double* sin_of, double* cos_of, std::size_t n);

}  // namespace bench

#endif
