#!/usr/bin/env bash
# The display fails the running program: the X server dies or stops
# answering, another client destroys the window, memory runs out. Error 5
# and its report, or the status of the signal; never a hang or a crash.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# server_gone silent_scan|wait: the X server dies during the scan or in the
# final wait; the program ends within two seconds, with a non-zero status
# and a line on standard error; it never hangs.
server_gone() {
  start_server
  start_in "$1"
  kill -9 "$server"
  wait "$server" 2>/dev/null
  server=
  wait_exit 5 2
  expect_fatal_report
}
case_server_gone_during_scan() { server_gone silent_scan; }
case_server_gone_during_wait() { server_gone wait; }

# frozen_server scan|wait: the X server stops answering (SIGSTOP), and a
# SIGTERM, SIGINT or SIGALRM still ends the program within about a second,
# with its status.
frozen_server() {
  start_server
  for signal in TERM INT ALRM; do
    start_in "$1"
    kill -STOP "$server"
    sent=$(now)
    kill "-$signal" "$pid"
    wait_exit_any 5
    took=$(seconds_since "$sent")
    kill -CONT "$server"
    expected=$((128 + $(kill -l "$signal")))
    echo "SIG$signal with the server stopped: status $status after $took s"
    [[ $status -eq $expected ]] || fail "SIG$signal: status $status, expected $expected"
    between "$took" 0 1.6 || fail "SIG$signal: the program took $took s to end"
  done
}
case_frozen_server_during_scan() { frozen_server scan; }
case_frozen_server_during_wait() { frozen_server wait; }

case_x_protocol_error() {
  # Another client destroys the window during the scan: the program's next
  # request on it is refused, which ends the run with error 5 and a French
  # sentence, not with Xlib's report and status 1.
  start_server
  start_on_silent_pipe
  window_request destroy
  # The poll goes on, and the scan draws on; the program may be gone by
  # then, so a broken pipe here is no failure of the test.
  trap '' PIPE
  printf a >&4 2>/dev/null || true
  wait_exit 5 5
  expect_fatal_report
  grep -q "X Error" "$work/err" && fail "Xlib's own report: $(cat "$work/err")"
  grep -q "serveur d'affichage" "$work/err" || fail "no French sentence: $(cat "$work/err")"
  # The refused request named (BadWindow or BadDrawable), with the window.
  grep -qE "^Demande refusée.: code [0-9]+\.[0-9]+, erreur (3|9), identifiant 0x$(printf %x "$wid")\.$" \
    "$work/err" || fail "the refused request not named: $(cat "$work/err")"
}

case_refused_requests() {
  # Another client makes the server refuse one of the program's requests.
  # A drag passing over the window from a source window already gone (a
  # file manager closed during the drag): SDL's answer to that window is
  # refused, and the run goes on to its normal end; the explorer's window
  # destroyed: error 5 and the French sentence, as the program's window.
  # Each row: the arguments, the request, the exit status.
  local rows=(
    "|gone-drag|0"
    "--phaseurs|gone-drag|0"
    "--fente|gone-drag|0"
    "--explorer|gone-drag|0"
    "--explorer|destroy|5"
  )
  start_server
  for row in "${rows[@]}"; do
    IFS='|' read -r arguments request expected <<<"$row"
    local run
    read -r -a run <<<"$arguments"
    if [[ $arguments == --explorer ]]; then
      start_program /dev/null "${run[@]}"
      find_window_named 'Explorateur de la diffraction'
    else
      printf a >"$work/input"
      start_program "$work/input" "${run[@]}"
      find_window
      wait_title "$closing"
    fi
    window_request "$request"
    if [[ $expected -eq 0 ]]; then
      still_running 1
      xdotool mousemove --window "$wid" 20 20 key Escape
      wait_exit 0
      [[ -s $work/err ]] && fail "${arguments:-the run}: said $(cat "$work/err")"
    else
      wait_exit "$expected" 5
      expect_fatal_report
      grep -q "serveur d'affichage" "$work/err" || fail "no French sentence: $(cat "$work/err")"
    fi
    echo "${arguments:-the run}, $request: status $status"
  done
}

case_memory_limits() {
  # No GPU driver is started for a 640 x 480 picture: a complete run in
  # 512 MB of address space. With far too little, error 5 and the French
  # report, never a crash.
  skip_when_sanitized "its shadow memory needs terabytes"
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
      5) expect_fatal_report "$work/err" "at $limit kB" ;;
      *) fail "status $status under ulimit -v $limit: $(cat "$work/err")" ;;
    esac
  done
}

run_case "$@"
