# Helpers for the tests of desk changes during the run; source after monitors_lib.sh.

# black_over OUTPUT: the monitor of OUTPUT shows nothing but black.
black_over() {
  local rect
  rect=$(monitor_of "$1")
  # shellcheck disable=SC2086 # "X Y W H"
  [[ -n $rect && $(screen_maxima $rect) == "0 0 0" ]]
}

# others_black: every monitor but the primary shows nothing but black, those made by hand
# (which show no output of their own) included.
others_black() {
  local count n rect
  count=$(xrandr --listmonitors | awk 'NR == 1 { print $2 }')
  for ((n = 1; n < count; n++)); do
    rect=$(monitor "$n")
    # shellcheck disable=SC2086 # "X Y W H"
    [[ -n $rect && $(screen_maxima $rect) == "0 0 0" ]] || return 1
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

# stop_window_manager: the window manager of this display ends, as it says its process is.
stop_window_manager() {
  local check pid
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK | awk '{ print $NF }')
  pid=$(xprop -id "$check" _NET_WM_PID | awk '{ print $NF }')
  [[ $pid =~ ^[0-9]+$ ]] || fail "the window manager names no process"
  kill "$pid"
  # Its check window goes with its connection; the root's note of it stays behind.
  wait_until 5 bash -c "! xwininfo -id $check" || fail "the window manager does not end"
  xprop -root -remove _NET_SUPPORTING_WM_CHECK
}

# use_desk two|three: starts the X server of that desk; LAST names its output at the right,
# BESIDE the one left of it, LAYOUT the xrandr options that set them back, MODES_BEFORE the
# modes as they are before any run, SANDBOX a folder with the program and its settings.
use_desk() {
  local conf=$TWO_MONITORS_CONF
  LAST=DUMMY1 BESIDE=DUMMY0 LAYOUT="--output DUMMY1 --mode 800x600 --pos 1024x0"
  if [[ $1 == three ]]; then
    conf=$THREE_MONITORS_CONF LAST=DUMMY2 BESIDE=DUMMY1
    LAYOUT="$LAYOUT --output DUMMY2 --mode 800x600 --pos 1824x0"
  fi
  start_two_monitor_xorg "$conf"
  xsetroot -solid "#4060a0"  # a desktop that black does not hide
  SANDBOX=$(make_sandbox)
  write_default_settings "$SANDBOX"
  MODES_BEFORE=$(output_modes)
}

# Wine takes a few seconds to end a program and its windows.
ENDS_WITHIN=1
[[ -z "${METABALLS_RUNNER:-}" ]] || ENDS_WITHIN=5

# outputs_on: the outputs that show, one a line, sorted; logical monitors made by hand aside.
outputs_on() {
  xrandr --query | awk '$2 == "connected" && / [0-9]+x[0-9]+\+[0-9]+\+[0-9]+ / { print $1 }' | sort
}

# try_change NAME SETUP CHANGE SECONDS KEPT: has SETUP made before the run and CHANGE during
# it (command lines, evaluated), and expects of the run what NAME says: that it goes on for
# SECONDS after the change and ends on a key. Its end switches no monitor on or off, and a
# monitor that shows has its mode from before the run or KEPT ("OUTPUT WxH"), which the change
# gave it. Sets the desk back.
try_change() {
  local name=$1 setup=$2 change=$3 runs=$4 kept=$5 on output mode
  [[ -z $setup ]] || eval "$setup" >/dev/null || fail "the desk could not be set up"
  start_animation "$SANDBOX"
  if [[ -z $setup ]]; then
    wait_until 10 black_over "$LAST" || fail "$LAST is not covered before the change"
  fi
  eval "$change" >/dev/null || fail "the change did not take"
  case $name in
    "main window closed")
      on=$(outputs_on)
      expect_ended_with_zero "$ENDS_WITHIN"
      ;;
    *)
      if [[ $name == "monitor off and on" ]]; then
        wait_until 1 black_over "$LAST" || fail "$LAST is not covered within a second"
        stays_black "$LAST" 1
      fi
      wait_until 1 follows_desk ||
        fail "the animation lies at $(window_rect screensaver), the primary at $(monitor 0)"
      expect_running "$runs"
      # Measured from where the change left the pointer, a small move is no reason to end. Not
      # yet tried under Wine.
      if [[ -z "${METABALLS_RUNNER:-}" ]]; then
        xdotool mousemove_relative 4 4
        expect_running 0.5
      fi
      on=$(outputs_on)
      focus_animation
      xdotool key Escape
      expect_ended_with_zero "$ENDS_WITHIN"
      ;;
  esac
  # Monitors made by hand go first: they show no output.
  xrandr --delmonitor split-left >/dev/null 2>&1 || true
  xrandr --delmonitor split-right >/dev/null 2>&1 || true
  [[ $(outputs_on) == "$on" ]] || fail "the run's end switched the outputs from $on to $(outputs_on)"
  while read -r output mode; do
    grep -qx "$output $mode" <<<"$MODES_BEFORE"$'\n'"$kept" || fail "$output shows $mode after the run"
  done < <(output_modes)
  # The desk as it was, for the next case.
  # shellcheck disable=SC2086
  xrandr --output DUMMY0 --primary --mode 1024x768 --pos 0x0 $LAYOUT
  [[ $(output_modes) == "$MODES_BEFORE" ]] || fail "the desk could not be set back"
}
