#!/usr/bin/env bash
# The window on a desktop: its size and place on the screen, full screen,
# the window manager's keys and maximise, and the title it shows.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

case_window_manager_keys() {
  # On a desktop with a window manager, at the closing message: Alt+Tab,
  # Super and Alt+Enter leave the program running; Alt+Enter gives full
  # screen with the picture 1440 x 1080, exact at every pixel's centre,
  # and gives the window back, also pressed many times back to back; the
  # manager's maximise fills the picture as well; a Shift tap then ends the
  # run.
  start_sized_server 1920x1080
  start_window_manager
  start_in_final_wait
  windowed=$(window_size)
  xdotool key alt+Tab
  still_running 0.5
  xdotool key super
  still_running 0.5
  xdotool key alt+Return
  size_becomes is 1920x1080 || fail "Alt+Enter: the window is $(window_size), not full screen"
  wait_picture --input "$work/input"
  grep -q 'picture 1440x1080 at 240,0' "$work/check" || fail "full screen: $(cat "$work/check")"
  xdotool key alt+Return
  size_becomes is "$windowed" || fail "Alt+Enter again: $(window_size), not $windowed"
  wait_picture --input "$work/input"
  # Alt+Enter back to back: the manager unmaps the window and moves the
  # focus at each, and SDL's idea of Alt held goes astray; the program
  # still takes each as Alt+Enter, none as Enter.
  for toggle in $(seq 40); do
    xdotool key alt+Return
    kill -0 "$pid" 2>/dev/null || fail "Alt+Enter $toggle times back to back ended the program"
  done
  size_becomes is "$windowed" || fail "40 times Alt+Enter: $(window_size), not $windowed"
  still_running 0.5
  # The window manager's maximise: the picture fills the new size, exact.
  window_request maximize
  size_becomes not "$windowed" || fail "the window manager did not maximise the window"
  wait_picture --input "$work/input"
  echo "maximised: $(cat "$work/check")"
  still_running 0.5
  xdotool key shift
  wait_exit 0
}

case_full_screen_option() {
  # --plein-ecran and -f open in full screen; Alt+Enter gives a window back.
  start_sized_server 1920x1080
  start_window_manager
  for option in --plein-ecran -f; do
    start_program /dev/null "$option"
    find_window
    size_becomes is 1920x1080 || fail "$option: the window is $(window_size)"
    xdotool key alt+Return
    size_becomes not 1920x1080 || fail "$option: Alt+Enter left full screen on"
    xdotool key Escape
    wait_exit 0
  done
}

case_full_screen_without_manager() {
  # With no window manager, -f and Alt+Enter lay the window over the whole
  # screen, the picture centred and exact at every pixel's centre; Alt+Enter
  # gives a window back, exact too, and full screen again. Each row: a
  # screen's size.
  printf a >"$work/input"
  for screen in 1920x1080 1280x1024 1600x900 800x480 1280x480; do
    start_sized_server "$screen"
    start_program "$work/input" -f
    find_window
    wait_title "$closing"
    size_becomes is "$screen" || fail "$screen, -f: the window is $(window_size)"
    place=$(xwininfo -id "$wid" |
      awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x "," y}')
    [[ $place == 0,0 ]] || fail "$screen, -f: the window is at $place"
    wait_picture --input "$work/input"
    echo "$screen, -f: $(cat "$work/check")"
    for toggle in window full; do
      xdotool key alt+Return
      if [[ $toggle == window ]]; then
        size_becomes not "$screen" || fail "$screen: Alt+Enter left full screen on"
      else
        size_becomes is "$screen" || fail "$screen: Alt+Enter again: $(window_size)"
      fi
      wait_picture --input "$work/input"
      echo "$screen, $toggle: $(cat "$work/check")"
    done
    xdotool key Escape
    wait_exit 0
    kill "$server" && wait "$server" 2>/dev/null
    server=
    rm "$work/display"  # the next server's number goes there
  done
}

