#!/usr/bin/env bash
# The picture and the numbers are the same whatever builds the program: the
# snapshot tool built with g++ and clang++, at -O0 and at -O2, must write
# identical final screens for a complete run and for stopped ones, and the
# profile tool the same 642 sums (its plain file, 17 digits). The clang++
# -O2 build also builds and runs the unit tests, so that a construct one
# compiler refuses is seen.
#
#   reproducible.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1
work=$2
runs=("" "--key-at 1" "--key-at 2010" "--key-at 8025" "--esc-at 4321" "--key-at 7777")

reference=
for compiler in g++ clang++; do
  command -v "$compiler" >/dev/null || { echo "$compiler is missing"; exit 1; }
  for level in -O0 -O2; do
    build=$work/$compiler$level
    with_tests=OFF targets=(diffraction-snapshot diffraction-profil)
    if [[ $compiler == clang++ && $level == -O2 ]]; then
      with_tests=ON targets+=(diffraction_tests)
    fi
    cmake -S "$source_dir" -B "$build" -DCMAKE_CXX_COMPILER="$compiler" \
      -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="$level" -DDIFFRACTION_WERROR=ON \
      -DDIFFRACTION_SDL=OFF -DDIFFRACTION_TESTS=$with_tests -DDIFFRACTION_BENCH=OFF >/dev/null
    cmake --build "$build" --target "${targets[@]}" -j "$(nproc)" >/dev/null
    if [[ $with_tests == ON ]]; then
      "$build/tests/diffraction_tests" --gtest_brief=1 || { echo "FAIL: unit tests built with $compiler $level" >&2; exit 1; }
    fi
    sums=
    for i in "${!runs[@]}"; do
      # shellcheck disable=SC2086  # the options are words
      "$build/diffraction-snapshot" "$build/run$i.png" ${runs[$i]} >/dev/null
      sums+="$(sha256sum <"$build/run$i.png" | cut -d' ' -f1) ${runs[$i]:-complete}"$'\n'
    done
    sums+="$("$build/diffraction-profil" | sha256sum | cut -d' ' -f1) sums"$'\n'
    echo "$compiler $level:"
    printf '%s' "$sums"
    if [[ -z $reference ]]; then
      reference=$sums
    elif [[ $sums != "$reference" ]]; then
      echo "FAIL: $compiler $level draws other pixels or computes other sums than g++ -O0" >&2
      exit 1
    fi
  done
done
echo "identical on all four builds"
