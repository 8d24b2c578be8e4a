# On a desk of two monitors the animation shows on the primary one and a black window covers
# the other, where the desktop would show through; the display's mode and the desktop come
# back when the run ends. Where the primary offers a mode of the frame's size it switches to it
# and the other monitor moves up beside it; where none fits, the frame is fitted into the
# primary as it stands.
source "$E2E_LIB"
source "$(dirname "$0")/../two_monitors.sh"
source "$(dirname "$0")/run_lib.sh"
source "$(dirname "$0")/monitors_lib.sh"

# shows_desktop: the second monitor shows the desktop as it did before the first run.
shows_desktop() {
  # shellcheck disable=SC2046 # "X Y W H"
  [[ $(screen_maxima $(monitor 1)) == "$desktop" ]]
}

start_two_monitor_xorg
xsetroot -solid "#4060a0"  # a desktop that black does not hide
sandbox=$(make_sandbox)
desk="$(monitor 0) $(monitor 1)"
[[ $desk == "0 0 1024 768 1024 0 800 600" ]] || fail "the X server shows $desk"
# shellcheck disable=SC2046
desktop=$(screen_maxima $(monitor 1))
[[ $desktop != "0 0 0" ]] || fail "the desktop is black before the run"

# frame size, and the primary's size during the run
for case in "800 600 800x600" "320 240 1024x768"; do
  read -r width height primary <<<"$case"
  echo "case: a $width x $height frame" >&2
  write_frame_size "$sandbox" "$width" "$height"
  start_animation "$sandbox"
  # The windows settle a moment after they first show.
  wait_until 10 covers screensaver 0 ||
    fail "the animation covers $(window_rect screensaver), the primary is at $(monitor 0)"
  read -r _ _ w h <<<"$(monitor 0)"
  [[ "${w}x$h" == "$primary" ]] || fail "the primary shows ${w}x$h during the run"
  wait_until 10 covers "screensaver cover" 1 ||
    fail "the cover lies at $(window_rect "screensaver cover"), the second monitor at $(monitor 1)"
  # shellcheck disable=SC2046
  [[ $(screen_maxima $(monitor 1)) == "0 0 0" ]] || fail "the second monitor is not black"
  # shellcheck disable=SC2046
  maxima=$(screen_maxima $(monitor 0))
  [[ $maxima != "0 0 0" ]] || fail "no animation on the primary monitor"
  xdotool key Escape
  expect_ended_with_zero 10
  desk="$(monitor 0) $(monitor 1)"
  [[ $desk == "0 0 1024 768 1024 0 800 600" ]] || fail "the X server shows $desk after the run"
  wait_until 10 shows_desktop || fail "the second monitor stays covered after the run"
done
