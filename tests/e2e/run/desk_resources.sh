# Over 200 changes of the desk, each followed by the run, the X server holds no more for the
# run than a handful of resources beyond what it held before them, as the X-Resource extension
# counts them: a refit frees every window and colormap it replaces. On the desk of three
# monitors, without a window manager, which would only slow each change down.
source "$E2E_LIB"
source "$(dirname "$0")/../two_monitors.sh"
source "$(dirname "$0")/run_lib.sh"
source "$(dirname "$0")/monitors_lib.sh"
source "$(dirname "$0")/desk_lib.sh"

# cover_count: how many covers show.
cover_count() { xdotool search --onlyvisible --name '^screensaver cover$' 2>/dev/null | wc -l; }

# covers_shown N: N covers show.
covers_shown() { [[ $(cover_count) == "$1" ]]; }

# x_resource_total: all that the X server holds for the run's connections.
x_resource_total() { "$X_RESOURCES" "$SCREENSAVER_PID" | awk '$1 == "total" { print $2 }'; }

# many_changes: LAST off and on again 100 times, each change followed by the run.
many_changes() {
  local i covered
  covered=$(cover_count)
  for ((i = 0; i < 100; i++)); do
    xrandr --output "$LAST" --off
    wait_until 2 covers_shown $((covered - 1)) || fail "change $((2 * i + 1)) is not followed"
    xrandr --output "$LAST" --auto --right-of "$BESIDE"
    wait_until 2 covers_shown "$covered" || fail "change $((2 * i + 2)) is not followed"
  done
}

use_desk three
stop_window_manager
start_animation "$SANDBOX"
wait_until 10 black_over "$LAST" || fail "$LAST is not covered before the changes"
held=$(x_resource_total)
many_changes
after=$(x_resource_total)
((after <= held + 5)) ||
  fail "the run's X resources grew from $held to $after: $("$X_RESOURCES" "$SCREENSAVER_PID" | tr '\n' ' ')"
xdotool key Escape
expect_ended_with_zero 1
