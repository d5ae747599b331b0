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
  # XDG_RUNTIME_DIR, an X authority file that never ends; and environments
  # the run goes through as any other, no library's line on standard error
  # (a broken SDL_DYNAMIC_API, usable bounds larger than the screen). Each
  # row: the environment, the status, and what the first line must say
  # (nothing: standard error stays empty).
  start_server
  printf '\033' >"$work/escape"
  local o="«"$'\u202f' c=$'\u202f'"»"  # French guillemets, their narrow spaces inside
  local rows=(
    "SDL_VIDEODRIVER=garbage|5|pilote vidéo « garbage »"
    "SDL_VIDEODRIVER=dummy|5|pilote vidéo « dummy »"
    "SDL_VIDEODRIVER=offscreen|5|pilote vidéo « offscreen »"
    "DISPLAY= WAYLAND_DISPLAY=nothing-here XDG_RUNTIME_DIR=$work|5|Aucun compositeur Wayland ne répond sur « nothing-here »"
    "DISPLAY= WAYLAND_DISPLAY=wayland-0 XDG_RUNTIME_DIR=|5|XDG_RUNTIME_DIR n'est pas défini"
    "DISPLAY= WAYLAND_DISPLAY=wayland-0 XDG_RUNTIME_DIR=$work/missing|5|XDG_RUNTIME_DIR « $work/missing » est inaccessible"
    "XAUTHORITY=/dev/zero|5|Aucun serveur d'affichage ne répond sur $DISPLAY."
    "SDL_DYNAMIC_API=/nonexistent|0|"
    "SDL_DISPLAY_USABLE_BOUNDS=0,0,100000,100000|0|"
  )
  for row in "${rows[@]}"; do
    IFS='|' read -r environment expected_status expected <<<"$row"
    expected=${expected//« /$o}
    expected=${expected// »/$c}
    # shellcheck disable=SC2086 # the assignments split as a shell would
    timeout 30 env $environment "$program" <"$work/escape" >"$work/out" 2>"$work/err"
    status=$?
    first=$(head -n1 "$work/err")
    echo "$environment: $status, $first"
    [[ $status -eq $expected_status ]] || fail "$environment: status $status"
    if [[ -z $expected ]]; then
      [[ -s $work/err ]] && fail "$environment: $(cat "$work/err")"
    else
      [[ $first == *"$expected"* ]] || fail "$environment: $first"
      expect_fatal_report
    fi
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

case_display_not_answering() {
  # A display socket that takes the connection and then never answers, or
  # answers with a header and nothing after it, or with garbage: error 5
  # within a few seconds, a French sentence and the report, no other line.
  # Each row: what the socket sends, and what the first line must say.
  local rows=(
    "silent|ne répond sur"
    "header|ne répond sur"
    "garbage|"
  )
  for row in "${rows[@]}"; do
    IFS='|' read -r answer expected <<<"$row"
    cat >"$work/fake_display.py" <<'PYTHON'
import os, socket, sys, threading, time
# On a free display number, Linux's abstract socket name for it, which the
# X library tries first.
for number in range(400, 600):
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        server.bind(f'\0/tmp/.X11-unix/X{number}')
        break
    except OSError:
        server.close()
server.listen(8)
print(number, flush=True)
held = []
def answer(connection):
    held.append(connection)
    if sys.argv[1] == 'header':  # success, then 256 kB that never come
        connection.sendall(b'\x01\x00\x0b\x00\x00\x00\xff\xff')
    elif sys.argv[1] == 'garbage':
        try:
            while True:
                connection.sendall(os.urandom(4096))
                time.sleep(0.01)
        except OSError:
            pass
while True:
    connection, _ = server.accept()
    threading.Thread(target=answer, args=(connection,), daemon=True).start()
PYTHON
    exec 5< <(exec python3 "$work/fake_display.py" "$answer")
    wm=$!
    read -r number <&5 || fail "$answer: the fake display did not start"
    DISPLAY=:$number env -u WAYLAND_DISPLAY "$program" </dev/null >"$work/out" 2>"$work/err" &
    pid=$!
    started=$(now)
    wait_exit 5 10
    took=$(seconds_since "$started")
    first=$(head -n1 "$work/err")
    echo "$answer: status 5 after $took s, $first"
    between "$took" 0 8 || fail "$answer: $took s to end"
    [[ $first == *"$expected"* && $first == *" :$number."* ]] ||
      fail "$answer: $first"
    expect_fatal_report
    # The sentence and the report: no other line.
    [[ $(grep -c '[[:alpha:]]' "$work/err") -eq 2 ]] || fail "$answer: other lines: $(cat "$work/err")"
    kill "$wm"
    exec 5<&-
    wm=
  done
}

run_case "$@"
