#!/usr/bin/env bash
# Builds the Debian package from the working tree, in OUT_DIR, away from the
# sources (dpkg-buildpackage writes beside the folder it builds), and checks
# it with lintian; with --no-lintian, for a caller that runs a stricter
# lintian itself (tests/package_test.sh), it only builds it.
#
#   make-deb.sh OUT_DIR [--no-lintian]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "$1")
lint=yes
case ${2-} in
  "") ;;
  --no-lintian) lint=no ;;
  *) echo "usage: $0 OUT_DIR [--no-lintian]" >&2; exit 2 ;;
esac
rm -rf "$out"
mkdir -p "$out/src"
# The project's own files, as the working tree has them.
git ls-files -z | xargs -0 cp --parents -t "$out/src"
(cd "$out/src" && dpkg-buildpackage -us -uc -b)
deb=$(ls "$out"/diffraction_*.deb)
echo "built $deb"
if [[ $lint == yes ]]; then lintian --fail-on warning,error "$deb"; fi
