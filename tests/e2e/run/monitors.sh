# On a desk of two monitors, one X screen, the run switches the primary monitor to the frame's
# mode and shows the animation there, and covers the other monitor with black; input over the
# other monitor ends it as over the primary, and the end takes the cover down and gives the
# primary its mode back.
source "$E2E_LIB"
source "$(dirname "$0")/run_lib.sh"
source "$(dirname "$0")/../two_monitors.sh"

((EUID == 0)) || { echo "SKIP: Xorg's dummy driver needs root" >&2; exit 77; }

# The desktop's own colour, which must not show on either monitor during the run.
desktop=(0.1882 0.3765 0.7529)  # #3060c0
# second_monitor_maxima: the largest red, green and blue on the second monitor.
second_monitor_maxima() { screen_maxima "${SECOND_MONITOR[@]}"; }
second_monitor_black() { [[ $(second_monitor_maxima) == "0 0 0" ]]; }
second_monitor_desktop() {
  read -r red green blue < <(second_monitor_maxima)
  awk -v r="$red" -v g="$green" -v b="$blue" -v R="${desktop[0]}" -v G="${desktop[1]}" -v B="${desktop[2]}" \
    'function near(a, b) { return a - b < 0.01 && b - a < 0.01 } BEGIN { exit !(near(r, R) && near(g, G) && near(b, B)) }'
}
# primary_shows_field: the animation's 800 x 600 at the primary's corner, and nothing of the
# desktop's blue.
primary_shows_field() {
  read -r red green blue < <(screen_maxima 0 0 800 600)
  awk -v r="$red" -v g="$green" -v b="$blue" 'BEGIN { exit !(r > 0.5 && g > 0.5 && b == 0) }'
}
primary_mode() { xrandr | awk '/ connected primary / { split($4, m, "+"); print m[1] }'; }
primary_mode_is() { [[ $(primary_mode) == "$1" ]]; }

# The cover: the program's window on the second monitor.
cover_window() {
  xwininfo -root -tree | awk -v at="+${SECOND_MONITOR[0]}+${SECOND_MONITOR[1]}" \
    '/"screensaver"/ && $NF == at { print $1 }' | grep .
}

# Each way out over the second monitor: a key typed while the cover has the focus, the left
# button over the cover with the pointer where it is, and the pointer moved onto the cover, to
# the point that in the cover's own coordinates would be the frame's centre, where it was put:
# only measured in the primary's frame is that a movement.
ways_out=(key_in_cover click_in_cover move_over_cover)
key_in_cover() { xdotool windowfocus --sync "$1" && xdotool key a; }
click_in_cover() { xdotool click --window "$1" 1; }
move_over_cover() { xdotool mousemove $((SECOND_MONITOR[0] + 400)) 300; }

for way in "${ways_out[@]}"; do
  echo "case: $way" >&2
  start_two_monitor_xorg
  xsetroot -solid '#3060c0'
  wait_until 5 second_monitor_desktop || fail "the desktop does not show its colour"
  sandbox=$(make_sandbox)
  write_default_settings "$sandbox"
  start_screensaver "$sandbox"
  wait_until 20 primary_shows_field || fail "expected bright red and green and no blue on the primary monitor"
  primary_mode_is 800x600 || fail "the primary monitor is at $(primary_mode) during the run"
  wait_until 5 second_monitor_black || fail "the second monitor shows $(second_monitor_maxima)"
  cover=$(cover_window) || fail "no window over the second monitor"
  expect_running 1
  $way "$cover"
  expect_ended_with_zero 2
  wait_until 5 second_monitor_desktop || fail "the second monitor shows $(second_monitor_maxima) after the end"
  wait_until 5 primary_mode_is 1024x768 || fail "the primary monitor stays at $(primary_mode)"
  e2e_cleanup
done
