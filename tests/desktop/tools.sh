#!/usr/bin/env bash
# The tools' arguments and files: what they refuse and how they say it, the
# targets they write and those they leave alone, a path swapped while they
# write, and the limits of memory, stack and pipes.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

snapshot() { "$build/diffraction-snapshot" "$@"; }
profile() { "$build/diffraction-profil" "$@"; }

# listing FOLDER: each entry's name, kind, mode, links, owner and link
# target, and the contents of the regular files.
listing() {
  find "$1" -mindepth 1 -printf '%P %y %m %n %u %l\n' | sort
  find "$1" -mindepth 1 -type f -exec cat {} +
}

# no_english FILE WHAT
no_english() {
  grep -qi "usage\|error\|cannot\|terminate\|what()" "$1" && fail "$2: English: $(cat "$1")"
  return 0
}

# A pipe whose reader has gone before anything is written: runs its
# arguments with their standard output on it, with SIGPIPE's default
# action, and ends with their status.
to_closed_pipe() {
  python3 -c 'import os, subprocess, sys
read_end, write_end = os.pipe()
os.close(read_end)
sys.exit(subprocess.call(sys.argv[1:], stdout=write_end))' "$@"
}

case_tool_arguments() {
  # Each row: the tool and its arguments (as a shell reads them), then what
  # the first line of the refusal says. Status 2, nothing on standard
  # output, and the way to the help on the second line.
  local rows=(
    "profile --bogus|argument inconnu «.--bogus.»"
    "profile --pas 0,2|pas incorrect «.0,2.».*de 0,001 à 0,1.mm"
    "profile --pas 1|pas incorrect «.1.»"
    "profile --pas 0,0001|pas incorrect «.0,0001.»"
    "profile --pas abc|pas incorrect «.abc.»"
    "profile --pas|l'option «.--pas.» attend une valeur"
    "profile --figure|l'option «.--figure.» attend une valeur"
    "profile --figure ''|nom de figure incorrect «..».*/dev/stdout"
    "profile --figure -|nom de figure incorrect «.-.»"
    "profile --tableur --figure $work/f.png|--tableur et --figure s'excluent"
    "profile --diametre abc|valeur incorrecte «.abc.» pour --diametre.: un nombre, de 0,05.mm à 5.mm"
    "profile --longueur-onde nan|valeur incorrecte «.nan.» pour --longueur-onde"
    "profile --distance 0x10|valeur incorrecte «.0x10.» pour --distance"
    "profile --distance|l'option «.--distance.» attend une valeur"
    "profile --longueur-onde 633 --figure $work/f.png|--figure trace le montage du programme"
  )
  for row in "${rows[@]}"; do
    IFS='|' read -r command said <<<"$row"
    eval "$command" >"$work/out" 2>"$work/err"; status=$?
    [[ $status -eq 2 && ! -s $work/out ]] || fail "$command: status $status, $(wc -c <"$work/out") bytes out"
    head -n1 "$work/err" | grep -q "^diffraction-profil.: $said" || fail "$command: $(cat "$work/err")"
    [[ $(sed -n 2p "$work/err") == "Pour en savoir plus"$'\u00a0'": diffraction-profil --help" ]] ||
      fail "$command: no way to the help: $(cat "$work/err")"
    no_english "$work/err" "$command"
  done
  for arguments in "''" "-" "--raw -" "--icon ''" "--icon-svg -" "--phaseurs 82 -"; do
    eval "snapshot $arguments" >"$work/out" 2>"$work/err"; status=$?
    [[ $status -eq 2 ]] || fail "diffraction-snapshot $arguments: status $status"
    grep -q "arguments incorrects" "$work/err" || fail "diffraction-snapshot $arguments: $(cat "$work/err")"
  done
  local written=("$work"/*)
  [[ ${#written[@]} -eq 2 ]] || fail "a refusal wrote: ${written[*]}"
  # The help: the range of --pas and every status, within 80 columns.
  profile --help >"$work/out" || fail "--help: status $?"
  grep -q "de 0,001 à 0,1"$'\u00a0'"mm" "$work/out" || fail "--help does not give the range of --pas"
  grep -q "3 mémoire insuffisante" "$work/out" || fail "--help does not give status 3"
  while IFS= read -r line; do
    (( $(LC_ALL=C.UTF-8 bash -c 'printf %s "${#1}"' _ "$line") <= 80 )) ||
      fail "--help wider than 80 columns: $line"
  done <"$work/out"
}

case_write_failures() {
  # Every tool says in French what it could not write and where, ends with
  # status 1, and leaves no partial or temporary file, and every file it
  # refuses as it was. Each row: the command line, where its output goes (a
  # file, /dev/full, a closed standard output, a pipe with no reader, under
  # a file size limit), and what the message must name.
  local targets=$work/targets
  mkdir "$targets"
  echo "a file to keep" >"$work/victim"
  for name in read-only linked; do echo "$name" >"$targets/$name.png"; done
  chmod 444 "$targets/read-only.png"
  ln "$targets/linked.png" "$targets/other-name.png"
  ln -s "$work/victim" "$targets/link.png"
  ln -s "$work/nowhere" "$targets/dangling.png"
  mkfifo "$targets/fifo"
  python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$targets/socket"
  local profile=$build/diffraction-profil snapshot=$build/diffraction-snapshot
  local rows=(
    "$program --help|stdout:/dev/full|sortie standard|plus de place"
    "$program --version|stdout:closed|sortie standard|fichier est ferm"
    "$profile|stdout:/dev/full|sortie standard|plus de place"
    "$profile|stdout:closed|sortie standard|fichier est ferm"
    "$profile|stdout:reader-gone|sortie standard|lecteur du tube est parti"
    "$profile --figure /dev/stdout|stdout:reader-gone|/dev/stdout|lecteur du tube est parti"
    "$profile --figure /dev/full|file|/dev/full|plus de place"
    "$snapshot /dev/full|file|/dev/full|plus de place"
    "$snapshot $work/missing/picture.png|file|missing/picture.png|dossier n'existe pas"
    "$snapshot --raw /dev/full|file|/dev/full|plus de place"
    "$snapshot --raw $targets/big.bin|size-limit|big.bin|fichier trop grand"
    "$profile --figure $targets/read-only.png|file|read-only.png|lecture seule"
    "$profile --figure $targets/linked.png|file|linked.png|autres noms (liens physiques)"
    "$snapshot --icon-svg $targets/link.png|file|link.png|lien symbolique"
    "$snapshot --icon-svg $targets/dangling.png|file|dangling.png|lien symbolique"
    "$snapshot --icon-svg $targets/fifo|file|fifo|personne ne lit ce tube"
    "$snapshot --icon-svg $targets/socket|file|socket|ni un fichier ordinaire"
    "$snapshot --icon-svg $targets|file|targets|un dossier"
  )
  if [[ $EUID -eq 0 ]] && id nobody >/dev/null 2>&1; then
    echo "another's" >"$targets/foreign.png"
    chown nobody "$targets/foreign.png"
    rows+=("$profile --figure $targets/foreign.png|file|foreign.png|à un autre utilisateur")
  fi
  listing "$targets" >"$work/before"
  for row in "${rows[@]}"; do
    IFS='|' read -r command output where cause <<<"$row"
    # shellcheck disable=SC2086 # the command line splits as a shell would
    case $output in
      stdout:closed) timeout 20 $command >&- 2>"$work/err" ;;
      stdout:reader-gone) to_closed_pipe timeout 20 $command 2>"$work/err" ;;
      stdout:*) timeout 20 $command >"${output#stdout:}" 2>"$work/err" ;;
      size-limit) (ulimit -f 4; timeout 20 $command >/dev/null 2>"$work/err") ;;
      *) timeout 20 $command >/dev/null 2>"$work/err" ;;
    esac
    status=$?
    [[ $status -eq 1 ]] || fail "$command ($output): status $status"
    grep -q "impossible d'écrire.*$where.*$cause" "$work/err" ||
      fail "$command ($output): $(cat "$work/err")"
    no_english "$work/err" "$command"
  done
  listing "$targets" >"$work/after"
  diff "$work/before" "$work/after" >"$work/diff" ||
    fail "a refused target changed, or a file was left: $(cat "$work/diff")"
  [[ $(cat "$work/victim") == "a file to keep" ]] || fail "the link's file was written"
  [[ $(stat -c %U "$targets/foreign.png" 2>/dev/null || echo nobody) == nobody ]] ||
    fail "another's file changed hands"
  # A disk that fills up in the middle of a file: nothing left behind.
  mkdir "$work/small"
  if mount -t tmpfs -o size=16k tmpfs "$work/small" 2>/dev/null; then
    snapshot --raw "$work/small/screen.bin" >/dev/null 2>"$work/err"; status=$?
    left=$(ls -A "$work/small")
    umount "$work/small"
    [[ $status -eq 1 ]] || fail "a full disk: status $status"
    grep -q "plus de place" "$work/err" || fail "a full disk: $(cat "$work/err")"
    [[ -z $left ]] || fail "a full disk left: $left"
  else
    echo "no tmpfs to fill here: the full disk's row is not run"
  fi
}

case_write_targets() {
  # What the tools write, and where: each row a command line (run by the
  # shell in $work), the file that must then hold the figure, and what
  # else must hold.
  cd "$work" || fail "no $work"
  profile --figure figure.png || fail "the figure: status $?"
  snapshot screen.png >/dev/null || fail "the screen: status $?"
  ln -s /proc/self/fd/1 to-output.png
  echo old >kept-mode.png
  chmod 640 kept-mode.png
  long=$(printf 'n%.0s' $(seq 250)).png
  local rows=(
    "profile --figure /dev/stdout >a.png#a.png#figure.png"
    "profile --figure /dev/stdout | cat >b.png#b.png#figure.png"
    "profile --figure to-output.png >c.png#c.png#figure.png#[[ -L to-output.png ]]"
    "snapshot /dev/stdout >d.png 2>said#d.png#screen.png#grep -q '^ended: waiting for a key' said"
    "profile --figure kept-mode.png#kept-mode.png#figure.png#[[ \$(stat -c %a kept-mode.png) == 640 ]]"
    "profile --figure $long#$long#figure.png"
    "profile --figure /dev/null#figure.png#figure.png"
  )
  for row in "${rows[@]}"; do
    IFS='#' read -r command written expected check <<<"$row"
    eval "$command" || fail "$command: status $?"
    cmp -s "$written" "$expected" || fail "$command: $written is not $expected"
    [[ -z $check ]] || eval "$check" || fail "$command: not $check"
  done
  local entries=(*)
  [[ ${#entries[@]} -eq 10 ]] || fail "left behind, or not written: ${entries[*]}"
}

case_write_race() {
  # Another user swaps the target, in a folder both may write, between a
  # link to /dev/null, a link to a file of the tool's user and a file of
  # his own, as fast as he can, while the tool writes there again and
  # again: the linked file never changes, and nothing is left behind.
  mkdir "$work/shared"
  echo "a file to keep" >"$work/victim"
  cp "$work/victim" "$work/victim.copy"
  perl -e 'my ($folder, $victim) = @ARGV;
    my $until = time + 60;
    while (time < $until) {
      symlink("/dev/null", "$folder/a"); rename("$folder/a", "$folder/out.svg");
      symlink($victim, "$folder/b"); rename("$folder/b", "$folder/out.svg");
      open(my $file, ">", "$folder/c"); close($file); rename("$folder/c", "$folder/out.svg");
    }' "$work/shared" "$work/victim" &
  local swapper=$! runs=0 written=0
  local until=$((SECONDS + 3))
  while (( SECONDS < until || runs < 20 )) && (( runs < 400 )); do
    snapshot --icon-svg "$work/shared/out.svg" 2>"$work/err"; status=$?
    runs=$((runs + 1))
    [[ $status -eq 0 ]] && written=$((written + 1))
    cmp -s "$work/victim" "$work/victim.copy" || { kill "$swapper"; fail "run $runs wrote the linked file"; }
    [[ $status -le 1 ]] || { kill "$swapper"; fail "run $runs: status $status"; }
    no_english "$work/err" "run $runs"
  done
  kill "$swapper"; wait "$swapper" 2>/dev/null
  for entry in "$work"/shared/*; do
    [[ $entry == */@(out.svg|a|b|c) ]] || fail "left behind: $entry"
  done
  echo "$runs runs against the swapper, $written written"
}

