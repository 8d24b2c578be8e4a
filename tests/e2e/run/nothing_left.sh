# The harness's rule (lib.sh) holds for the runs that would break it first: the Config window,
# a notice about a missing file, and "/s" where no session bus is named. Each run leaves no
# toolkit preferences, no bus address in the home and no bus daemon behind.
source "$E2E_LIB"
source "$(dirname "$0")/run_lib.sh"
source "$(dirname "$0")/../config/config_lib.sh"

unset DBUS_SESSION_BUS_ADDRESS
start_config_display

# expect_nothing_left WHAT: the home holds at most the settings file, and no process of the test
# but the X server (and Wine's) runs.
expect_nothing_left() {
  local entry
  entry=$(cd "$HOME" && find . -mindepth 1 ! -path ./.config ! -path ./.config/metaballs \
    ! -path ./.config/metaballs/metaballs.ini) || true
  [[ -z $entry ]] || fail "$1 left $entry in the home"
  ! pgrep -f 'dbus-(launch|daemon)' -P "$$" >/dev/null || fail "$1 left a session bus running"
}

echo "case: the Config window" >&2
sandbox=$(make_sandbox)
write_default_settings "$sandbox"
open_config "$sandbox"
xdotool key Escape
wait_for_exit "$CONFIG_PID" 10 || fail "the Config window did not close"
expect_nothing_left "/c"

echo "case: a notice, then the animation" >&2
sandbox=$(make_sandbox)
first_start "$sandbox"
expect_nothing_left "the notice"

echo "case: the animation" >&2
start_animation "$sandbox"
xdotool key Escape
expect_ended_with_zero 10
expect_nothing_left "/s"
