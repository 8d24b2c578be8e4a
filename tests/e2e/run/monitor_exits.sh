# On two monitors, input over the second one ends the run as over the animation, with status
# 0: a key while its black cover has the focus, the left button, and a pointer movement onto
# it, which in frame pixels is a long one. Each way out takes the cover down with it. The frame (320 x 240, for which the primary has no
# mode) is fitted to the primary's 1024 x 768, so a frame pixel is 3.2 monitor pixels.
source "$E2E_LIB"
source "$(dirname "$0")/../two_monitors.sh"
source "$(dirname "$0")/run_lib.sh"
source "$(dirname "$0")/monitors_lib.sh"

readonly SECOND_MONITOR_CENTRE="1424 300"

# drift_onto_second_monitor: from the primary's centre onto the second monitor in steps of 9
# frame pixels, too small to end the run, each given time to be seen in a frame of its own.
drift_onto_second_monitor() {
  local x
  for ((x = 512; x <= 1064; x += 30)); do
    xdotool mousemove "$x" 384
    expect_running 0.25
  done
}

# no_cover: no window covers the second monitor.
no_cover() { ! find_window "screensaver cover"; }

start_two_monitor_xorg
sandbox=$(make_sandbox)
write_frame_size "$sandbox" 320 240

for ending in key move click; do
  echo "case: $ending over the second monitor" >&2
  start_animation "$sandbox"
  wait_until 10 covers "screensaver cover" 1 || fail "no cover over the second monitor"
  case $ending in
    key)
      xdotool windowfocus --sync "$(find_window "screensaver cover")"
      expect_running 1
      xdotool key a
      ;;
    move)
      xdotool mousemove 512 384  # where the program put the pointer
      expect_running 0.5
      # shellcheck disable=SC2086
      xdotool mousemove $SECOND_MONITOR_CENTRE
      ;;
    click)
      drift_onto_second_monitor
      xdotool click 1
      ;;
  esac
  expect_ended_with_zero 10
  wait_until 10 no_cover || fail "the cover stays after the run"
done
