#!/usr/bin/env bash
# Builds the Debian package from the working tree, in OUT_DIR, away from the
# sources (dpkg-buildpackage writes beside the folder it builds), and checks
# it with lintian.
#
#   make-deb.sh OUT_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "$1")
rm -rf "$out"
mkdir -p "$out/src"
# The project's own files, as the working tree has them.
git ls-files -z | xargs -0 cp --parents -t "$out/src"
(cd "$out/src" && dpkg-buildpackage -us -uc -b)
deb=$(ls "$out"/diffraction_*.deb)
echo "built $deb"
lintian --fail-on warning,error "$deb"