case_minimum_size() {
  # Under a window manager the window cannot be made smaller than 640 x 480
  # a pane; with the chain on a 1024-pixel screen, than the size it opened
  # at, both panes on the screen.
  local row screen option least
  local rows=(
    '1280x1024 - 640x480'
    '1280x1024 --phaseurs 1280x480'
    '1280x1024 --fente 1280x480'
    '1024x768 --phaseurs 1022x383'
  )
  for row in "${rows[@]}"; do
    read -r screen option least <<<"$row"
    start_sized_server "$screen"
    start_window_manager
    printf a >"$work/input"
    if [[ $option == - ]]; then start_program "$work/input"; else start_program "$work/input" "$option"; fi
    find_window
    wait_title "$closing"
    xdotool windowsize "$wid" 300 200
    sleep 0.5
    read -r w h < <(window_size | tr x ' ')
    (( w >= ${least%x*} && h >= ${least#*x} && w <= ${screen%x*} )) ||
      fail "$row: the window was shrunk to ${w}x$h"
    [[ $option == - ]] && wait_picture --input "$work/input"
    xdotool key Escape
    wait_exit 0
    stop_servers
  done
}

case_laptop_window() {
  # On a 1280 x 800 laptop screen the first window is the largest exact size
  # that fits with the frame, about 1000 x 750, exact at every centre.
  start_sized_server 1280x800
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

case_framed_window_on_screen() {
  # The initial window, centred with its frame, lies within the screen: the
  # frame too for the picture alone; with the chain, the window and its
  # title bar, the frame's one-pixel sides off a screen whose width the
  # exact multiple fills (SIZE, or - for the largest that fits).
  local row screen option size
  local rows=(
    '1280x1024 - -'
    '1920x1080 - -'
    '1280x1024 --phaseurs 1280x480'
    '2560x1440 --phaseurs 2560x960'
    '1280x1024 --fente 1280x480'
    '1024x768 --phaseurs -'
    '1024x600 --phaseurs -'
  )
  for row in "${rows[@]}"; do
    read -r screen option size <<<"$row"
    start_sized_server "$screen"
    start_window_manager
    if [[ $option == - ]]; then start_program; else start_program /dev/null "$option"; fi
    find_window
    sleep 0.5
    frame=$(xwininfo -id "$wid" -frame)
    read -r x y w h < <(awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
      /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}' <<<"$frame")
    extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r left right top bottom <<<"${extents:-0 0 0 0}"
    local width=${screen%x*} height=${screen#*x}
    local margin_left=$((x - left)) margin_right=$((width - x - w - right))
    local margin_top=$((y - top)) margin_bottom=$((height - y - h - bottom))
    echo "$row: window ${w}x$h at $x,$y, frame $left $right $top $bottom"
    if [[ $option == - ]]; then
      (( margin_left >= 0 && margin_right >= 0 )) || fail "$row: the framed window leaves the screen"
    else
      (( x >= 0 && x + w <= width )) || fail "$row: the window leaves the screen"
    fi
    (( margin_top >= 0 && margin_bottom >= 0 )) || fail "$row: the frame leaves the screen"
    (( margin_left - margin_right <= 1 && margin_right - margin_left <= 1 &&
       margin_top - margin_bottom <= 1 && margin_bottom - margin_top <= 1 )) ||
      fail "$row: not centred: margins $margin_left $margin_right $margin_top $margin_bottom"
    [[ $size == - || ${w}x$h == "$size" ]] || fail "$row: the window is ${w}x$h"
    xdotool key Escape
    wait_exit 0
    stop_servers
  done
}

case_title_in_every_locale() {
  # The title the window manager shows, em dash and accents included, in a
  # UTF-8 locale and in the C locale: _NET_WM_NAME and WM_NAME, as decoded.
  # Also on the window SDL recreates for a renderer on OpenGL, as it does
  # where a graphics processor draws: the title is the new window's, and
  # the run ends as any other. Each row: the locale, then the environment.
  start_server
  start_window_manager
  printf a >"$work/input"
  local rows=(
    "C.UTF-8"
    "C"
    "C SDL_FRAMEBUFFER_ACCELERATION=1"
    "C SDL_FRAMEBUFFER_ACCELERATION=opengl"
    "C.UTF-8 SDL_FRAMEBUFFER_ACCELERATION=opengles2"
  )
  for row in "${rows[@]}"; do
    read -r locale environment <<<"$row"
    # The OpenGL driver is unloaded before the leak check, so its leaks
    # cannot be told from others: leaks are not checked on OpenGL, every
    # other finding of the sanitizers still is.
    [[ -n ${DIFFRACTION_SANITIZED:-} && -n $environment ]] &&
      environment+=" ASAN_OPTIONS=detect_leaks=0"
    # shellcheck disable=SC2086 # the assignments split as a shell would
    env LANG="$locale" LC_ALL="$locale" $environment "$program" <"$work/input" >"$work/out" \
      2>"$work/err" &
    pid=$!
    # The window that shows the closing message: SDL's first one may be gone.
    find_window_named "$closing"
    for property in _NET_WM_NAME WM_NAME; do
      shown=$(LC_ALL=C.UTF-8 xprop -id "$wid" "$property")
      [[ $shown == "$property(UTF8_STRING) = \"$title — $closing\"" ]] ||
        fail "$row: $shown"
    done
    xdotool key space
    wait_exit 0
  done
}

run_case "$@"
