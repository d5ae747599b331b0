#!/usr/bin/env bash
# No display to show the window on, or one that cannot: error 5, a French
# sentence that says why and the report, the terminal left as it was, and
# the status kept whatever standard error is.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

case_no_display() {
  skip_with_kms
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" </dev/null >"$work/out" 2>"$work/err"
  status=$?
  [[ $status -eq 5 ]] || fail "exit status $status, expected 5"
  expect_fatal_report
}

case_dead_pipe_no_display() {
  # No display, and standard error a pipe whose reader has gone: the status
  # is still the error's number, not a death by SIGPIPE.
  skip_with_kms
  env -u DISPLAY -u WAYLAND_DISPLAY python3 -c '
import os, subprocess, sys
read_end, write_end = os.pipe()
os.close(read_end)
sys.exit(subprocess.call([sys.argv[1]], stdin=subprocess.DEVNULL, stderr=write_end))
' "$program"
  status=$?
  [[ $status -eq 5 ]] || fail "exit status $status, expected 5"
}

case_terminal_restored() {
  # With no display, at a terminal, the report asks for a key with the
  # terminal's echo off. A key, SIGINT, SIGTERM, SIGHUP or SIGQUIT: the
  # terminal's settings are the same afterwards as before. In the
  # background the program does not prompt (it would be stopped): it ends.
  skip_with_kms
  env -u DISPLAY -u WAYLAND_DISPLAY python3 - "$program" <<'PYTHON' || fail "the terminal was left changed"
import fcntl, os, pty, signal, subprocess, sys, termios, time
failed = False
for case in ['key', 'SIGINT', 'SIGTERM', 'SIGHUP', 'SIGQUIT', 'background']:
    master, slave = pty.openpty()
    before = termios.tcgetattr(slave)
    def become_foreground_job():
        os.setsid()
        if case != 'background':
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)
    program = subprocess.Popen([sys.argv[1]], stdin=slave, stdout=slave, stderr=slave,
                               preexec_fn=become_foreground_job)
    time.sleep(1.0)  # the report, its pause, the prompt
    if case == 'key':
        os.write(master, b'x')
    elif case != 'background':
        program.send_signal(getattr(signal, case))
    try:
        status = program.wait(timeout=5)
    except subprocess.TimeoutExpired:
        program.kill()
        status = 'still running'
    same = termios.tcgetattr(slave) == before
    print(f'{case}: status {status}, terminal {"as before" if same else "CHANGED"}')
    expected = 5 if case in ('key', 'background') else -getattr(signal, case)
    failed |= not same or status != expected
    os.close(master)
    os.close(slave)
sys.exit(1 if failed else 0)
PYTHON
}

case_french_messages() {
  # With no display, or one that is not there, every line is French and
  # the program's own, and the report's location is the same every run.
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR= "$program" </dev/null >"$work/out" 2>"$work/err1"
  [[ $? -eq 5 ]] || fail "no display: status not 5"
  env -u WAYLAND_DISPLAY DISPLAY=:499 "$program" </dev/null >"$work/out" 2>"$work/err2"
  [[ $? -eq 5 ]] || fail ":499: status not 5"
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR= "$program" </dev/null >"$work/out" 2>"$work/err3"
  sed -n 1p "$work/err1" | grep -qx "Aucun affichage graphique n'est disponible." ||
    fail "no display: $(cat "$work/err1")"
  sed -n 1p "$work/err2" | grep -qx "Impossible d'ouvrir l'affichage :499." ||
    fail ":499: $(cat "$work/err2")"
  for err in "$work/err1" "$work/err2"; do
    # The sentence, the report's empty line (CR LF), the report; nothing else.
    [[ $(wc -l <"$err") -eq 3 ]] || fail "other lines: $(cat "$err")"
    expect_fatal_report "$err"
  done
  cmp -s "$work/err1" "$work/err3" || fail "the report differs between two runs"
}

case_environment_sentences() {
  # What a French sentence blames, for the environments that cannot show the
  # window: the driver asked for, the compositor that is not there,
  # XDG_RUNTIME_DIR, the limit of open files. Each row: the environment, and
  # what the first line must say.
  start_server
  printf '\033' >"$work/escape"
  local o="«"$'\u202f' c=$'\u202f'"»"  # French guillemets, their narrow spaces inside
  local rows=(
    "SDL_VIDEODRIVER=garbage|pilote vidéo « garbage »"
    "SDL_VIDEODRIVER=dummy|pilote vidéo « dummy »"
    "SDL_VIDEODRIVER=offscreen|pilote vidéo « offscreen »"
    "DISPLAY= WAYLAND_DISPLAY=nothing-here XDG_RUNTIME_DIR=$work|Aucun compositeur Wayland ne répond sur « nothing-here »"
    "DISPLAY= WAYLAND_DISPLAY=wayland-0 XDG_RUNTIME_DIR=|XDG_RUNTIME_DIR n'est pas défini"
    "DISPLAY= WAYLAND_DISPLAY=wayland-0 XDG_RUNTIME_DIR=$work/missing|XDG_RUNTIME_DIR « $work/missing » est inaccessible"
  )
  for row in "${rows[@]}"; do
    IFS='|' read -r environment expected <<<"$row"
    expected=${expected//« /$o}
    expected=${expected// »/$c}
    # shellcheck disable=SC2086 # the assignments split as a shell would
    env $environment "$program" <"$work/escape" >"$work/out" 2>"$work/err"
    status=$?
    first=$(head -n1 "$work/err")
    echo "$environment: $status, $first"
    [[ $status -eq 5 ]] || fail "$environment: status $status"
    [[ $first == *"$expected"* ]] || fail "$environment: $first"
  done
  # Too few descriptors left: said so, and no library's English line. (The
  # sanitizers' runtime itself needs descriptors to check memory.)
  [[ -n ${DIFFRACTION_SANITIZED:-} ]] && return 0
  for limit in 4 5; do
    # With only standard input, output and error open (none inherited).
    python3 -c 'import os, resource, sys
os.closerange(3, 65536)
resource.setrlimit(resource.RLIMIT_NOFILE, (int(sys.argv[1]), int(sys.argv[1])))
os.execv(sys.argv[2], [sys.argv[2]])' "$limit" "$program" <"$work/escape" >"$work/out" 2>"$work/err"
    status=$?
    [[ $status -eq 5 ]] || fail "ulimit -n $limit: status $status"
    grep -q "ulimit -n" "$work/err" || fail "ulimit -n $limit: $(cat "$work/err")"
    grep -q "error:\|XDG_RUNTIME_DIR is" "$work/err" && fail "ulimit -n $limit: English: $(cat "$work/err")"
  done
}

run_case "$@"
