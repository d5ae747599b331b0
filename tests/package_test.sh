#!/usr/bin/env bash
# make deb's package, for this machine's architecture: lintian-clean, and its
# program runs once unpacked.
#
#   package_test.sh
#
# Exit status 0 on success, 77 when Debian's packaging tools are missing.
set -u
if ! command -v dpkg-buildpackage >/dev/null || ! command -v lintian >/dev/null; then
  echo "debhelper or lintian missing: skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL (debian package): $*" >&2; exit 1; }

# Built without make deb's lintian: the one below fails on every tag.
bash "$(dirname "$0")/../tools/make-deb.sh" "$work/deb" --no-lintian >"$work/deb.log" 2>&1 ||
  fail "make deb: $(tail -30 "$work/deb.log")"
# The version is whatever the package says.
debs=("$work"/deb/diffraction_*_"$(dpkg --print-architecture)".deb)
deb=${debs[0]}
dpkg-deb -x "$deb" "$work/root" || fail "no package for $(dpkg --print-architecture)"
"$work/root/usr/bin/diffraction" --version | grep -q '^diffraction ' || fail "the packaged --version"
[[ -s $work/root/usr/share/metainfo/org.diffraction_simulation.diffraction.metainfo.xml ]] ||
  fail "no metainfo in the package"
# Nothing from lintian, even its informational and pedantic tags, and
# lintian itself ends well.
tags=$(lintian -I --pedantic --fail-on warning,error "$deb" 2>/dev/null) ||
  fail "lintian -I --pedantic --fail-on warning,error: $tags"
[[ -z $tags ]] || fail "lintian -I --pedantic: $tags"
id=org.diffraction_simulation.diffraction
grep -qx 'Exec=diffraction --guide' "$work/root/usr/share/applications/$id.desktop" ||
  fail "no guide action"
# The program finds the packaged guide beside itself, here where it was unpacked.
[[ -s $work/root/usr/share/doc/diffraction/guide/index.html ]] || fail "no guide's page in the package"
[[ $("$work/root/usr/bin/diffraction" --help | tail -n1) == \
   "Guide de l'enseignant"$'\u00a0'": $work/root/usr/share/doc/diffraction/guide/index.html" ]] ||
  fail "the packaged help's guide: $("$work/root/usr/bin/diffraction" --help | tail -n1)"
[[ -s $work/root/usr/share/doc-base/diffraction.diffraction-guide ]] || fail "the guide is not registered with doc-base"
[[ -s $work/root/usr/share/man/fr/man1/diffraction.1.gz ]] || fail "no French manual page"
"$work/root/usr/bin/diffraction-profil" --tableur | grep -q '^320;' || fail "the packaged diffraction-profil"
[[ -s $work/root/usr/share/doc/diffraction/guide/fiche.html ]] || fail "no worksheet in the package"
echo "ok: debian package"
