#!/usr/bin/env bash
# Runs the desktop program in a real window on a private X server (Xvfb) and
# drives it as a user would.
#
#   desktop_test.sh CASE BUILD_DIR
#
# Each case is a function below, case_CASE; tests/CMakeLists.txt reads their
# names from this file, so a new function is a new test. Each case starts
# its own server on a free display number and stops it.
# Exit status 0 on success, 77 when the case cannot run on this machine.
set -u
case_name=$1
build=$2
program=$build/diffraction
window_check=$build/tests/window_check
close_window=$build/tests/close_window
title='Diffraction par une ouverture circulaire'
closing='Appuyer sur une touche pour sortir.'

work=$(mktemp -d)
server=
pid=
cleanup() {
  [[ -n $pid ]] && kill -9 "$pid" 2>/dev/null
  [[ -n ${wm:-} ]] && kill "$wm" 2>/dev/null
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

# start_server [WIDTHxHEIGHT]
start_server() {
  # -noreset: a server whose last client leaves resets itself, and SDL opens
  # and closes a probing connection before its own.
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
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

# A real window manager, as on a teacher's desktop: openbox with its default
# key bindings (Alt+Tab among them).
wm=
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

window_size() { xwininfo -id "$wid" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }

now() { date +%s.%N; }
seconds_since() { echo "$(now) - $1" | bc; }
between() { (( $(echo "$1 >= $2 && $1 <= $3" | bc) )); }

# start_program [STDIN [ARGUMENT...]]: the program in the background,
# standard input from STDIN (a terminal-less /dev/null by default).
start_program() {
  local input=${1:-/dev/null}
  shift $(( $# > 0 ? 1 : 0 ))
  "$program" "$@" <"$input" >"$work/out" 2>"$work/err" &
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

still_running() {
  sleep "${1:-0.5}"
  kill -0 "$pid" 2>/dev/null || fail "the program ended too early"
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

# --- The cases: one function each, case_NAME; tests/CMakeLists.txt makes a
# CTest test of every one it finds here.

case_complete_run() {
  # Paced by the clock on a display with no refresh: about 5.8 s from the
  # window to the closing message, the title telling the state.
  start_server
  start_program
  find_window
  shown=$(now)
  xdotool getwindowname "$wid" | grep -qF 'calcul en cours' || fail "title during the scan"
  wait_title "$closing"
  took=$(seconds_since "$shown")
  echo "complete scan: $took s"
  # The sanitized program computes several times slower; on a loaded
  # machine it may fall a little behind the pace.
  longest=7
  [[ -n ${DIFFRACTION_SANITIZED:-} ]] && longest=9
  between "$took" 5 "$longest" || fail "the scan took $took s, not 5 to $longest"
  wait_picture
  xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (96 x 96)' || fail "no 96 x 96 window icon"
  still_running
  xdotool key shift  # a modifier alone ends the wait
  wait_exit 0
  [[ -s $work/out ]] && fail "end_program printed: $(cat "$work/out")"
}

case_big_screen_pace() {
  # Full screen on a 3840 x 2160 screen with the software renderer, where
  # showing a frame takes longer than a step: fewer frames, the same pace.
  start_server 3840x2160
  start_program /dev/null --plein-ecran
  find_window
  shown=$(now)
  wait_title "$closing" 20
  took=$(seconds_since "$shown")
  echo "complete scan full screen at 3840 x 2160: $took s"
  longest=6.4
  [[ -n ${DIFFRACTION_SANITIZED:-} ]] && longest=9
  between "$took" 5.2 "$longest" || fail "the scan took $took s, not 5.2 to $longest"
  xdotool key space
  wait_exit 0
}

case_key_stops_part_way() {
  # A key 2 s after the window stops the scan there, not at its end.
  start_server
  start_program
  find_window
  shown=$(now)
  sleep 2
  xdotool key a
  wait_title "$closing" 3
  took=$(seconds_since "$shown")
  echo "stopped after $took s"
  between "$took" 2 3 || fail "the message came $took s after the window"
  xwd -silent -id "$wid" >"$work/w.xwd"
  "$window_check" "$work/w.xwd" >/dev/null && fail "the complete picture: the key did not stop the scan"
  xdotool key b
  wait_exit 0
}

case_held_key_across_message() {
  # Holding the key that stops the scan: its automatic repeat does not end
  # the wait; a new press does.
  start_server
  start_program
  find_window
  sleep 1
  xdotool keydown x
  wait_title "$closing" 3
  sleep 1.5  # the key repeats meanwhile
  xdotool keyup x
  still_running 0.5
  xdotool key x
  wait_exit 0
}

case_window_manager_keys() {
  # On a desktop with a window manager, at the closing message: Alt+Tab,
  # Super and Alt+Enter leave the program running; Alt+Enter gives full
  # screen with the picture 1440 x 1080, exact at every pixel's centre,
  # and gives the window back; the manager's maximise fills the picture
  # as well; a Shift tap then ends the run.
  start_server 1920x1080
  start_window_manager
  start_in_final_wait
  windowed=$(window_size)
  xdotool key alt+Tab
  still_running 0.5
  xdotool key super
  still_running 0.5
  xdotool key alt+Return
  for _ in $(seq 60); do [[ $(window_size) == 1920x1080 ]] && break; sleep 0.05; done
  [[ $(window_size) == 1920x1080 ]] || fail "Alt+Enter: the window is $(window_size), not full screen"
  wait_picture --input "$work/input"
  grep -q 'picture 1440x1080 at 240,0' "$work/check" || fail "full screen: $(cat "$work/check")"
  xdotool key alt+Return
  for _ in $(seq 60); do [[ $(window_size) == "$windowed" ]] && break; sleep 0.05; done
  [[ $(window_size) == "$windowed" ]] || fail "Alt+Enter again: $(window_size), not $windowed"
  wait_picture --input "$work/input"
  # The window manager's maximise: the picture fills the new size, exact.
  "$close_window" --maximize "$wid"
  for _ in $(seq 60); do [[ $(window_size) != "$windowed" ]] && break; sleep 0.05; done
  [[ $(window_size) != "$windowed" ]] || fail "the window manager did not maximise the window"
  wait_picture --input "$work/input"
  echo "maximised: $(cat "$work/check")"
  still_running 0.5
  xdotool key shift
  wait_exit 0
}

case_minimum_size() {
  # Under a window manager the window cannot be made smaller than 640 x 480.
  start_server
  start_window_manager
  start_in_final_wait
  xdotool windowsize "$wid" 300 200
  sleep 0.5
  read -r w h < <(window_size | tr x ' ')
  (( w >= 640 && h >= 480 )) || fail "the window was shrunk to ${w}x$h"
  wait_picture --input "$work/input"
  xdotool key Escape
  wait_exit 0
}

case_phasors_view() {
  # With --phaseurs: the picture on the left, exact at every program pixel's
  # centre, and the chain of the column last summed on the right, also exact;
  # after the scan, the pointer over a column (either side of the axis)
  # shows that column's chain; a key still ends the run.
  start_server
  start_program /dev/null --phaseurs
  find_window
  [[ $(window_size) == 1280x480 ]] || fail "the window is $(window_size), not 1280x480"
  wait_title "$closing"
  wait_picture --chain 320 25
  xdotool mousemove --window "$wid" $((320 - 82)) 100
  wait_picture --chain 82 25
  xdotool mousemove --window "$wid" $((320 + 109)) 400 click 1
  wait_picture --chain 109 25
  still_running 0.3  # pointing never ends the run
  xdotool key shift
  wait_exit 0
}

case_phasors_click_stops_scan() {
  # With the view, a click during the scan stops it, as a key does.
  start_server
  start_program /dev/null --phaseurs
  find_window
  sleep 1
  xdotool click 1
  wait_title "$closing" 3
  xwd -silent -id "$wid" >"$work/w.xwd"
  "$window_check" "$work/w.xwd" --chain 320 25 >/dev/null && fail "the complete run: the click did not stop the scan"
  xdotool key space
  wait_exit 0
}

case_title_in_every_locale() {
  # The title the window manager shows, em dash and accents included, in a
  # UTF-8 locale and in the C locale: _NET_WM_NAME and WM_NAME, as decoded.
  start_server
  start_window_manager
  printf a >"$work/input"
  for locale in C.UTF-8 C; do
    LANG=$locale LC_ALL=$locale "$program" <"$work/input" >"$work/out" 2>"$work/err" &
    pid=$!
    find_window
    wait_title "$closing"
    for property in _NET_WM_NAME WM_NAME; do
      shown=$(LC_ALL=C.UTF-8 xprop -id "$wid" "$property")
      [[ $shown == "$property(UTF8_STRING) = \"$title — $closing\"" ]] ||
        fail "LANG=$locale: $shown"
    done
    xdotool key space
    wait_exit 0
  done
}

case_click_is_a_key() {
  # An interactive whiteboard is a mouse: a click on the picture stops the
  # scan; at the message, a click ends the run.
  start_server
  start_program
  find_window
  sleep 1
  xdotool mousemove --window "$wid" 640 300 click 1
  wait_title "$closing" 3
  xwd -silent -id "$wid" >"$work/w.xwd"
  "$window_check" "$work/w.xwd" >/dev/null && fail "the complete picture: the click did not stop the scan"
  still_running 0.3
  xdotool click 1
  wait_exit 0
}

case_laptop_window() {
  # On a 1280 x 800 laptop screen the first window is the largest exact size
  # that fits with the frame, about 1000 x 750, exact at every centre.
  start_server 1280x800
  start_window_manager
  start_in_final_wait
  sleep 0.3  # the frame's size is known a moment after the window shows
  read -r w h < <(window_size | tr x ' ')
  echo "window ${w}x$h"
  (( w >= 980 && w <= 1060 && h >= 735 && h <= 795 )) || fail "the window is ${w}x$h"
  wait_picture --input "$work/input"
  xdotool key space
  wait_exit 0
}

case_full_screen_option() {
  # --plein-ecran and -f open in full screen; Alt+Enter gives a window back.
  start_server 1920x1080
  start_window_manager
  for option in --plein-ecran -f; do
    start_program /dev/null "$option"
    find_window
    for _ in $(seq 60); do [[ $(window_size) == 1920x1080 ]] && break; sleep 0.05; done
    [[ $(window_size) == 1920x1080 ]] || fail "$option: the window is $(window_size)"
    xdotool key alt+Return
    for _ in $(seq 60); do [[ $(window_size) != 1920x1080 ]] && break; sleep 0.05; done
    [[ $(window_size) != 1920x1080 ]] || fail "$option: Alt+Enter left full screen on"
    xdotool key Escape
    wait_exit 0
  done
}

case_framed_window_on_screen() {
  # The initial window with its frame lies within a 1280 x 1024 screen.
  start_server
  start_window_manager
  start_program
  find_window
  sleep 0.5
  frame=$(xwininfo -id "$wid" -frame)
  read -r x y w h < <(awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}' <<<"$frame")
  extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r left right top bottom <<<"${extents:-0 0 0 0}"
  echo "window ${w}x$h at $x,$y, frame $left $right $top $bottom"
  (( x - left >= 0 && y - top >= 0 && x + w + right <= 1280 && y + h + bottom <= 1024 )) ||
    fail "the framed window leaves the screen"
  xdotool key Escape
  wait_exit 0
}

case_input_file_key() {
  start_server
  printf a >"$work/input"
  start_program "$work/input"
  find_window
  wait_picture --input "$work/input"
  still_running
  xdotool key x
  wait_exit 0
}

case_input_file_escape() {
  start_server
  printf '\033' >"$work/input"
  start_program "$work/input"
  wait_exit 0 5
}

case_input_empty() {
  start_server
  start_program /dev/null
  still_running 1  # /dev/null is not input: the keyboard stays in charge
  { kill -9 "$pid"; wait "$pid"; } 2>/dev/null
  pid=
  : >"$work/input"
  start_program "$work/input"
  wait_exit 0 5
}

case_input_pipe_slow() {
  # A poll waits for the pipe; the window stays alive and closable.
  start_server
  start_on_silent_pipe
  still_running 1
  "$close_window" "$wid"
  wait_exit 0 3
}

case_close_during_wait() {
  start_server
  start_in_final_wait
  "$close_window" "$wid"
  wait_exit 0 3
}

case_sigterm_during_wait() {
  start_server
  start_in_final_wait
  kill -TERM "$pid"
  wait_exit 143 3
}

case_escape_during_wait_is_a_key() {
  # ESC in the final wait is just a key press: the run ends with 0.
  start_server
  start_in_final_wait
  xdotool key Escape
  wait_exit 0
}

case_idle_wait() {
  # The final wait sleeps: under 1 % of a core over five seconds.
  start_server
  start_in_final_wait
  ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  before=$(ticks)
  sleep 5
  used=$(( $(ticks) - before ))
  hz=$(getconf CLK_TCK)
  echo "processor time in 5 s of waiting: $used ticks of 1/$hz s"
  (( used * 100 <= 5 * hz )) || fail "the wait used $used ticks in 5 s"
  xdotool key space
  wait_exit 0
}

# server_gone scan|wait: the X server dies during the scan or in the final
# wait; the program ends within two seconds, with a non-zero status and a
# line on standard error; it never hangs.
server_gone() {
  start_server
  if [[ $1 == scan ]]; then
    start_on_silent_pipe
  else
    start_in_final_wait
  fi
  kill -9 "$server"
  wait "$server" 2>/dev/null
  server=
  wait_exit 5 2
  grep -q "Appel de fonction interdit dans module VARDELO" "$work/err" ||
    fail "no error-5 report on standard error"
}
case_server_gone_during_scan() { server_gone scan; }
case_server_gone_during_wait() { server_gone wait; }

case_escape_with_silent_input() {
  # Standard input a pipe that never sends a byte (sleep 60 | diffraction):
  # the title says the input drives the scan, and ESC in the window ends the
  # run all the same.
  start_server
  start_on_silent_pipe
  wait_title "Échap l'arrête"
  xdotool key Escape
  wait_exit 0 2
}

# frozen_server scan|wait: the X server stops answering (SIGSTOP), and a
# SIGTERM or SIGINT still ends the program within about a second, with its
# status.
frozen_server() {
  start_server
  for signal in TERM INT; do
    if [[ $1 == scan ]]; then
      start_program
      find_window
      sleep 0.5
    else
      start_in_final_wait
    fi
    kill -STOP "$server"
    sent=$(now)
    kill "-$signal" "$pid"
    wait_exit_any 5
    took=$(seconds_since "$sent")
    kill -CONT "$server"
    [[ $signal == TERM ]] && expected=143 || expected=130
    echo "SIG$signal with the server stopped: status $status after $took s"
    [[ $status -eq $expected ]] || fail "SIG$signal: status $status, expected $expected"
    between "$took" 0 1.6 || fail "SIG$signal: the program took $took s to end"
  done
}
case_frozen_server_during_scan() { frozen_server scan; }
case_frozen_server_during_wait() { frozen_server wait; }

case_stopped_and_continued() {
  # Stopped for 3 s in the middle of the scan (SIGSTOP, then SIGCONT): the
  # scan goes on at its pace and ends about 3 s later than without, not at
  # once after the continue.
  start_server
  start_program
  find_window
  shown=$(now)
  sleep 2
  kill -STOP "$pid"
  sleep 3
  kill -CONT "$pid"
  continued=$(now)
  wait_title "$closing"
  took=$(seconds_since "$shown")
  after=$(seconds_since "$continued")
  echo "the scan took $took s, $after s of it after the continue"
  longest=10
  [[ -n ${DIFFRACTION_SANITIZED:-} ]] && longest=12
  between "$took" 8.3 "$longest" || fail "the scan took $took s with a 3-s stop"
  between "$after" 3 "$longest" || fail "the scan ended $after s after the continue"
  xdotool key space
  wait_exit 0
}

case_no_process_left() {
  # Without a session bus (with dbus-launch installed or not), the program
  # leaves no process behind: no bus of its own, nothing else.
  start_server
  printf '\033' >"$work/escape"
  session_buses() { pgrep -f 'dbus-launch --autolaunch|dbus-daemon.*--session' | sort; }
  before=$(session_buses)
  env -u DBUS_SESSION_BUS_ADDRESS "$program" <"$work/escape" >"$work/out" 2>"$work/err" &
  pid=$!
  started_by=$pid
  wait_exit 0 10
  sleep 0.3
  new=$(comm -13 <(echo "$before") <(session_buses))
  [[ -z $new ]] || fail "a session bus left behind: $(ps -o pid,args -p "${new//$'\n'/,}")"
  children=$(ps -eo ppid=,pid=,args= | awk -v p="$started_by" '$1 == p')
  [[ -z $children ]] || fail "left behind: $children"
}

case_close_during_scan() {
  start_server
  start_on_silent_pipe
  "$close_window" "$wid"
  wait_exit 0 3
}

case_sigterm_during_scan() {
  start_server
  start_on_silent_pipe
  kill -TERM "$pid"
  wait_exit 143 3
}

case_installed_desktop_entry() {
  # Installed into a prefix, started as a desktop launcher starts it: the
  # entry's Exec line, standard input /dev/null. The entry, the metainfo, the
  # icons and the window's class are one id.
  prefix=$work/prefix
  cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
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
  grep -Eqx 'Exec=xdg-open /.*/doc/diffraction/guide/index.html' "$entry" || fail "no guide action"
  # Clean: no error, no warning, no hint; AppStream's pedantic check too.
  report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
  [[ -z $report ]] || fail "desktop-file-validate: $report"
  appstreamcli validate --pedantic --no-net "$metainfo" >"$work/as.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/as.log")"
  grep -q '^[EWIP]:' "$work/as.log" && fail "appstreamcli validate --pedantic: $(cat "$work/as.log")"
  # Both manual pages render at 80 columns without a warning.
  # The guide's tables are tables in its page.
  grep -q '<table>' "$prefix/share/doc/diffraction/guide/index.html" || fail "the guide's page has no table"
  grep -q '^|' "$prefix/share/doc/diffraction/guide/index.html" && fail "raw Markdown tables in the guide's page"
  "$prefix/bin/diffraction-profil" --tableur | head -n2 | grep -q '^0;0;' || fail "the installed diffraction-profil"
  for page in man1/diffraction.1 fr/man1/diffraction.1 man1/diffraction-profil.1 fr/man1/diffraction-profil.1; do
    warnings=$(LANG=C.UTF-8 MANWIDTH=80 man -l "$prefix/share/man/$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "man $page: $warnings"
  done
  exec_line=$(awk '/^\[/ {main = $0 == "[Desktop Entry]"} main && /^Exec=/ {print substr($0, 6)}' "$entry")
  grep -qx 'Exec=diffraction --phaseurs' "$entry" || fail "no action with the chain of phasors"
  start_server
  (cd / && PATH=$prefix/bin:$PATH exec $exec_line) </dev/null >"$work/out" 2>"$work/err" &
  pid=$!
  find_window
  [[ $(xprop -id "$wid" WM_CLASS) == "WM_CLASS(STRING) = \"$id\", \"$id\"" ]] ||
    fail "the window's class: $(xprop -id "$wid" WM_CLASS)"
  xdotool key a  # the keyboard is in charge: a key stops the scan
  wait_title "$closing"
  xdotool key shift
  wait_exit 0
  # make uninstall's script leaves the prefix empty.
  cmake -DMANIFEST="$build/install_manifest.txt" -DPREFIX="$prefix" \
    -P "$(dirname "$0")/../tools/uninstall.cmake" >/dev/null || fail "uninstall failed"
  left=$(find "$prefix" -mindepth 1)
  [[ -z $left ]] || fail "left after uninstall: $left"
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

case_stdin_closed() {
  # Standard input closed: the keyboard is in charge, as with /dev/null.
  start_server
  "$program" <&- >"$work/out" 2>"$work/err" &
  pid=$!
  keyboard_in_charge
}

case_stdout_stderr_closed() {
  start_server
  "$program" </dev/null >&- 2>&- &
  pid=$!
  keyboard_in_charge
}

case_memory_limits() {
  # No GPU driver is started for a 640 x 480 picture: a complete run in
  # 512 MB of address space. With far too little, error 5 and the French
  # report, never a crash.
  [[ -n ${DIFFRACTION_SANITIZED:-} ]] && { echo "sanitized: its shadow memory needs terabytes"; exit 77; }
  start_server
  printf a >"$work/input"
  (ulimit -v 524288 && exec "$program") <"$work/input" >"$work/out" 2>"$work/err" &
  pid=$!
  find_window
  wait_title "$closing"
  wait_picture --input "$work/input"
  xdotool key space
  wait_exit 0
  for limit in 102400 32768 28672 24576; do
    (ulimit -v $limit && exec "$program") </dev/null >"$work/out" 2>"$work/err" &
    pid=$!
    # Until the window shows or the program has ended.
    shown=
    for _ in $(seq 200); do
      kill -0 "$pid" 2>/dev/null || break
      shown=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n1)
      [[ -n $shown ]] && break
      sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
      [[ -n $shown ]] || fail "running without a window at $limit kB"
      xdotool mousemove --window "$shown" 20 20 key Escape
    fi
    wait_exit_any
    echo "ulimit -v $limit: status $status"
    case $status in
      0) ;;
      5) grep -q "Appel de fonction interdit dans module VARDELO" "$work/err" ||
           fail "error 5 without its report at $limit kB" ;;
      *) fail "status $status under ulimit -v $limit: $(cat "$work/err")" ;;
    esac
  done
}

case_resources() {
  # Measured during the scan under Xvfb: resident memory and threads.
  [[ -n ${DIFFRACTION_SANITIZED:-} ]] && { echo "sanitized: not measured"; exit 77; }
  start_server
  start_program
  find_window
  sleep 3
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
  threads=$(awk '/^Threads:/ {print $2}' "/proc/$pid/status")
  size=$(awk '/^VmSize:/ {print $2}' "/proc/$pid/status")
  echo "resident $rss kB, address space $size kB, $threads threads"
  (( rss <= 40960 )) || fail "resident memory $rss kB"
  (( threads <= 4 )) || fail "$threads threads"
  xdotool key Escape
  wait_exit 0
}

case_x_protocol_error() {
  # Another client destroys the window during the scan: the program's next
  # request on it is refused, which ends the run with error 5 and a French
  # sentence, not with Xlib's report and status 1.
  start_server
  start_on_silent_pipe
  "$close_window" --destroy "$wid"
  # The poll goes on, and the scan draws on; the program may be gone by
  # then, so a broken pipe here is no failure of the test.
  trap '' PIPE
  printf a >&4 2>/dev/null || true
  wait_exit 5 5
  grep -q "Appel de fonction interdit dans module VARDELO" "$work/err" ||
    fail "no error-5 report on standard error"
  grep -q "X Error" "$work/err" && fail "Xlib's own report: $(cat "$work/err")"
  grep -q "serveur d'affichage" "$work/err" || fail "no French sentence: $(cat "$work/err")"
}

case_dead_pipe_no_display() {
  # No display, and standard error a pipe whose reader has gone: the status
  # is still the error's number, not a death by SIGPIPE.
  [[ -e /dev/dri/card0 ]] && { echo "a KMS device is present: skipped"; exit 77; }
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
  [[ -e /dev/dri/card0 ]] && { echo "a KMS device is present: skipped"; exit 77; }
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
    grep -q "Appel de fonction interdit dans module VARDELO  à l'adresse [0-9A-F]\{4\}:[0-9A-F]\{4\}" "$err" ||
      fail "no report: $(cat "$err")"
  done
  cmp -s "$work/err1" "$work/err3" || fail "the report differs between two runs"
}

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
  [[ $status -eq 0 ]] && grep -qx 'diffraction [0-9.]*' "$work/out" || fail "--version: $(cat "$work/out")"
  # An unknown argument is named, wherever it stands.
  for arguments in "--bogus" "--help extra" "extra --phaseurs"; do
    # shellcheck disable=SC2086 # the arguments split as a shell would
    "$program" $arguments >"$work/out" 2>"$work/err"; status=$?
    [[ $status -eq 2 && ! -s $work/out ]] || fail "$arguments: status $status"
    grep -q "argument inconnu" "$work/err" && grep -q -- 'diffraction --help' "$work/err" ||
      fail "$arguments: $(cat "$work/err")"
  done
  grep -q "«"$'\u202f'"extra"$'\u202f'"»" "$work/err" || fail "the wrong argument named: $(cat "$work/err")"
}

# wayland_case native|without_seat
wayland_case() {
  # Under Debian's weston: its X11 backend inside Xvfb has a seat (keyboard
  # and pointer); its headless backend has none, where SDL itself would
  # crash. No DISPLAY: native Wayland or nothing.
  command -v weston >/dev/null || { echo "weston is missing: skipped"; exit 77; }
  # libdecor unloads its decoration plugin before the leak check, so the
  # plugin's leaks cannot be told from others: leaks are not checked here,
  # every other finding of the sanitizers still is.
  [[ -n ${DIFFRACTION_SANITIZED:-} ]] && export ASAN_OPTIONS=detect_leaks=0
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  if [[ $1 == native ]]; then
    start_server
    weston --backend=x11-backend.so --socket=wayland-test --idle-time=0 --width=1280 \
      --height=1000 >"$work/weston.log" 2>&1 &
  else
    weston --backend=headless-backend.so --socket=wayland-test --idle-time=0 \
      >"$work/weston.log" 2>&1 &
  fi
  wm=$!
  for _ in $(seq 100); do [[ -S $XDG_RUNTIME_DIR/wayland-test ]] && break; sleep 0.05; done
  [[ -S $XDG_RUNTIME_DIR/wayland-test ]] || fail "weston did not start: $(cat "$work/weston.log")"
  printf '\033' >"$work/escape"
  : >"$work/empty"
  for input in escape empty; do
    env -u DISPLAY WAYLAND_DISPLAY=wayland-test "$program" <"$work/$input" >"$work/out" 2>"$work/err" &
    pid=$!
    wait_exit_any 10
    echo "$input: status $status"
    if [[ $1 == native ]]; then
      [[ $status -eq 0 ]] || fail "$input through Wayland: status $status: $(cat "$work/err")"
    else
      [[ $status -eq 5 ]] || fail "without a seat: status $status: $(cat "$work/err")"
      grep -q "Wayland" "$work/err" || fail "without a seat: $(cat "$work/err")"
    fi
  done
  # The seat is checked whatever SDL_VIDEODRIVER asks: never SDL's crash.
  if [[ $1 == without_seat ]]; then
    for driver in wayland wayland,x11 x11,wayland; do
      env -u DISPLAY WAYLAND_DISPLAY=wayland-test SDL_VIDEODRIVER=$driver "$program" \
        <"$work/escape" >"$work/out" 2>"$work/err"
      status=$?
      echo "SDL_VIDEODRIVER=$driver: status $status"
      [[ $status -eq 5 ]] || fail "SDL_VIDEODRIVER=$driver without a seat: status $status"
      grep -q "Wayland\|pilote" "$work/err" || fail "SDL_VIDEODRIVER=$driver: $(cat "$work/err")"
    done
  fi
  # The window's app id, as sent to the compositor, is the desktop entry's.
  if [[ $1 == native ]] && command -v strace >/dev/null; then
    env -u DISPLAY WAYLAND_DISPLAY=wayland-test strace -f -qq -e trace=sendmsg -s 4096 \
      -o "$work/trace" "$program" <"$work/escape" >"$work/out" 2>"$work/err"
    grep -q 'org\.diffraction_simulation\.diffraction' "$work/trace" ||
      fail "the Wayland app id is not the desktop entry's"
  fi
}
case_write_failures() {
  # Every tool says in French what it could not write and where, ends with
  # status 1, and leaves no partial file. Each row: the command line, where
  # its output goes (a file, /dev/full, a closed standard output), and what
  # the message must name.
  local snapshot=$build/diffraction-snapshot profile=$build/diffraction-profil
  local rows=(
    "$program --help|stdout:/dev/full|sortie standard|plus de place"
    "$program --version|stdout:closed|sortie standard|fichier est ferm"
    "$profile|stdout:/dev/full|sortie standard|plus de place"
    "$profile|stdout:closed|sortie standard|fichier est ferm"
    "$profile --figure /dev/full|file|/dev/full|plus de place"
    "$snapshot /dev/full|file|/dev/full|plus de place"
    "$snapshot $work/missing/picture.png|file|missing/picture.png|dossier n'existe pas"
    "$snapshot --raw /dev/full|file|/dev/full|plus de place"
  )
  for row in "${rows[@]}"; do
    IFS='|' read -r command output where cause <<<"$row"
    # shellcheck disable=SC2086 # the command line splits as a shell would
    case $output in
      stdout:closed) $command >&- 2>"$work/err" ;;
      stdout:*) $command >"${output#stdout:}" 2>"$work/err" ;;
      *) $command >/dev/null 2>"$work/err" ;;
    esac
    status=$?
    [[ $status -eq 1 ]] || fail "$command ($output): status $status"
    grep -q "impossible d'écrire.*$where.*$cause" "$work/err" ||
      fail "$command ($output): $(cat "$work/err")"
    grep -qi "usage\|error\|cannot" "$work/err" && fail "$command: English: $(cat "$work/err")"
  done
  # A disk that fills up in the middle of a file: nothing left behind.
  mkdir "$work/small"
  if mount -t tmpfs -o size=16k tmpfs "$work/small" 2>/dev/null; then
    "$snapshot" --raw "$work/small/screen.bin" >/dev/null 2>"$work/err"; status=$?
    left=$(ls -A "$work/small")
    umount "$work/small"
    [[ $status -eq 1 ]] || fail "a full disk: status $status"
    grep -q "plus de place" "$work/err" || fail "a full disk: $(cat "$work/err")"
    [[ -z $left ]] || fail "a full disk left: $left"
  else
    echo "no tmpfs to fill here: the full disk's row is not run"
  fi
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
  [[ $status -eq 0 ]] && grep -q '^Utilisation' "$work/out" || fail "--help --version: $(cat "$work/out")"
}

