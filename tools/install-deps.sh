#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing the program
# needs, and nothing when all of them are present.
#
#   bash tools/install-deps.sh [build|run|test|bench]
#
# Uses apt-get, through sudo when not run as root.
set -euo pipefail

build=(cmake make g++ pkg-config libpng-dev unifont libsdl2-dev)
testing=(libgtest-dev xvfb xdotool x11-apps x11-utils clang desktop-file-utils)
benchmarks=(libbenchmark-dev)

case "${1:-build}" in
  build|run) wanted=("${build[@]}" "${benchmarks[@]}" libgtest-dev) ;;
  test) wanted=("${build[@]}" "${benchmarks[@]}" "${testing[@]}") ;;
  bench) wanted=("${build[@]}" "${benchmarks[@]}" libgtest-dev xvfb) ;;
  *) echo "usage: $0 [build|run|test|bench]" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Please install as root: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
