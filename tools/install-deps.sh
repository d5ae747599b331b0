#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing the program
# needs, and nothing when all of them are present.
#
#   bash tools/install-deps.sh [build|run|test|bench|web]
#
# Uses apt-get, through sudo when not run as root.
set -euo pipefail

build=(cmake make g++ pkg-config libpng-dev unifont cmark libsdl2-dev libx11-dev libgtest-dev
       libbenchmark-dev)
testing=(xvfb xdotool x11-apps x11-utils clang desktop-file-utils)
web=(emscripten)
browser=(chromium)

case "${1:-build}" in
  build|run|bench) wanted=("${build[@]}" xvfb) ;;
  test) wanted=("${build[@]}" "${testing[@]}" "${web[@]}" "${browser[@]}") ;;
  web) wanted=("${build[@]}" "${web[@]}") ;;
  *) echo "usage: $0 [build|run|test|bench|web]" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
# The browser tests run on Node.js with npm, from whichever package provides them.
if [[ ${1:-build} == test ]] && ! { command -v node && command -v npm; } >/dev/null; then
  missing+=(nodejs npm)
fi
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
