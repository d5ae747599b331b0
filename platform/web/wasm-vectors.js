// Whether this browser runs WebAssembly's 128-bit vectors: it validates a
// module of one such instruction. Where it does, the program and the
// explorer's core are the builds with vectors, else the builds without (the
// two give the same numbers). The service worker, a classic script, holds a
// copy of this line that the build writes into it (make_sw.cmake).
export const hasWasmVectors = typeof WebAssembly === 'object' && WebAssembly.validate(new Uint8Array([
  0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253,
  15, 253, 98, 11]));
