#!/usr/bin/env bash
# Runs the desktop program in a real window on a private X server (Xvfb) and
# drives it as a user would.
#
#   desktop_test.sh CASE BUILD_DIR
#
# Each case starts its own server on a free display number and stops it.
# Exit status 0 on success, 77 when the case cannot run on this machine.
set -u
case_name=$1
build=$2
program=$build/diffraction
window_check=$build/tests/window_check
close_window=$build/tests/close_window
title='Diffraction par une ouverture circulaire'

work=$(mktemp -d)
server=
pid=
cleanup() {
  [[ -n $pid ]] && kill -9 "$pid" 2>/dev/null
  [[ -n $server ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name): $*" >&2
  [[ -s $work/err ]] && { echo "--- program's standard error:" >&2; cat "$work/err" >&2; }
  [[ -s $work/xvfb.log ]] && { echo "--- X server (${DISPLAY:-}):" >&2; cat "$work/xvfb.log" >&2; }
  [[ -f $work/shot.png ]] && cp "$work/shot.png" "${TMPDIR:-/tmp}/diffraction-$case_name.png" &&
    echo "last window picture: ${TMPDIR:-/tmp}/diffraction-$case_name.png" >&2
  exit 1
}

start_server() {
  # -noreset: a server whose last client leaves resets itself, and SDL opens
  # and closes a probing connection before its own.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  server=$!
  for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.05
  done
  [[ -s $work/display ]] || fail "Xvfb did not start"
  export DISPLAY=:$(head -n1 "$work/display")
  # Ready when a client can talk to it.
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return
    sleep 0.05
  done
  fail "Xvfb on $DISPLAY does not answer: $(cat "$work/xvfb.log")"
}

# start_program [STDIN]: the program in the background, standard input from
# STDIN (a terminal-less /dev/null by default).
start_program() {
  "$program" <"${1:-/dev/null}" >"$work/out" 2>"$work/err" &
  pid=$!
}

find_window() {
  for _ in $(seq 200); do
    wid=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n1)
    [[ -n $wid ]] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window showed"
    sleep 0.05
  done
  [[ -n $wid ]] || fail "no window"
  # No window manager: keys go to the window under the pointer.
  xdotool mousemove --window "$wid" 20 20
}

# wait_picture [window_check options]: until the window shows the in-memory
# platform's final screen of the same run.
wait_picture() {
  for _ in $(seq 300); do
    xwd -silent -id "$wid" >"$work/w.xwd" 2>/dev/null &&
      "$window_check" "$work/w.xwd" --png "$work/shot.png" "$@" >"$work/check" && return 0
    sleep 0.2
  done
  fail "the window never showed the expected picture: $(cat "$work/check")"
}

