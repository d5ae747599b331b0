#!/usr/bin/env bash
# The pattern heard (--son): with SDL's disk driver the samples of the
# audio callback go to a file, which is heard here without speakers; with no
# device the program says so and runs as ever; without the option nothing
# of the run changes, and no audio is opened.
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The sweep the file $1 holds (32-bit floats, two channels, 44100 Hz, from
# the device's opening): its length, the pitch at its middle, the side of
# each half and the times of its clicks, as lines of "name value".
hear() {
  python3 - "$1" <<'PY'
import array, sys
samples = array.array('f')
with open(sys.argv[1], 'rb') as f:
    samples.frombytes(f.read())
left, right, rate = samples[0::2], samples[1::2], 44100
sounding = [i for i in range(len(left)) if left[i] != 0 or right[i] != 0]
start, end = sounding[0], sounding[-1]
print('seconds', (end - start) / rate)
middle = start + (end - start) // 2
window = [left[i] + right[i] for i in range(middle - 2000, middle + 2000)]
crossings = [i for i in range(len(window) - 1) if (window[i] < 0) != (window[i + 1] < 0)]
print('middle_hz', (len(crossings) - 1) / 2 / ((crossings[-1] - crossings[0]) / rate))
energy = lambda channel, a, b: sum(x * x for x in channel[a:b])
print('left_half_left', int(energy(left, start, middle) > energy(right, start, middle)))
print('right_half_right', int(energy(right, middle, end) > energy(left, middle, end)))
# A click jumps from one sample to the next far more than the tones can.
clicks, quiet = [], -1
for i in range(start + 1, end):
    if i > quiet and max(abs(left[i] - left[i - 1]), abs(right[i] - right[i - 1])) > 0.15:
        clicks.append((i - start) / rate)
        quiet = i + rate // 50
print('clicks', ' '.join('%.4f' % t for t in clicks))
PY
}

case_sound_disk() {
  start_server
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/audio.raw
  start_program /dev/null --son
  find_window
  wait_title "$closing"
  wait_picture
  xdotool key s
  sleep 9.5  # the 8-second sweep, in the disk driver's real time
  still_running 0
  xdotool key space
  wait_exit 0
  grep -qF "De gauche à droite" "$work/out" || fail "the mapping was not said: $(cat "$work/out")"
  hear "$work/audio.raw" >"$work/heard" || fail "no sweep in the samples"
  declare -A heard
  while read -r name value; do heard[$name]=$value; done <"$work/heard"
  between "${heard[seconds]}" 7.95 8.05 || fail "a sweep of ${heard[seconds]} s"
  between "${heard[middle_hz]}" 1700 1820 || fail "the centre at ${heard[middle_hz]} Hz, not 1760"
  [[ ${heard[left_half_left]} == 1 && ${heard[right_half_right]} == 1 ]] ||
    fail "the sides: $(cat "$work/heard")"
  # A click at each dark ring, columns 82, 149, 217 and 284 on each side:
  # the place of column c on the right is (320 + c + 0.5) / 641 of 8 s.
  read -ra clicks <<<"${heard[clicks]}"
  (( ${#clicks[@]} == 8 )) || fail "clicks at ${heard[clicks]}"
  local k=0
  for column in -284 -217 -149 -82 82 149 217 284; do
    between "${clicks[k]}" "$(echo "(320 + $column) * 8 / 641" | bc -l)" \
      "$(echo "(320 + $column) * 8 / 641 + 0.005" | bc -l)" ||
      fail "click $k at ${clicks[k]} s, not column $column's"
    k=$((k + 1))
  done
}

# No device: a French sentence, and the run as without the option (S ends
# the final wait like any key).
case_sound_no_device() {
  start_server
  for driver in dummy none; do
    SDL_AUDIODRIVER=$driver start_program /dev/null --son
    find_window
    wait_title "$closing"
    wait_picture
    xdotool key s
    wait_exit 0
    grep -qx "diffraction : aucun périphérique audio n'est disponible : la figure ne sera pas jouée ; le programme continue sans le son." \
      <(sed 's/\xc2\xa0/ /g; s/\xe2\x80\xaf/ /g' "$work/err") || fail "$driver: $(cat "$work/err")"
    wid=
  done
}

# Without --son no audio opens (the disk driver writes no file) and S ends
# the wait; with it, any key still stops the scan, S included.
case_sound_not_asked() {
  start_server
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/audio.raw
  start_program
  find_window
  wait_title "$closing"
  xdotool key s
  wait_exit 0
  [[ ! -e $work/audio.raw ]] || fail "an audio device opened without --son"
  wid=
  start_program /dev/null --son
  find_window
  local started
  started=$(now)
  sleep 1
  xdotool key s
  wait_title "$closing" 5
  between "$(seconds_since "$started")" 1 "$(echo "$scan_seconds - 1" | bc)" || fail "S did not stop the scan"
  xdotool key space
  wait_exit 0
}

run_case "$@"
