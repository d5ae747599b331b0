#!/usr/bin/env bash
# The installed program: what cmake --install puts where, the desktop entry
# and metainfo as the desktop's validators see them, the manual pages, a
# start from the entry's Exec line, and an uninstall that leaves nothing.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

case_installed_desktop_entry() {
  # Installed into a prefix, started as a desktop launcher starts it: the
  # entry's Exec line, standard input /dev/null. The entry, the metainfo, the
  # icons and the window's class are one id.
  # Installed as make install installs, into a prefix whose bin/ is there
  # already, empty: the uninstall leaves it. Twice: the second install finds
  # the first's folders there, and they are still the install's.
  prefix=$work/prefix
  tools=$(dirname "${BASH_SOURCE[0]}")/../../tools
  mkdir -p "$prefix/bin"
  for _ in 1 2; do
    cmake -DBUILD="$build" -DPREFIX="$prefix" -P "$tools/install.cmake" >/dev/null ||
      fail "make install's script failed"
  done
  id=org.diffraction_simulation.diffraction
  entry=$prefix/share/applications/$id.desktop
  metainfo=$prefix/share/metainfo/$id.metainfo.xml
  for file in "$prefix/bin/diffraction" "$entry" "$metainfo" \
      "$prefix/share/icons/hicolor/"{16x16,22x22,24x24,32x32,48x48,64x64,96x96,128x128,256x256}/apps/$id.png \
      "$prefix/share/icons/hicolor/scalable/apps/$id.svg" \
      "$prefix/share/man/man1/diffraction.1" "$prefix/share/man/fr/man1/diffraction.1" \
      "$prefix/bin/diffraction-profil" "$prefix/share/man/man1/diffraction-profil.1" \
      "$prefix/share/man/fr/man1/diffraction-profil.1" \
      "$prefix/share/doc/diffraction/guide/index.html" "$prefix/share/doc/diffraction/guide/fiche.html" \
      "$prefix/share/doc/diffraction/guide/corrige.html" "$prefix/share/doc/diffraction/guide/trace_profil.py" \
      "$prefix/share/doc/diffraction/guide/seance.html" "$prefix/share/doc/diffraction/guide/experience.html" \
      "$prefix/share/doc/diffraction/guide/README.md" "$prefix/share/doc/diffraction/guide/profil-airy.png"; do
    [[ -s $file ]] || fail "not installed: $file"
  done
  grep -qx 'Name\[fr\]=Diffraction par une ouverture circulaire' "$entry" || fail "entry name"
  grep -qx 'Name=Diffraction by a circular aperture' "$entry" || fail "entry's English name"
  grep -q '^Comment\[fr\]=.*lumière' "$entry" || fail "entry comment"
  grep -q '^Keywords=.*physics;' "$entry" || fail "no English keyword physics"
  grep -Eq '^Categories=(.*;)?Education;' "$entry" || fail "category Education"
  grep -Eq '^Categories=(.*;)?Physics;' "$entry" || fail "category Physics"
  grep -qx "Icon=$id" "$entry" || fail "the icon is not named after the id"
  grep -qx "StartupWMClass=$id" "$entry" || fail "no StartupWMClass"
  grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id"
  grep -qx 'Exec=diffraction --plein-ecran' "$entry" || fail "no full-screen action"
  # The guide where the install put it, though the build's prefix is
  # another: the help's last line, and the entry's action.
  guide=$prefix/share/doc/diffraction/guide/index.html
  [[ $("$prefix/bin/diffraction" --help | tail -n1) == "Guide de l'enseignant"$'\u00a0'": $guide" ]] ||
    fail "the help's guide: $("$prefix/bin/diffraction" --help | tail -n1)"
  guide_exec=$(awk '/^\[/ {g = $0 == "[Desktop Action guide]"} g && /^Exec=/ {print substr($0, 6)}' "$entry")
  [[ $guide_exec == "diffraction --guide" ]] || fail "the guide action: $guide_exec"
  # Clean: no error, no warning, no hint; AppStream's pedantic check too.
  report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
  [[ -z $report ]] || fail "desktop-file-validate: $report"
  appstreamcli validate --pedantic --no-net "$metainfo" >"$work/as.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/as.log")"
  grep -q '^[EWIP]:' "$work/as.log" && fail "appstreamcli validate --pedantic: $(cat "$work/as.log")"
  # Both manual pages render at 80 columns without a warning.
  # The guide's tables are tables in its page.
  grep -Eq '<table[ >]' "$prefix/share/doc/diffraction/guide/index.html" || fail "the guide's page has no table"
  grep -q '^|' "$prefix/share/doc/diffraction/guide/index.html" && fail "raw Markdown tables in the guide's page"
  "$prefix/bin/diffraction-profil" --tableur | head -n2 | grep -q '^0;0;' || fail "the installed diffraction-profil"
  for page in man1/diffraction.1 fr/man1/diffraction.1 man1/diffraction-profil.1 fr/man1/diffraction-profil.1; do
    warnings=$(LANG=C.UTF-8 MANWIDTH=80 man -l "$prefix/share/man/$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "man $page: $warnings"
  done
  exec_line=$(awk '/^\[/ {main = $0 == "[Desktop Entry]"} main && /^Exec=/ {print substr($0, 6)}' "$entry")
  grep -qx 'Exec=diffraction --phaseurs' "$entry" || fail "no action with the chain of phasors"
  start_server
  # The guide action with an xdg-open that ends as given; where it fails,
  # the program says where the guide is, in a window and on standard error.
  # Each row: xdg-open's status (none: no xdg-open; moved: no guide), the
  # action's status, its sentence.
  mkdir "$work/fake"
  cat >"$work/fake/xdg-open" <<EOF
#!/bin/sh
printf '%s\\n' "\$@" >"$work/opened"
exit "\$STATUS"
EOF
  chmod +x "$work/fake/xdg-open"
  for row in "0|0|" "3|1|aucun navigateur" "4|1|aucun navigateur" "none|1|aucun navigateur" \
      "moved|1|n'est pas installé"; do
    IFS='|' read -r xdg expected said <<<"$row"
    path=$work/fake
    [[ $xdg == none ]] && path=$work/empty
    [[ $xdg == moved ]] && mv "$guide" "$work/page"
    rm -f "$work/opened"
    # shellcheck disable=SC2086 # the Exec line splits as a launcher splits it
    (cd / && STATUS=$xdg PATH=$path exec "$prefix/bin/"$guide_exec) </dev/null >"$work/out" 2>"$work/err" &
    pid=$!
    if [[ $expected == 0 ]]; then
      wait_exit 0
      [[ $(cat "$work/opened") == "$guide" ]] || fail "xdg-open was given: $(cat "$work/opened")"
    else
      # Its title is UTF-8 only, which xdotool's search does not read.
      box=
      for _ in $(seq 100); do
        box=$(xwininfo -root -tree | awk '/"Guide de l.enseignant"/ {print $1}')
        [[ -n $box ]] && break
        sleep 0.05
      done
      [[ -n $box ]] || fail "xdg-open $xdg: no window says where the guide is"
      xdotool mousemove --window "$box" 20 20 key Return
      wait_exit "$expected"
      grep -q "$said" "$work/err" || fail "xdg-open $xdg: $(cat "$work/err")"
    fi
    [[ $xdg == moved ]] && mv "$work/page" "$guide"
    [[ $xdg == moved ]] || grep -qF "$guide" "$work/err" "$work/opened" || fail "xdg-open $xdg: the guide's place"
  done
  (cd / && PATH=$prefix/bin:$PATH exec $exec_line) </dev/null >"$work/out" 2>"$work/err" &
  pid=$!
  find_window
  [[ $(xprop -id "$wid" WM_CLASS) == "WM_CLASS(STRING) = \"$id\", \"$id\"" ]] ||
    fail "the window's class: $(xprop -id "$wid" WM_CLASS)"
  xdotool key a  # the keyboard is in charge: a key stops the scan
  wait_title "$closing"
  xdotool key shift
  wait_exit 0
  # Each of the entry's actions that opens a window, started from its Exec
  # line: the window is the entry's too (its class the id), with the
  # program's icon, so that a task bar shows it as the launcher's. Each row:
  # the action, the window's title.
  for row in "plein-ecran|$title" "phaseurs|$title" "explorateur|Explorateur de la diffraction"; do
    IFS='|' read -r action name <<<"$row"
    line=$(awk -v group="[Desktop Action $action]" '/^\[/ {here = $0 == group}
      here && /^Exec=/ {print substr($0, 6)}' "$entry")
    [[ -n $line ]] || fail "no action $action in the entry"
    # shellcheck disable=SC2086 # the Exec line splits as a launcher splits it
    (cd / && PATH=$prefix/bin:$PATH exec $line) </dev/null >"$work/out" 2>"$work/err" &
    pid=$!
    find_window_named "$name"
    [[ $(xprop -id "$wid" WM_CLASS) == "WM_CLASS(STRING) = \"$id\", \"$id\"" ]] ||
      fail "$action: the window's class: $(xprop -id "$wid" WM_CLASS)"
    xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (96 x 96)' || fail "$action: not the program's icon"
    xdotool key Escape
    wait_exit 0
  done
  # make uninstall's script, without the build tree (as after make clean),
  # leaves the prefix as it was; once more, it says in French that nothing
  # is left to uninstall.
  cmake -DPREFIX="$prefix" -P "$tools/uninstall.cmake" >/dev/null || fail "uninstall failed"
  left=$(find "$prefix" -mindepth 1)
  [[ $left == "$prefix/bin" ]] || fail "left after uninstall: $left"
  cmake -DPREFIX="$prefix" -P "$tools/uninstall.cmake" >/dev/null 2>"$work/err" &&
    fail "a second uninstall succeeded"
  grep -q "Rien à désinstaller dans $prefix" "$work/err" || fail "second uninstall: $(cat "$work/err")"
}

run_case "$@"
