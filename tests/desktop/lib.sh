# shellcheck shell=bash
# Helpers for the cases that run the desktop program in a real window on a
# private X server (Xvfb) and drive it as a user would.
#
# Each file beside this one holds the cases of one subject, one function
# each, case_NAME, and ends with run_case "$@"; tests/CMakeLists.txt reads
# their names from those files, so a new function is a new test:
#
#   SUBJECT.sh CASE BUILD_DIR
#
# Each case starts its own servers on free display numbers and stops them.
# Exit status 0 on success, 77 when the case cannot run on this machine.
set -u

title='Diffraction par une ouverture circulaire'
closing='Appuyer sur une touche pour sortir.'
# The error-5 report, as the program writes it on standard error.
fatal_report="Appel de fonction interdit dans module VARDELO  à l'adresse [0-9A-F]\{4\}:[0-9A-F]\{4\}"

case_name=
build=
program=
window_check=
work=
server=  # the X server's pid
wm=      # the window manager's or the compositor's pid
pid=     # the program's pid while it runs
wid=     # its window
status=  # its exit status, once it has ended
scan_seconds=  # a complete scan's length at the pacer's pace

# run_case CASE BUILD_DIR: runs case_CASE of the file that sources this one.
run_case() {
  case_name=$1
  build=$2
  program=$build/diffraction
  window_check=$build/tests/window_check
  work=$(mktemp -d)
  trap cleanup EXIT
  scan_seconds=$("$build/tests/scan_seconds") || fail "no scan length from $build/tests/scan_seconds"
  # A request the X server refuses, when it ends the run, is named on the
  # program's standard error, which a failed case shows.
  export DIFFRACTION_X11_DETAIL=1
  declare -F "case_$case_name" >/dev/null || { echo "unknown case $case_name" >&2; exit 2; }
  "case_$case_name"
  echo "ok: $case_name"
}

