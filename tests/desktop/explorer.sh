#!/usr/bin/env bash
# diffraction --explorer in a real window: each key the window is given
# changes it as the explorer drawn in memory after the same keys
# (tests/explorer_check.cc), pixel for pixel, at window sizes from the
# smallest canvas up (below it the canvas is reduced, no longer exact).
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

explorer_title='Explorateur de la diffraction'

# wait_explorer KEY...: until the window shows the explorer after KEY...
wait_explorer() {
  for _ in $(seq 150); do
    xwd -silent -id "$wid" >"$work/w.xwd" 2>/dev/null &&
      "$build/tests/explorer_check" "$work/w.xwd" "$@" >"$work/check" 2>&1 && return 0
    kill -0 "$pid" 2>/dev/null || fail "the explorer ended"
    sleep 0.2
  done
  xwd -silent -id "$wid" | convert xwd:- "$work/shot.png" 2>/dev/null
  fail "the window never showed the explorer after '$*': $(cat "$work/check")"
}

case_explorer_keys() {
  # Each row: the screen, then the keys pressed in turn, as xdotool names
  # them and as the explorer's key table does; click:X,Y is a click at
  # that point of the window (on a profile: the cursor goes there; at
  # 405,595 of the first row's window, the diameter's « + »); "-" names
  # a key of the window's own (Alt+Enter, either Enter key: full screen,
  # the canvas then the screen's).
  local rows=(
    "1280x800|Right Right shift+Right click:300,200 click:405,595|ArrowRight ArrowRight shift+ArrowRight click:300,200 click:405,595"
    "1920x1080|Down shift+Left p Tab a alt+Return|ArrowDown shift+ArrowLeft p Tab a -"
    "2560x1440|Tab shift+Right alt+KP_Enter|Tab shift+ArrowRight -"
    "1024x600|Down Down Down Right r Up Left|ArrowDown ArrowDown ArrowDown ArrowRight r ArrowUp ArrowLeft"
    "1280x800|v Right v Right shift+Left i c Down v|v ArrowRight v ArrowRight shift+ArrowLeft i c ArrowDown v"
  )
  for row in "${rows[@]}"; do
    IFS='|' read -r screen keys names <<<"$row"
    start_sized_server "$screen"
    start_program /dev/null --explorer
    find_window_named "$explorer_title"
    wait_explorer
    local pressed=()
    for key in $keys; do
      if [[ $key == click:* ]]; then
        IFS=, read -r x y <<<"${key#click:}"
        xdotool mousemove --window "$wid" "$x" "$y" click 1
      else
        xdotool key "$key"
      fi
      pressed+=("$(cut -d' ' -f$((${#pressed[@]} + 1)) <<<"$names")")
      wait_explorer "${pressed[@]}"
    done
    if [[ $keys == *alt+Return* || $keys == *alt+KP_Enter* ]]; then
      size_becomes is "$screen" || fail "Alt+Enter: the window is $(window_size), not the screen"
      wait_explorer "${pressed[@]}"
    fi
    xdotool key Escape
    wait_exit 0
    stop_servers
  done
}

case_explorer_no_display() {
  # No display: status 5, as for the program's run, and the French sentence
  # that says why.
  skip_with_kms
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" --explorer </dev/null >"$work/out" 2>"$work/err"
  status=$?
  [[ $status -eq 5 ]] || fail "exit status $status, expected 5"
  grep -q "^diffraction.: Aucun affichage graphique" "$work/err" || fail "said: $(cat "$work/err")"
}

run_case "$@"
