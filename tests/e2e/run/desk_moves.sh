# Changes of the desk that move the pointer or the primary monitor under the run, on a desk of
# two monitors and on one of three, end nothing and are followed within a second, as in
# desk_changes.sh: the primary moved down, every output off (which shrinks the screen to its
# least) and on again, and the primary split in two logical monitors, made while the run goes
# on. Over 200 changes the X
# server holds no more for the run than a handful of resources beyond what it held before.
source "$E2E_LIB"
source "$(dirname "$0")/../two_monitors.sh"
source "$(dirname "$0")/run_lib.sh"
source "$(dirname "$0")/monitors_lib.sh"
source "$(dirname "$0")/desk_lib.sh"

# moves WITH_MANAGER: the desk's changes, as another program makes them, with a window
# manager or without one.
moves() {
  local outputs
  outputs=$(xrandr --listmonitors | awk 'NR > 1 { print $4 }')
  if [[ $1 == with ]]; then
    echo "primary moved down|xrandr --output DUMMY0 --pos 0x100"
    return
  fi
  cat <<CASES
all off and on again|xrandr $(printf -- '--output %s --off ' $outputs) && sleep 0.3 && xrandr $(printf -- '--output %s --auto ' $outputs) --output DUMMY0 --primary
primary split in two|xrandr --setmonitor split-left 400/106x600/159+0+0 DUMMY0 && xrandr --setmonitor split-right 400/106x600/159+400+0 none
CASES
}

for desk in two three; do
  use_desk "$desk"
  # A window manager puts full-screen windows on the monitors it knows of, which need not be
  # those made by hand, and iconifies them when every monitor goes; without one the run places
  # its windows itself.
  for manager in with without; do
    [[ $manager == with ]] || stop_window_manager
    while IFS='|' read -r name change; do
      echo "case: $name on $desk monitors, $manager a window manager" >&2
      try_change "$name" "$change"
    done < <(moves "$manager")
  done
  e2e_cleanup
done