cleanup() {
  [[ -n $pid ]] && kill -9 "$pid" 2>/dev/null
  [[ -n $wm ]] && kill "$wm" 2>/dev/null
  [[ -n $server ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}

fail() {
  echo "FAIL ($case_name): $*" >&2
  [[ -s $work/err ]] && { echo "--- program's standard error:" >&2; cat "$work/err" >&2; }
  [[ -s $work/xvfb.log ]] && { echo "--- X server (${DISPLAY:-}):" >&2; cat "$work/xvfb.log" >&2; }
  [[ -f $work/shot.png ]] && cp "$work/shot.png" "${TMPDIR:-/tmp}/diffraction-$case_name.png" &&
    echo "last window picture: ${TMPDIR:-/tmp}/diffraction-$case_name.png" >&2
  exit 1
}

skip_with_kms() {
  [[ -e /dev/dri/card0 ]] && { echo "a KMS device is present: skipped"; exit 77; }
  return 0
}

# skip_when_sanitized REASON
skip_when_sanitized() {
  [[ -n ${DIFFRACTION_SANITIZED:-} ]] && { echo "sanitized: $1"; exit 77; }
  return 0
}

# expect_fatal_report [FILE [WHEN]]: FILE (the program's standard error by
# default) holds the error-5 report.
expect_fatal_report() {
  grep -q "$fatal_report" "${1:-$work/err}" ||
    fail "no error-5 report${2:+ $2}: $(cat "${1:-$work/err}")"
}

# --- Servers

# start_server: an X server with a 1280 x 1024 screen, the program's client
# from then on.
start_server() { start_sized_server 1280x1024; }

# start_sized_server WIDTHxHEIGHT
start_sized_server() {
  # -noreset: a server whose last client leaves resets itself, and SDL opens
  # and closes a probing connection before its own. The display file is
  # emptied here, not only by the redirection: that happens in the
  # background job, which may run after the wait below has read an earlier
  # server's number.
  rm -f "$work/display"
  # A cookie of its own: the server takes no client but the case's. Its
  # number is the lowest free one, which a server started by hand for a
  # number of its own can then not take, and that one's clients (keys,
  # windows destroyed) would reach this server instead. The server reads
  # every cookie of its file, whatever display it names.
  local cookie
  cookie=$(mcookie)
  : >"$work/server_cookie"
  xauth -q -f "$work/server_cookie" add :0 . "$cookie"
  Xvfb -displayfd 3 -auth "$work/server_cookie" -screen 0 "${1}x24" -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/xvfb.log" &
  server=$!
  for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.05
  done
  [[ -s $work/display ]] || fail "Xvfb did not start"
  DISPLAY=:$(head -n1 "$work/display")
  XAUTHORITY=$work/cookies
  export DISPLAY XAUTHORITY
  touch "$XAUTHORITY"
  xauth -q add "$DISPLAY" . "$cookie"
  # Ready when a client can talk to it.
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return
    sleep 0.05
  done
  fail "Xvfb on $DISPLAY does not answer: $(cat "$work/xvfb.log")"
}

# stop_servers: the window manager and the X server stopped, for a case's
# next row on a screen of another size. The old display number goes too: the
# next server's file is emptied only once that server has started.
stop_servers() {
  kill "$wm" "$server" 2>/dev/null
  wait "$wm" "$server" 2>/dev/null
  wm=''
  server=''
  rm -f "$work/display"
}

# A real window manager, as on a teacher's desktop: openbox with its default
# key bindings (Alt+Tab among them).
start_window_manager() {
  command -v openbox >/dev/null || { echo "openbox is missing: skipped"; exit 77; }
  openbox --sm-disable >"$work/wm.log" 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return
    sleep 0.05
  done
  fail "openbox did not start: $(cat "$work/wm.log")"
}

# start_weston x11|headless SOCKET [WIDTHxHEIGHT]: Debian's weston, its pid
# in $wm, on its X11 backend inside the running Xvfb (with a seat: keyboard
# and pointer) or on its headless backend (no seat); a client reaches it
# with WAYLAND_DISPLAY=SOCKET. With a size, the X11 backend's output has it
# and weston-debug can read the compositor's scene graph.
start_weston() {
  command -v weston >/dev/null || { echo "weston is missing: skipped"; exit 77; }
  if [[ ${XDG_RUNTIME_DIR:-} != "$work/runtime" ]]; then
    # libdecor unloads its decoration plugin before the leak check, so the
    # plugin's leaks cannot be told from others: leaks are not checked
    # under Wayland, every other finding of the sanitizers still is.
    [[ -n ${DIFFRACTION_SANITIZED:-} ]] && export ASAN_OPTIONS=detect_leaks=0
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
  fi
  local options=(--backend="$1-backend.so" --socket="$2" --idle-time=0)
  local size=${3:-1280x1000}
  [[ $1 == x11 ]] && options+=(--width="${size%x*}" --height="${size#*x}")
  [[ $# -ge 3 ]] && options+=(--debug)
  weston "${options[@]}" >"$work/weston.log" 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    [[ -S $XDG_RUNTIME_DIR/$2 ]] && return
    sleep 0.05
  done
  fail "weston did not start: $(cat "$work/weston.log")"
}

# --- The program and its window

# start_program [STDIN [ARGUMENT...]]: the program in the background,
# standard input from STDIN (a terminal-less /dev/null by default).
start_program() {
  local input=${1:-/dev/null}
  shift $(( $# > 0 ? 1 : 0 ))
  "$program" "$@" <"$input" >"$work/out" 2>"$work/err" &
  pid=$!
}

find_window() { find_window_named "$title"; }

# find_window_named NAME: the program's shown window whose title holds NAME.
find_window_named() {
  for _ in $(seq 200); do
    wid=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [[ -n $wid ]] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window showed"
    sleep 0.05
  done
  [[ -n $wid ]] || fail "no window"
  # No window manager: keys go to the window under the pointer.
  xdotool mousemove --window "$wid" 20 20
}

window_size() { xwininfo -id "$wid" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }

# size_becomes is|not WIDTHxHEIGHT: waits up to 3 s for the window's size to
# be, or to be other than, WIDTHxHEIGHT; false if it never did.
size_becomes() {
  local size
  for _ in $(seq 60); do
    size=$(window_size)
    [[ $1 == is && $size == "$2" || $1 == not && $size != "$2" ]] && return 0
    sleep 0.05
  done
  return 1
}

# wait_title TEXT [SECONDS]: until the window's title holds TEXT.
wait_title() {
  local limit=${2:-20}
  for _ in $(seq $((limit * 20))); do
    xdotool getwindowname "$wid" 2>/dev/null | grep -qF "$1" && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for the title '$1'"
    sleep 0.05
  done
  fail "the title never held '$1': $(xdotool getwindowname "$wid" 2>&1)"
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

# window_request close|maximize|destroy|gone-drag: the window manager asks
# the window to close, or maximises it; or another client destroys it, or
# drags over it from a window already gone (tests/close_window.cc).
window_request() {
  case $1 in
    close) "$build/tests/close_window" "$wid" ;;
    *) "$build/tests/close_window" "--$1" "$wid" ;;
  esac
}

# shows_picture [window_check options]: whether the window shows that
# picture now.
shows_picture() {
  xwd -silent -id "$wid" >"$work/w.xwd" && "$window_check" "$work/w.xwd" "$@" >/dev/null
}

still_running() {
  sleep "${1:-0.5}"
  kill -0 "$pid" 2>/dev/null || fail "the program ended too early"
}

# wait_exit_any [SECONDS]: until the program ends, its status in $status.
wait_exit_any() {
  local limit=${1:-10}
  for _ in $(seq $((limit * 20))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end within $limit s"
  wait "$pid"
  status=$?
  pid=
}

# wait_exit EXPECTED [SECONDS]
wait_exit() {
  wait_exit_any "${2:-10}"
  [[ $status -eq $1 ]] || fail "exit status $status, expected $1"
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

# For the cases that test the final wait, not the scan: one byte of
# redirected input stops the scan at its first poll, so the window is in the
# final wait at once, showing the picture of that run; the window's keys
# still end the wait.
start_in_final_wait() {
  printf a >"$work/input"
  start_program "$work/input"
  find_window
  wait_title "$closing"
  wait_picture --input "$work/input"
}

# start_in silent_scan|scan|wait: the program in its window, in the scan
# waiting on a silent pipe, in the scan the keyboard drives (half a second
# into it), or in the final wait.
start_in() {
  case $1 in
    silent_scan) start_on_silent_pipe ;;
    scan) start_program; find_window; sleep 0.5 ;;
    wait) start_in_final_wait ;;
    *) fail "no such state: $1" ;;
  esac
}

# keyboard_in_charge: the program started just before runs from the
# window's keys: one stops the scan, the next ends the run.
keyboard_in_charge() {
  find_window
  xdotool key a
  wait_title "$closing"
  xdotool key space
  wait_exit 0
}

# --- Time

now() { date +%s.%N; }
seconds_since() { echo "$(now) - $1" | bc; }
between() { (( $(echo "$1 >= $2 && $1 <= $3" | bc) )); }

# scan_plus SECONDS: the length of a complete scan at the pacer's pace, from
# its first step to its last, plus SECONDS (negative for less).
scan_plus() { echo "$scan_seconds + $1" | bc; }