# wait_exit EXPECTED [SECONDS]
wait_exit() {
  local expected=$1 limit=${2:-10} status
  for _ in $(seq $((limit * 20))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end within $limit s"
  wait "$pid"
  status=$?
  pid=
  [[ $status -eq $expected ]] || fail "exit status $status, expected $expected"
}

# The program with a pipe for standard input that holds nothing yet: its
# first poll waits there, in the middle of the scan's first column.
start_on_silent_pipe() {
  mkfifo "$work/fifo"
  start_program "$work/fifo"
  exec 4>"$work/fifo"
  find_window
  still_running 0.5
}

still_running() {
  sleep "${1:-0.5}"
  kill -0 "$pid" 2>/dev/null || fail "the program ended too early"
}

case $case_name in
  complete_run)
    start_server
    start_program
    find_window
    wait_picture
    still_running
    xdotool key shift  # a modifier alone ends the wait
    wait_exit 0
    [[ -s $work/out ]] && fail "end_program printed: $(cat "$work/out")"
    ;;
  input_file_key)
    start_server
    printf a >"$work/input"
    start_program "$work/input"
    find_window
    wait_picture --input "$work/input"
    still_running
    xdotool key x
    wait_exit 0
    ;;
  input_file_escape)
    start_server
    printf '\033' >"$work/input"
    start_program "$work/input"
    wait_exit 0 5
    ;;
  input_empty)
    start_server
    start_program /dev/null
    still_running 1  # /dev/null is not input: the keyboard stays in charge
    { kill -9 "$pid"; wait "$pid"; } 2>/dev/null
    pid=
    : >"$work/input"
    start_program "$work/input"
    wait_exit 0 5
    ;;
  input_pipe_slow)
    # A poll waits for the pipe; the window stays alive and closable.
    start_server
    start_on_silent_pipe
    still_running 1
    "$close_window" "$wid"
    wait_exit 0 3
    ;;
  close_during_wait)
    start_server
    start_program
    find_window
    wait_picture
    "$close_window" "$wid"
    wait_exit 0 3
    ;;
  sigterm_during_wait)
    start_server
    start_program
    find_window
    wait_picture
    kill -TERM "$pid"
    wait_exit 143 3
    ;;
  escape_during_wait_is_a_key)
    # ESC in the final wait is just a key press: the run ends with 0.
    start_server
    start_program
    find_window
    wait_picture
    xdotool key Escape
    wait_exit 0
    ;;
  idle_wait)
    # The final wait sleeps: under 1 % of a core over five seconds.
    start_server
    start_program
    find_window
    wait_picture
    ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
    before=$(ticks)
    sleep 5
    used=$(( $(ticks) - before ))
    hz=$(getconf CLK_TCK)
    echo "processor time in 5 s of waiting: $used ticks of 1/$hz s"
    (( used * 100 <= 5 * hz )) || fail "the wait used $used ticks in 5 s"
    xdotool key space
    wait_exit 0
    ;;
  server_gone_during_scan | server_gone_during_wait)
    # The X server dies: the program ends within two seconds, with a non-zero
    # status and a line on standard error; it never hangs.
    start_server
    if [[ $case_name == server_gone_during_scan ]]; then
      start_on_silent_pipe
    else
      start_program
      find_window
      wait_picture
    fi
    kill -9 "$server"
    wait "$server" 2>/dev/null
    server=
    wait_exit 5 2
    grep -q "Appel de fonction interdit dans module VARDELO" "$work/err" ||
      fail "no error-5 report on standard error"
    ;;
  close_during_scan)
    start_server
    start_on_silent_pipe
    "$close_window" "$wid"
    wait_exit 0 3
    ;;
  sigterm_during_scan)
    start_server
    start_on_silent_pipe
    kill -TERM "$pid"
    wait_exit 143 3
    ;;
  installed_desktop_entry)
    # Installed into a prefix, started as a desktop launcher starts it: the
    # entry's Exec line, standard input /dev/null.
    prefix=$work/prefix
    cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
    entry=$prefix/share/applications/diffraction.desktop
    for file in "$prefix/bin/diffraction" "$entry" \
        "$prefix/share/icons/hicolor/96x96/apps/diffraction.png" \
        "$prefix/share/man/man1/diffraction.1"; do
      [[ -s $file ]] || fail "not installed: $file"
    done
    grep -qx 'Name=Diffraction par une ouverture circulaire' "$entry" || fail "entry name"
    grep -q '^Comment=.*lumière' "$entry" || fail "entry comment"
    grep -Eq '^Categories=(.*;)?Education;' "$entry" || fail "category Education"
    grep -Eq '^Categories=(.*;)?Science;' "$entry" || fail "category Science"
    if command -v desktop-file-validate >/dev/null; then
      desktop-file-validate "$entry" || fail "desktop-file-validate"
    fi
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    start_server
    (cd / && PATH=$prefix/bin:$PATH exec $exec_line) </dev/null >"$work/out" 2>"$work/err" &
    pid=$!
    find_window
    wait_picture
    xdotool key shift
    wait_exit 0
    ;;
  no_display)
    [[ -e /dev/dri/card0 ]] && { echo "a KMS device is present: skipped"; exit 77; }
    env -u DISPLAY -u WAYLAND_DISPLAY "$program" </dev/null >"$work/out" 2>"$work/err"
    status=$?
    [[ $status -eq 5 ]] || fail "exit status $status, expected 5"
    grep -q "Appel de fonction interdit dans module VARDELO  à l'adresse [0-9A-F]\{4\}:[0-9A-F]\{4\}" \
      "$work/err" || fail "no error-5 report on standard error"
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "ok: $case_name"
