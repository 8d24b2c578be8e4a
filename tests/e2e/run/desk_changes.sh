# Another program changes the desk while the run has the primary monitor switched to 800x600:
# each change, made on a desk of two monitors and on one of three, leaves a way out that works.
# No change ends the run by itself (but closing the animation's own window), nor makes a small
# pointer move after it a reason to. After it a key ends the run with status 0 within a second
# (under Wine the end may take a few seconds), and the run's end switches no monitor on or off:
# every monitor that shows has the mode it had before the run, or the one another program gave
# it. Within a second of each change the animation lies over the primary monitor as it is then
# and every other monitor is black: one turned off and on again stays so for the rest of the
# run. A change that moves the primary monitor within the desk, or the pointer with it, is not
# the user's: the run goes on.
source "$E2E_LIB"
source "$(dirname "$0")/../two_monitors.sh"
source "$(dirname "$0")/run_lib.sh"
source "$(dirname "$0")/monitors_lib.sh"
source "$(dirname "$0")/desk_lib.sh"

# changes: the desk's changes, as another program makes them, one a line:
# NAME|BEFORE THE RUN|CHANGE|SECONDS THE RUN GOES ON AFTER IT|A MODE THAT MAY STAY AFTER THE RUN.
changes() {
  cat <<CASES
no-op||xrandr --output $LAST --mode 800x600 --pos $(monitor_of "$LAST" | awk '{print $1 "x" $2}')|0.2|
monitor off||xrandr --output $LAST --off|0.2|
monitor off and on||xrandr --output $LAST --off && sleep 0.3 && xrandr --output $LAST --auto --right-of $BESIDE|0.2|
monitor plugged in|xrandr --output $LAST --off|xrandr --output $LAST --auto --right-of $BESIDE|0.2|
moved left||xrandr --output $LAST --left-of DUMMY0|2|
monitor added left||xrandr --output $LAST --off && sleep 0.3 && xrandr --output $LAST --auto --left-of DUMMY0|2|
another primary||xrandr --output $LAST --primary|2|
primary to 640x480||xrandr --output DUMMY0 --mode 640x480|0.2|DUMMY0 640x480
cover closed||xdotool windowclose "\$(find_window "screensaver cover")"|0.2|
main window closed||xdotool windowclose "\$(find_window screensaver)"||
CASES
}

# Not yet under Wine. The cover of a monitor switched on during the run lands over the primary,
# though Wine lists that monitor where it is. An X window that another client destroys is none
# of Windows' events.
not_under_wine=("monitor plugged in" "cover closed" "main window closed")

for desk in two three; do
  use_desk "$desk"
  while IFS='|' read -r name setup change runs kept; do
    if [[ -n "${METABALLS_RUNNER:-}" && " ${not_under_wine[*]} " == *" $name "* ]]; then
      echo "case: $name on $desk monitors: not under Wine" >&2
      continue
    fi
    echo "case: $name on $desk monitors" >&2
    try_change "$name" "$setup" "$change" "$runs" "$kept"
  done < <(changes)
  e2e_cleanup
done
