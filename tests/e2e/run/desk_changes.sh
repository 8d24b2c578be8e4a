# Another program changes the desk while the run has the primary monitor switched to 800x600:
# each change, made on a desk of two monitors and on one of three, leaves a way out that works.
# After it a key ends the run with status 0 within a second (closing the animation's own
# window ends it by itself; under Wine the end may take a few seconds), and the run's end
# switches no monitor on or off: every monitor that shows has the mode it had before the run,
# or the one another program gave it. Within a second of each change the animation lies over
# the primary monitor as it is then and every other monitor is black: one turned off and on
# again stays so for the rest of the run. A change that moves the primary monitor within the
# desk, or the pointer with it, is not the user's: the run goes on.
source "$E2E_LIB"
source "$(dirname "$0")/../two_monitors.sh"
source "$(dirname "$0")/run_lib.sh"
source "$(dirname "$0")/monitors_lib.sh"

# black_over OUTPUT: the monitor of OUTPUT shows nothing but black.
black_over() {
  local rect
  rect=$(monitor_of "$1")
  # shellcheck disable=SC2086 # "X Y W H"
  [[ -n $rect && $(screen_maxima $rect) == "0 0 0" ]]
}

# others_black: every monitor but the primary shows nothing but black.
others_black() {
  local output
  for output in $(xrandr --listmonitors | awk 'NR > 2 { print $4 }'); do
    black_over "$output" || return 1
  done
}

# follows_desk: the animation lies over the primary monitor as it is now, the others black.
follows_desk() { covers screensaver 0 && others_black; }

# stays_black OUTPUT SECONDS: the monitor of OUTPUT is black at every look for SECONDS while
# the run goes on.
stays_black() {
  local deadline=$(($(now_ms) + $2 * 1000))
  while (($(now_ms) < deadline)); do
    black_over "$1" || fail "the desktop shows on $1 during the run"
    kill -0 "$SCREENSAVER_PID" || fail "the run ended by itself"
  done
}

# changes LAST BESIDE: the desk's changes, as another program makes them, one a line:
# NAME|BEFORE THE RUN|CHANGE|SECONDS THE RUN GOES ON AFTER IT|A MODE THAT MAY STAY AFTER THE RUN.
# LAST is the output at the right, BESIDE the one left of it.
changes() {
  local last=$1 beside=$2
  cat <<CASES
no-op||xrandr --output $last --mode 800x600 --pos $(monitor_of "$last" | awk '{print $1 "x" $2}')|0.2|
monitor off||xrandr --output $last --off|0.2|
monitor off and on||xrandr --output $last --off && sleep 0.3 && xrandr --output $last --auto --right-of $beside|0.2|
monitor plugged in|xrandr --output $last --off|xrandr --output $last --auto --right-of $beside|0.2|
moved left||xrandr --output $last --left-of DUMMY0|2|
monitor added left||xrandr --output $last --off && sleep 0.3 && xrandr --output $last --auto --left-of DUMMY0|2|
another primary||xrandr --output $last --primary|2|
primary to 640x480||xrandr --output DUMMY0 --mode 640x480|0.2|DUMMY0 640x480
cover closed||xdotool windowclose "\$(find_window "screensaver cover")"|0.2|
main window closed||xdotool windowclose "\$(find_window screensaver)"||
CASES
}

# Not yet under Wine. The cover of a monitor switched on during the run lands over the primary,
# though Wine lists that monitor where it is. An X window that another client destroys is none
# of Windows' events.
not_under_wine=("monitor plugged in" "cover closed" "main window closed")

# outputs_on: the outputs that show, one a line, sorted.
outputs_on() { output_modes | awk '{print $1}'; }

# Wine takes a few seconds to end a program and its windows.
ends_within=1
[[ -z "${METABALLS_RUNNER:-}" ]] || ends_within=5

for desk in two three; do
  conf=$TWO_MONITORS_CONF last=DUMMY1 beside=DUMMY0
  layout="--output DUMMY1 --mode 800x600 --pos 1024x0"
  if [[ $desk == three ]]; then
    conf=$THREE_MONITORS_CONF last=DUMMY2 beside=DUMMY1
    layout="$layout --output DUMMY2 --mode 800x600 --pos 1824x0"
  fi
  start_two_monitor_xorg "$conf"
  xsetroot -solid "#4060a0"  # a desktop that black does not hide
  sandbox=$(make_sandbox)
  write_default_settings "$sandbox"
  before=$(output_modes)
  while IFS='|' read -r name setup change runs kept; do
    if [[ -n "${METABALLS_RUNNER:-}" && " ${not_under_wine[*]} " == *" $name "* ]]; then
      echo "case: $name on $desk monitors: not under Wine" >&2
      continue
    fi
    echo "case: $name on $desk monitors" >&2
    [[ -z $setup ]] || eval "$setup" || fail "the desk could not be set up"
    start_animation "$sandbox"
    if [[ -z $setup ]]; then
      wait_until 10 black_over "$last" || fail "$last is not covered before the change"
    fi
    eval "$change" || fail "the change did not take"
    case $name in
      "main window closed")
        on=$(outputs_on)
        expect_ended_with_zero "$ends_within"
        ;;
      *)
        if [[ $name == "monitor off and on" ]]; then
          wait_until 1 black_over "$last" || fail "$last is not covered within a second"
          stays_black "$last" 1
        fi
        wait_until 1 follows_desk ||
          fail "the animation lies at $(window_rect screensaver), the primary at $(monitor 0)"
        expect_running "$runs"
        on=$(outputs_on)
        focus_animation
        xdotool key Escape
        expect_ended_with_zero "$ends_within"
        ;;
    esac
    [[ $(outputs_on) == "$on" ]] || fail "the run's end switched the outputs from $on to $(outputs_on)"
    # A monitor that shows has its mode from before the run, or the one the change gave it.
    while read -r output mode; do
      grep -qx "$output $mode" <<<"$before"$'\n'"$kept" || fail "$output shows $mode after the run"
    done < <(output_modes)
    # The desk as it was, for the next case.
    # shellcheck disable=SC2086
    xrandr --output DUMMY0 --primary --mode 1024x768 --pos 0x0 $layout
    [[ $(output_modes) == "$before" ]] || fail "the desk could not be set back"
  done < <(changes "$last" "$beside")
  e2e_cleanup
done
