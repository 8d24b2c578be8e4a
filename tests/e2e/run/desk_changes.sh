# Another program changes the desk while the run has the primary monitor switched to 800x600:
# each change, made on a desk of two monitors and on one of three, leaves a way out that works.
# No change ends the run by itself (but closing the animation's own window), nor makes a small
# pointer move after it a reason to. After it a key ends the run with status 0 within a
# second, and every monitor that still shows has the mode it had before the run. Within a
# second of each change the animation lies over the primary monitor as it is then and every
# other monitor is black: one turned off and on again stays so for the rest of the run.
source "$E2E_LIB"
source "$(dirname "$0")/../two_monitors.sh"
source "$(dirname "$0")/run_lib.sh"
source "$(dirname "$0")/monitors_lib.sh"
source "$(dirname "$0")/desk_lib.sh"

# changes: the desk's changes, as another program makes them.
changes() {
  cat <<CASES
no-op|xrandr --output $LAST --mode 800x600 --pos $(monitor_of "$LAST" | awk '{print $1 "x" $2}')
monitor off|xrandr --output $LAST --off
monitor off and on|xrandr --output $LAST --off && sleep 0.3 && xrandr --output $LAST --auto --right-of $BESIDE
moved left|xrandr --output $LAST --left-of DUMMY0
another primary|xrandr --output $LAST --primary
primary to 640x480|xrandr --output DUMMY0 --mode 640x480
cover closed|xdotool windowclose "\$(find_window "screensaver cover")"
main window closed|xdotool windowclose "\$(find_window screensaver)"
CASES
}

for desk in two three; do
  use_desk "$desk"
  while IFS='|' read -r name change; do
    echo "case: $name on $desk monitors" >&2
    try_change "$name" "$change"
  done < <(changes)
  e2e_cleanup
done
