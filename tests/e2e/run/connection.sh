# The run's connection to the X server ends under it, on a desk of two monitors and on one of
# three, with the primary switched to 800x600. Another client kills it (xkill of the animation
# or of a cover): the run ends with status 0 and every monitor has its mode from before the
# run again. SIGTERM while the X server is stopped: the run ends within a second with status
# 0, though the server cannot give the modes back then.
source "$E2E_LIB"
source "$(dirname "$0")/../two_monitors.sh"
source "$(dirname "$0")/run_lib.sh"
source "$(dirname "$0")/monitors_lib.sh"

# primary_switched: the run has the primary at the frame's size.
primary_switched() { grep -qx "DUMMY0 800x600" <(output_modes); }

# stop_server: the X server stops; it goes on again at the latest when the test ends.
stop_server() {
  kill -STOP "$X_SERVER_PID"
  E2E_CLEANUP+=("kill -CONT $X_SERVER_PID")
}

# endings: how the run's connection ends, and whether the modes are back after it.
endings() {
  cat <<'CASES'
animation killed|xkill -id "$(find_window screensaver)"|modes back
cover killed|xkill -id "$(find_window "screensaver cover")"|modes back
SIGTERM while the server is stopped|stop_server && kill -TERM "$SCREENSAVER_PID"|server stopped
CASES
}

for desk in two three; do
  conf=$TWO_MONITORS_CONF layout="--output DUMMY1 --mode 800x600 --pos 1024x0"
  if [[ $desk == three ]]; then
    conf=$THREE_MONITORS_CONF
    layout="$layout --output DUMMY2 --mode 800x600 --pos 1824x0"
  fi
  start_two_monitor_xorg "$conf"
  sandbox=$(make_sandbox)
  write_default_settings "$sandbox"
  before=$(output_modes)
  while IFS='|' read -r name ending after; do
    echo "case: $name on $desk monitors" >&2
    start_animation "$sandbox"
    wait_until 10 find_window "screensaver cover" || fail "no cover"
    primary_switched || fail "the primary is not switched: $(output_modes)"
    eval "$ending" >/dev/null || fail "the ending did not take"
    expect_ended_with_zero 1
    if [[ $after == "server stopped" ]]; then
      kill -CONT "$X_SERVER_PID"
      # Given up on: the server did not answer in time.
      # shellcheck disable=SC2086
      xrandr --output DUMMY0 --primary --mode 1024x768 --pos 0x0 $layout
    fi
    [[ $(output_modes) == "$before" ]] || fail "after the run: $(output_modes | tr '\n' ' ')"
  done < <(endings)
  e2e_cleanup
done
