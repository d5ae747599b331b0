#!/usr/bin/env bash
# The scan in its window: its pace, the keys and clicks that stop it, a
# pause, the chain of phasors beside it, and what the run costs.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

case_complete_run() {
  # Paced by the clock on a display with no refresh: a complete scan's
  # length from the window to the closing message, the title telling the
  # state.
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
  shortest=$(scan_plus -0.7) longest=$(scan_plus 1.3)
  [[ -n ${DIFFRACTION_SANITIZED:-} ]] && longest=$(scan_plus 3.3)
  between "$took" "$shortest" "$longest" || fail "the scan took $took s, not $shortest to $longest"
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
  # The pace is timed from the first step to the last as the program
  # released them, which it writes on standard error when asked: the
  # showing of the first and last full-size frames, slow on a loaded
  # machine, is the display's and lies outside.
  export DIFFRACTION_PACE_DETAIL=1
  start_sized_server 3840x2160
  start_program /dev/null --plein-ecran
  find_window
  wait_title "$closing" 20
  local pace steps frames took
  pace=$(grep -F 'Cadence' "$work/err") || fail "no pace on standard error"
  read -r steps frames took <<<"$(grep -oE '[0-9]+(,[0-9]+)?' <<<"$pace" | tr ',\n' '. ')"
  echo "complete scan full screen at 3840 x 2160: $steps steps, $frames frames, $took s"
  (( frames < steps )) || fail "$frames frames for $steps steps: every step was shown"
  # No step before its time; the last late by less than a frame's showing.
  shortest=$(scan_plus -0.001) longest=$(scan_plus 0.35)
  [[ -n ${DIFFRACTION_SANITIZED:-} ]] && longest=$(scan_plus 3.3)
  between "$took" "$shortest" "$longest" || fail "the steps took $took s, not $shortest to $longest"
  xdotool key space
  wait_exit 0
}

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
  longest=$(scan_plus 4.3)
  [[ -n ${DIFFRACTION_SANITIZED:-} ]] && longest=$(scan_plus 6.3)
  between "$took" "$(scan_plus 2.6)" "$longest" || fail "the scan took $took s with a 3-s stop"
  between "$after" "$(scan_plus -2.7)" "$longest" || fail "the scan ended $after s after the continue"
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
  shows_picture && fail "the complete picture: the key did not stop the scan"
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

# key_held_at_start with|without scan|message KEY: KEY held down since
# before the window opened (Enter, which started the program from a
# terminal), under a window manager that gives the new window the focus or
# without one (keys go to the window under the pointer): neither its
# repeats nor its release stop the scan or end the final wait; the next
# key does.
key_held_at_start() {
  start_server
  [[ $1 == with ]] && start_window_manager
  xdotool keydown "$3"
  case $2 in
    scan) start_program; find_window ;;
    message) start_in_final_wait ;;
  esac
  sleep 1.5  # the key repeats meanwhile
  xdotool keyup "$3"
  still_running 0.3
  if [[ $2 == scan ]]; then
    xdotool getwindowname "$wid" | grep -qF 'calcul en cours' ||
      fail "$3 held since the start stopped the scan"
    xdotool key a
    wait_title "$closing" 3
  fi
  xdotool key b
  wait_exit 0
}
case_key_held_at_start() { key_held_at_start with scan Return; }
case_key_held_at_start_without_manager() { key_held_at_start without scan Return; }
case_key_held_at_start_to_message() { key_held_at_start with message Return; }
case_modifier_held_at_start_to_message() { key_held_at_start with message shift; }

