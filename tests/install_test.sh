#!/usr/bin/env bash
# `sudo make install` after a user's `make build`, then the user's own make:
# root copies what the user built and leaves the build tree the user's.
#
#   install_test.sh SOURCE_DIR
#
# Needs root (to make a user and to install as root); 77 where it cannot run.
set -u
source_dir=$1
[[ $(id -u) -eq 0 ]] || { echo "not root: skipped"; exit 77; }
if ! command -v useradd >/dev/null || ! command -v runuser >/dev/null; then
  echo "no useradd or runuser: skipped"
  exit 77
fi
user=diffraction-test
id "$user" >/dev/null 2>&1 || useradd --create-home "$user" || { echo "cannot make a user: skipped"; exit 77; }
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL (install as root): $*" >&2; [[ -f $work/log ]] && tail -30 "$work/log" >&2; exit 1; }
as_user() { runuser -u "$user" -- "$@"; }
# Every make below builds without optimisation: what is checked is who owns
# what, which the build's type does not change, and it is the quickest.
export CMAKE_FLAGS=-DCMAKE_BUILD_TYPE=None

# The project's files, owned by the user, as in a user's checkout.
mkdir "$work/src"
(cd "$source_dir" && git ls-files -z | xargs -0 cp --parents -t "$work/src")
chown -R "$user" "$work/src"
as_user make -C "$work/src" build >"$work/log" 2>&1 || fail "the user's make build"
make -C "$work/src" install PREFIX="$work/prefix" >"$work/log" 2>&1 || fail "make install as root"
[[ -x $work/prefix/bin/diffraction ]] || fail "nothing installed"
owned=$(find "$work/src" ! -user "$user")
[[ -z $owned ]] || fail "left to root in the build tree: $owned"
touch "$work/src/platform/sdl/main.cc"
as_user make -C "$work/src" build >"$work/log" 2>&1 || fail "the user's make build after the install"
# The user's own prefix has its bin/ already, empty: it outlives the uninstall.
as_user mkdir -p "$work/src/user-prefix/bin"
as_user make -C "$work/src" install PREFIX="$work/src/user-prefix" >"$work/log" 2>&1 ||
  fail "the user's own install after root's"
# Both uninstall after make clean, from the lists the installs left.
as_user make -C "$work/src" clean >"$work/log" 2>&1 || fail "make clean"
make -C "$work/src" uninstall PREFIX="$work/prefix" >"$work/log" 2>&1 || fail "make uninstall after make clean"
[[ -e $work/prefix/bin/diffraction ]] && fail "make uninstall after make clean left the program"
as_user make -C "$work/src" uninstall PREFIX="$work/src/user-prefix" >"$work/log" 2>&1 ||
  fail "the user's make uninstall"
left=$(find "$work/src/user-prefix" -mindepth 1)
[[ $left == "$work/src/user-prefix/bin" ]] || fail "left after the user's uninstall: $left"
echo "ok: install as root"
