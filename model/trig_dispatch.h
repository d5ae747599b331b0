// Which vector paths of the sine and cosine this processor can run, found
// once.
#ifndef DIFFRACTION_MODEL_TRIG_DISPATCH_H
#define DIFFRACTION_MODEL_TRIG_DISPATCH_H

namespace model::trig {

// The instruction sets a block path is built for; the baseline (SSE2, or
// WebAssembly's 128-bit vectors) runs everywhere.
enum class Isa { baseline, avx2, avx512 };

// Whether this processor has the instructions of `isa`.
bool has(Isa isa);

// The widest this processor has.
Isa widest_isa();

// The one whose block path is the fastest on this processor, of those it
// has (measured at the first call; model/correct_trig.cc, beside the
// paths): the one the sine and cosine and the phasor blocks take.
Isa chosen_isa();

// "baseline", "avx2", "avx512".
const char* isa_name(Isa isa);

}  // namespace model::trig

#endif