case_click_is_a_key() {
  # An interactive whiteboard is a mouse: a click on the picture stops the
  # scan; at the message, a click ends the run.
  start_server
  start_program
  find_window
  sleep 1
  xdotool mousemove --window "$wid" 640 300 click 1
  wait_title "$closing" 3
  shows_picture && fail "the complete picture: the click did not stop the scan"
  still_running 0.3
  xdotool click 1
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

case_phasors_at_every_size() {
  # With --phaseurs, both panes exact at every program pixel's centre where
  # they are between 640 and 731 pixels wide (each screen pixel the program
  # pixel under its centre) and beyond; on a 1024-pixel screen full screen
  # is the screen's size, the panes reduced; on a screen taller than wide
  # they are stacked, the chain below. At the message in full screen,
  # a click on the picture chooses a column and a click on the chain ends
  # the run: the way out on an interactive whiteboard.
  local row screen place
  local rows=(
    '1920x1080 1300x500'
    '1920x1080 1400x900'
    '1366x768 full'
    '1024x768 full'
    '768x1024 full'
  )
  for row in "${rows[@]}"; do
    read -r screen place <<<"$row"
    start_sized_server "$screen"
    start_window_manager
    if [[ $place == full ]]; then
      start_program /dev/null --phaseurs --plein-ecran
      find_window
      size_becomes is "$screen" || fail "$screen: full screen is $(window_size)"
    else
      start_program /dev/null --phaseurs
      find_window
      xdotool windowsize "$wid" "${place%x*}" "${place#*x}"
      size_becomes is "$place" || fail "$screen: the window is $(window_size), not $place"
    fi
    wait_title "$closing"
    read -r w h < <(window_size | tr x ' ')
    local pane=$((h > w ? w : w / 2))
    if (( pane >= 640 )); then
      wait_picture --chain 320 25
      echo "$row: $(tr '\n' ' ' <"$work/check")"
    fi
    if [[ $place == full ]]; then
      # Left of the picture's axis, then the chain's middle.
      if (( h > w )); then
        xdotool mousemove --window "$wid" $((w / 4)) $((h / 4)) click 1
        still_running 0.3
        xdotool mousemove --window "$wid" $((w / 2)) $((h * 3 / 4)) click 1
      else
        xdotool mousemove --window "$wid" $((w / 8)) $((h / 2)) click 1
        still_running 0.3
        xdotool mousemove --window "$wid" $((w * 3 / 4)) $((h / 2)) click 1
      fi
    else
      xdotool key space
    fi
    wait_exit 0
    stop_servers
  done
}

case_phasors_click_stops_scan() {
  # With the view, a click during the scan stops it, as a key does.
  start_server
  start_program /dev/null --phaseurs
  find_window
  sleep 1
  xdotool click 1
  wait_title "$closing" 3
  shows_picture --chain 320 25 && fail "the complete run: the click did not stop the scan"
  xdotool key space
  wait_exit 0
}

# escape_in_pointer_flood scan|message ARGUMENT...: while the pointer moves
# over the picture at 1000 events a second (a drawing tablet, a touch
# screen), ESC during the scan, or at the closing message of a complete run
# where each move chooses the chain's column, ends the run within a second.
escape_in_pointer_flood() {
  local state=$1
  shift
  start_sized_server 1920x1080
  start_window_manager
  start_program /dev/null "$@"
  find_window
  [[ $state == message ]] && wait_title "$closing"
  "$build/tests/pointer_flood" "$wid" 1000 30 &
  local flood=$!
  sleep 2
  sent=$(now)
  xdotool key Escape
  wait_exit_any 40
  took=$(seconds_since "$sent")
  kill "$flood" 2>/dev/null
  wait "$flood" 2>/dev/null
  echo "ESC in a pointer flood ($state, $*): status $status after $took s"
  [[ $status -eq 0 ]] || fail "ESC in a pointer flood: status $status"
  # The sanitized program draws several times slower, and checks for leaks
  # as it ends.
  local longest=1
  [[ -n ${DIFFRACTION_SANITIZED:-} ]] && longest=3
  between "$took" 0 "$longest" || fail "ESC in a pointer flood took $took s"
}
case_pointer_flood_during_scan() { escape_in_pointer_flood scan --phaseurs -f; }
case_pointer_flood_at_message() { escape_in_pointer_flood message --phaseurs -f; }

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

case_resources() {
  # Measured during the scan under Xvfb: resident memory and threads.
  skip_when_sanitized "not measured"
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

run_case "$@"
