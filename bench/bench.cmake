# Every path of the sine and cosine side by side, with glibc's vector sine
# and cosine (libmvec) of the same widths, where the C library has them.
find_library(DIFFRACTION_LIBMVEC mvec)
if(DIFFRACTION_LIBMVEC AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  add_executable(diffraction-bench-paths bench/paths.cc bench/libmvec.cc model/phase_block_paths.cc)
  target_compile_options(diffraction-bench-paths PRIVATE -Wno-psabi)
  target_link_libraries(diffraction-bench-paths PRIVATE
    diffraction_core diffraction_platform_memory benchmark::benchmark ${DIFFRACTION_LIBMVEC} diffraction_warnings)
endif()
