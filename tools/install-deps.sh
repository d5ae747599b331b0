#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing the program
# needs, and nothing when all of them are present.
#
#   bash tools/install-deps.sh [build|run|test|bench|web|deb]
#
# Uses apt-get, through sudo when not run as root.
set -euo pipefail

# The program: compiler, build tools, the libraries it links, the font it
# converts, the guide's converter, and libdecor's plugin, without which a
# Wayland window has no title bar.
build=(cmake make g++ pkg-config libpng-dev unifont cmark-gfm libsdl2-dev libx11-dev
       libwayland-dev libdecor-0-plugin-1-cairo)
# Its tests and benchmarks, and what they run it under.
frameworks=(libgtest-dev libbenchmark-dev)
testing=(libmpfr-dev xvfb xauth xdotool x11-apps x11-utils clang desktop-file-utils appstream openbox weston strace man-db dbus-x11 libreoffice-calc-nogui
         python3 bc debhelper lintian dpkg-dev fakeroot)
# The checks of the sources (tools/lint.sh).
linters=(clang-format clang-tidy shellcheck)
web=(emscripten)
browser=(chromium firefox-esr)

case "${1:-build}" in
  build|run) wanted=("${build[@]}") ;;
  bench) wanted=("${build[@]}" "${frameworks[@]}" xvfb) ;;
  test) wanted=("${build[@]}" "${frameworks[@]}" "${testing[@]}" "${linters[@]}" "${web[@]}" "${browser[@]}") ;;
  web) wanted=("${build[@]}" "${web[@]}") ;;
  deb) wanted=("${build[@]}" debhelper lintian dpkg-dev fakeroot) ;;
  *) echo "usage: $0 [build|run|test|bench|web|deb]" >&2; exit 2 ;;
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