case_tool_limits() {
  # Limits of the process: status 3 and a French sentence for memory and
  # stack; the tools themselves fit a small stack.
  skip_when_sanitized "the sanitizers reserve more memory and stack than these limits allow"
  (ulimit -v 16000; profile --pas 0.001 >"$work/out" 2>"$work/err"); status=$?
  [[ $status -eq 3 && ! -s $work/out ]] || fail "ulimit -v: status $status"
  grep -q "^diffraction-profil.: mémoire insuffisante" "$work/err" || fail "ulimit -v: $(cat "$work/err")"
  no_english "$work/err" "ulimit -v"
  profile --figure "$work/figure.png" || fail "the figure: status $?"
  (ulimit -s 512; profile --figure "$work/small-stack.png" 2>"$work/err") ||
    fail "ulimit -s 512: status $?: $(cat "$work/err")"
  cmp -s "$work/figure.png" "$work/small-stack.png" || fail "ulimit -s 512: another figure"
  # The tools need some 20 KB (measured with an empty environment, whose
  # strings are on the stack too): 32 KB is enough, as for the program.
  (ulimit -s 32; env -i "$build/diffraction-snapshot" "$work/screen.png" >/dev/null 2>"$work/err") ||
    fail "ulimit -s 32: status $?: $(cat "$work/err")"
}

run_case "$@"
