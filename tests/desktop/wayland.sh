#!/usr/bin/env bash
# Under Debian's weston, with no DISPLAY: native Wayland or nothing. Its X11
# backend inside Xvfb has a seat (keyboard and pointer); its headless
# backend has none, where SDL itself would crash.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# on_wayland SOCKET [NAME=VALUE...] COMMAND...: COMMAND as a client of the
# compositor on SOCKET, and of no X server.
on_wayland() { env -u DISPLAY WAYLAND_DISPLAY="$1" "${@:2}"; }

# start_on_wayland SOCKET INPUT: the program so, in the background, standard
# input from INPUT; $pid is the program's own (not a subshell's, which a
# kill would leave the program running without).
start_on_wayland() {
  env -u DISPLAY WAYLAND_DISPLAY="$1" "$program" <"$2" >"$work/out" 2>"$work/err" &
  pid=$!
}

# from_input escape|empty: the program on wayland-test in the background,
# standard input holding ESC or nothing, until it ends within 10 s.
from_input() {
  printf '\033' >"$work/escape"
  : >"$work/empty"
  start_on_wayland wayland-test "$work/$1"
  wait_exit_any 10
  echo "$1: status $status"
}

case_wayland_native() {
  start_server
  start_weston x11 wayland-test
  for input in escape empty; do
    from_input "$input"
    [[ $status -eq 0 ]] || fail "$input through Wayland: status $status: $(cat "$work/err")"
  done
  # The window's app id, as sent to the compositor, is the desktop entry's.
  if command -v strace >/dev/null; then
    on_wayland wayland-test strace -f -qq -e trace=sendmsg -s 4096 \
      -o "$work/trace" "$program" <"$work/escape" >"$work/out" 2>"$work/err"
    grep -q 'org\.diffraction_simulation\.diffraction' "$work/trace" ||
      fail "the Wayland app id is not the desktop entry's"
  fi
}

# scene_rectangle PATTERN: X,Y,WIDTH,HEIGHT of the first view of weston's
# scene graph ($work/scene) whose description matches PATTERN.
scene_rectangle() {
  awk -v pattern="$1" '$0 ~ pattern {found = 1; next}
    found && /position:/ {gsub(/[(),]/, " "); print $2 "," $3 "," $5 - $2 "," $6 - $3; exit}' \
    "$work/scene"
}

# scene_shows PATTERN [SOCKET]: waits up to 10 s for the scene graph of
# weston on SOCKET (wayland-test) to show a view whose description matches
# PATTERN.
scene_shows() {
  for _ in $(seq 200); do
    on_wayland "${2:-wayland-test}" weston-debug scene-graph >"$work/scene" 2>&1
    grep -q "$1" "$work/scene" && return
    sleep 0.05
  done
}

case_wayland_first_window() {
  # The first window on the outputs of common laptops and screens, under
  # weston's panel: the picture whole on the output (the title bar that
  # libdecor adds above it included), below the panel.
  printf a >"$work/input"
  local output window panel
  for output in 1280x800 1366x768 1920x1080; do
    start_sized_server "$output"
    start_weston x11 wayland-test "$output"
    # As on a desktop, the panel is up before the program starts.
    scene_shows "panel for output"
    start_on_wayland wayland-test "$work/input"
    scene_shows "top-level window '.*$closing"
    window=$(scene_rectangle "top-level window '.*$closing")
    panel=$(scene_rectangle "panel for output")
    [[ -n $window && -n $panel ]] || fail "$output: no window or panel in weston's scene: $(cat "$work/scene")"
    echo "$output: the picture at $window, the panel at $panel"
    IFS=, read -r _ window_y _ _ <<<"$window"
    IFS=, read -r _ _ _ panel_h <<<"$panel"
    (( window_y >= panel_h )) || fail "$output: the picture at $window is under the panel ($panel)"
    # The pointer off the picture, then weston's output as its X11 window
    # shows it, until the picture is there (weston repaints a little later).
    xdotool mousemove 0 0
    for _ in $(seq 50); do
      xwd -silent -root >"$work/output.xwd" &&
        "$window_check" "$work/output.xwd" --input "$work/input" --area "$window" \
          --png "$work/shot.png" >"$work/check" && break
      sleep 0.1
    done
    grep -q "^0 differing" "$work/check" || fail "$output: $(cat "$work/check")"
    kill "$pid"
    wait_exit_any 5
    kill "$wm" && wait "$wm" 2>/dev/null
    kill "$server" && wait "$server" 2>/dev/null
    wm='' server=''
  done
}

case_wayland_without_seat() {
  start_weston headless wayland-test
  for input in escape empty; do
    from_input "$input"
    [[ $status -eq 5 ]] || fail "without a seat: status $status: $(cat "$work/err")"
    grep -q "Wayland" "$work/err" || fail "without a seat: $(cat "$work/err")"
  done
  # The seat is checked whatever SDL_VIDEODRIVER asks: never SDL's crash.
  for driver in wayland wayland,x11 x11,wayland; do
    on_wayland wayland-test SDL_VIDEODRIVER=$driver "$program" <"$work/escape" >"$work/out" 2>"$work/err"
    status=$?
    echo "SDL_VIDEODRIVER=$driver: status $status"
    [[ $status -eq 5 ]] || fail "SDL_VIDEODRIVER=$driver without a seat: status $status"
    grep -q "Wayland\|pilote" "$work/err" || fail "SDL_VIDEODRIVER=$driver: $(cat "$work/err")"
  done
}

case_wayland_compositor_lost() {
  # The compositor dies (SIGKILL, SIGTERM, each) during the scan, in the final
  # wait, or while the input is a silent pipe: error 5 and a French
  # sentence, as for a lost X server, never a silent status 0.
  start_server
  printf a >"$work/input"
  for row in "scan KILL" "wait KILL" "pipe KILL" "scan TERM" "wait TERM" "pipe TERM"; do
    read -r when signal <<<"$row"
    start_weston x11 wayland-lost 1280x1000
    case $when in
      scan) input=/dev/null ;;
      wait) input=$work/input ;;
      pipe) rm -f "$work/fifo"; mkfifo "$work/fifo"; input=$work/fifo ;;
    esac
    start_on_wayland wayland-lost "$input"
    [[ $when == pipe ]] && exec 4>"$work/fifo"
    # The window up (a loaded machine takes seconds), then the compositor
    # goes; a SIGTERM lets it shut down at its own pace first.
    scene_shows "top-level window '$title" wayland-lost
    sleep 0.5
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

run_case "$@"
