#!/usr/bin/env bash
# The command line of the program: --help and --version, unknown and
# hostile arguments (the tools' own are in tools.sh).
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

case_command_line() {
  nbsp=$'\u00a0'
  "$program" --help >"$work/out" 2>"$work/err"; status=$?
  [[ $status -eq 0 && ! -s $work/err ]] || fail "--help: status $status"
  grep -q "^Utilisation$nbsp: diffraction" "$work/out" || fail "--help: $(cat "$work/out")"
  grep -q 'Codes de retour' "$work/out" || fail "--help says nothing of the exit statuses"
  grep -Eq "^Guide de l'enseignant$nbsp: /.*/doc/diffraction/guide/index.html\$" "$work/out" ||
    fail "--help does not give the installed guide's place"
  while IFS= read -r line; do
    (( $(LC_ALL=C.UTF-8 bash -c 'printf %s "${#1}"' _ "$line") <= 80 )) ||
      fail "--help wider than 80 columns: $line"
  done <"$work/out"
  "$program" -h >"$work/out2"; cmp -s "$work/out" "$work/out2" || fail "-h is not --help"
  "$program" --version >"$work/out" 2>"$work/err"; status=$?
  [[ $status -eq 0 ]] || fail "--version: status $status"
  grep -qx 'diffraction [0-9.]*' "$work/out" || fail "--version: $(cat "$work/out")"
  # An unknown argument is named, wherever it stands.
  for arguments in "--bogus" "--help extra" "extra --phaseurs"; do
    # shellcheck disable=SC2086 # the arguments split as a shell would
    "$program" $arguments >"$work/out" 2>"$work/err"; status=$?
    [[ $status -eq 2 && ! -s $work/out ]] || fail "$arguments: status $status"
    grep -q "argument inconnu" "$work/err" || fail "$arguments: $(cat "$work/err")"
    grep -q -- 'diffraction --help' "$work/err" || fail "$arguments: $(cat "$work/err")"
  done
  grep -q "«"$'\u202f'"extra"$'\u202f'"»" "$work/err" || fail "the wrong argument named: $(cat "$work/err")"
}

case_hostile_arguments() {
  # An unknown argument is echoed on one short line, quoted: no control
  # character reaches the terminal, no invalid UTF-8, nothing megabytes long.
  local rows=(
    $'\e]0;PWNED\a\e[2J'
    "$(head -c 100000 /dev/zero | tr '\0' x)"
    $'caf\xe9'
    $'a\nb'
    $'\xc2\x9b2J'
  )
  for argument in "${rows[@]}"; do
    "$program" "$argument" >"$work/out" 2>"$work/err"; status=$?
    [[ $status -eq 2 && ! -s $work/out ]] || fail "status $status"
    [[ $(wc -l <"$work/err") -eq 2 ]] || fail "more than the two lines: $(cat -v "$work/err")"
    (( $(head -n1 "$work/err" | wc -c) <= 200 )) || fail "a line of $(head -n1 "$work/err" | wc -c) bytes"
    LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$work/err" && fail "a control character: $(cat -v "$work/err")"
    iconv -f UTF-8 -t UTF-8 "$work/err" >/dev/null 2>&1 || fail "not UTF-8: $(cat -v "$work/err")"
  done
  "$program" --help --version >"$work/out" 2>&1; status=$?
  [[ $status -eq 0 ]] || fail "--help --version: status $status"
  grep -q '^Utilisation' "$work/out" || fail "--help --version: $(cat "$work/out")"
}

run_case "$@"
