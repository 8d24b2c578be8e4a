# On two monitors, the second one unplugged and plugged back in during the run is black again
# within a second, and a click over it ends the run with status 0; afterwards the desk has the
# modes it had before the run.
source "$E2E_LIB"
source "$(dirname "$0")/../two_monitors.sh"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/../run/monitors_lib.sh"

# second_black: the second monitor shows nothing but black.
second_black() {
  # shellcheck disable=SC2046 # "X Y W H"
  [[ $(screen_maxima $(monitor 1)) == "0 0 0" ]]
}

# no_cover: no window covers the second monitor.
no_cover() { ! find_window "screensaver cover"; }

start_two_monitor_xorg
xsetroot -solid "#4060a0"  # a desktop that black does not hide
sandbox=$(make_sandbox)
write_default_settings "$sandbox"
desk="$(monitor 0) $(monitor 1)"
start_animation "$sandbox"
wait_until 10 second_black || fail "the second monitor is not covered"
xrandr --output DUMMY1 --off
# The program takes the cover down once the system has told it that the monitor went.
wait_until 5 no_cover || fail "the cover stays after its monitor went"
xrandr --output DUMMY1 --auto --right-of DUMMY0
wait_until 1 second_black || fail "the second monitor shows the desktop after it came back"
expect_running 0.5
read -r x y w h <<<"$(monitor 1)"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
expect_ended_with_zero 5
[[ "$(monitor 0) $(monitor 1)" == "$desk" ]] ||
  fail "the desk is $(monitor 0) $(monitor 1) after the run, $desk before"
