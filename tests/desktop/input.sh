#!/usr/bin/env bash
# What drives the run and what ends it: redirected, empty, silent or closed
# standard input, the window's keys, the window manager's close and SIGTERM,
# and nothing left behind.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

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

case_input_write_only() {
  # Standard input opened for writing only (diffraction 0>file, typed for
  # >file), a file's or a pipe's: it cannot be read, which the program says
  # in French, ending with 1 before any window opens.
  local nbsp=$'\u00a0'
  start_server
  for input in file pipe; do
    case $input in
      file) "$program" 0>"$work/input" >"$work/out" 2>"$work/err" & ;;
      pipe) "$program" 0> >(cat >/dev/null) >"$work/out" 2>"$work/err" & ;;
    esac
    pid=$!
    wait_exit 1 5
    grep -qx "diffraction$nbsp: impossible de lire l'entrée standard$nbsp: elle n'est ouverte qu'en écriture" \
      "$work/err" || fail "a write-only $input: $(cat "$work/err")"
    [[ -s $work/out ]] && fail "a write-only $input: $(cat "$work/out")"
  done
}

# ended_from_outside close|sigSIGNAL silent_scan|wait [SECONDS]: the
# program, in the scan waiting on a silent pipe or in the final wait, and
# still running SECONDS later, is ended by the window manager's close
# (status 0) or by a signal (128 + its number: SIGTERM 143, SIGINT 130,
# SIGALRM from timeout -s ALRM 142) within 3 s.
ended_from_outside() {
  start_server
  start_in "$2"
  [[ -n ${3:-} ]] && still_running "$3"
  case $1 in
    close) window_request close; expected=0 ;;
    sig*) kill "-${1#sig}" "$pid"; expected=$((128 + $(kill -l "${1#sig}"))) ;;
    *) fail "no such ending: $1" ;;
  esac
  wait_exit "$expected" 3
}
case_close_during_scan() { ended_from_outside close silent_scan; }
case_close_during_wait() { ended_from_outside close wait; }
case_sigterm_during_scan() { ended_from_outside sigTERM silent_scan; }
case_sigterm_during_wait() { ended_from_outside sigTERM wait; }
case_sigint_during_scan() { ended_from_outside sigINT silent_scan; }
case_sigalrm_during_scan() { ended_from_outside sigALRM silent_scan; }
case_sigalrm_during_wait() { ended_from_outside sigALRM wait; }
# A poll waits for the pipe; the window stays alive and closable.
case_input_pipe_slow() { ended_from_outside close silent_scan 1; }

case_escape_during_wait_is_a_key() {
  # ESC in the final wait is just a key press: the run ends with 0.
  start_server
  start_in_final_wait
  xdotool key Escape
  wait_exit 0
}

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

run_case "$@"
