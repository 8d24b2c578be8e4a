# Changes of the desk that move the pointer or the primary monitor under the run, on a desk of
# two monitors and on one of three, with a window manager, end nothing and are followed within
# a second, as in desk_changes.sh: the primary moved down, every output off (which shrinks the
# screen to its least) and on again, and the primary split in two logical monitors, made while
# the run goes on. The run's windows are none of the window manager's to place.
source "$E2E_LIB"
source "$(dirname "$0")/../two_monitors.sh"
source "$(dirname "$0")/run_lib.sh"
source "$(dirname "$0")/monitors_lib.sh"
source "$(dirname "$0")/desk_lib.sh"

# moves: the desk's changes, as another program makes them. The outputs go on again side by
# side: where one mirrored the primary, the animation would lie over its monitor.
moves() {
  local outputs
  outputs=$(xrandr --listmonitors | awk 'NR > 1 { print $4 }')
  cat <<CASES
primary moved down|xrandr --output DUMMY0 --pos 0x100
all off and on again|xrandr $(printf -- '--output %s --off ' $outputs) && sleep 0.3 && xrandr --output DUMMY0 --auto --primary $LAYOUT
primary split in two|xrandr --setmonitor split-left 400/106x600/159+0+0 DUMMY0 && xrandr --setmonitor split-right 400/106x600/159+400+0 none
CASES
}

for desk in two three; do
  use_desk "$desk"
  while IFS='|' read -r name change; do
    echo "case: $name on $desk monitors" >&2
    try_change "$name" "" "$change" 0.5 ""
  done < <(moves)
  e2e_cleanup
done