case_wayland_native() { wayland_case native; }

case_wayland_compositor_lost() {
  # The compositor dies (SIGKILL, SIGTERM) during the scan, in the final
  # wait, or while the input is a silent pipe: error 5 and a French
  # sentence, as for a lost X server, never a silent status 0.
  command -v weston >/dev/null || { echo "weston is missing: skipped"; exit 77; }
  [[ -n ${DIFFRACTION_SANITIZED:-} ]] && export ASAN_OPTIONS=detect_leaks=0
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  start_server
  printf a >"$work/input"
  for row in "scan KILL" "wait KILL" "pipe KILL" "scan TERM"; do
    read -r when signal <<<"$row"
    weston --backend=x11-backend.so --socket=wayland-lost --idle-time=0 --width=1280 \
      --height=1000 >"$work/weston.log" 2>&1 &
    wm=$!
    for _ in $(seq 100); do [[ -S $XDG_RUNTIME_DIR/wayland-lost ]] && break; sleep 0.05; done
    case $when in
      scan) input=/dev/null ;;
      wait) input=$work/input ;;
      pipe) rm -f "$work/fifo"; mkfifo "$work/fifo"; input=$work/fifo ;;
    esac
    env -u DISPLAY WAYLAND_DISPLAY=wayland-lost "$program" <"$input" >"$work/out" 2>"$work/err" &
    pid=$!
    [[ $when == pipe ]] && exec 4>"$work/fifo"
    # The window up (a loaded machine takes longer), then the compositor
    # goes; a SIGTERM lets it shut down at its own pace first.
    sleep 2.5
    kill -0 "$pid" 2>/dev/null || fail "$row: the program ended before the compositor"
    kill "-$signal" "$wm"
    wait "$wm" 2>/dev/null
    wm=
    wait_exit_any 15
    [[ $when == pipe ]] && exec 4>&-
    echo "compositor lost ($row): status $status"
    [[ $status -eq 5 ]] || fail "$row: status $status: $(cat "$work/err")"
    grep -q "compositeur Wayland est perdue" "$work/err" || fail "$row: $(cat "$work/err")"
    rm -f "$XDG_RUNTIME_DIR/wayland-lost" "$XDG_RUNTIME_DIR/wayland-lost.lock"
  done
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
case_wayland_without_seat() { wayland_case without_seat; }

case_no_display() {
  [[ -e /dev/dri/card0 ]] && { echo "a KMS device is present: skipped"; exit 77; }
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" </dev/null >"$work/out" 2>"$work/err"
  status=$?
  [[ $status -eq 5 ]] || fail "exit status $status, expected 5"
  grep -q "Appel de fonction interdit dans module VARDELO  à l'adresse [0-9A-F]\{4\}:[0-9A-F]\{4\}" \
    "$work/err" || fail "no error-5 report on standard error"
}

declare -F "case_$case_name" >/dev/null || { echo "unknown case $case_name" >&2; exit 2; }
"case_$case_name"
echo "ok: $case_name"
