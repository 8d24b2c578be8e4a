# Helpers for the tests of desk changes during the run; source after monitors_lib.sh.

# monitor_of OUTPUT: "X Y W H" of the monitor that OUTPUT shows now.
monitor_of() {
  xrandr --listmonitors | awk -v o="$1" '$4 == o { split($3, g, /[\/x+]/); print g[5], g[6], g[1], g[3] }'
}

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

# try_change NAME CHANGE: starts the run, has CHANGE made (a command line, evaluated), and
# expects of the run what NAME says, then the modes from before the run; sets the desk back.
try_change() {
  local name=$1 change=$2 output mode
  start_animation "$SANDBOX"
  wait_until 10 black_over "$LAST" || fail "$LAST is not covered before the change"
  eval "$change" >/dev/null || fail "the change did not take"
  case $name in
    "main window closed") expect_ended_with_zero 1 ;;
    *)
      if [[ $name == "monitor off and on" ]]; then
        wait_until 1 black_over "$LAST" || fail "$LAST is not covered within a second"
        stays_black "$LAST" 1
      fi
      wait_until 1 follows_desk ||
        fail "the animation lies at $(window_rect screensaver), the primary at $(monitor 0)"
      expect_running 0.5
      # Measured from where the change left the pointer, a small move is no reason to end.
      xdotool mousemove_relative 4 4
      expect_running 0.5
      xdotool key Escape
      expect_ended_with_zero 1
      ;;
  esac
  # Monitors made by hand go first: they show no output.
  xrandr --delmonitor split-left >/dev/null 2>&1 || true
  xrandr --delmonitor split-right >/dev/null 2>&1 || true
  # A monitor that shows has its mode from before the run.
  while read -r output mode; do
    grep -qx "$output $mode" <<<"$MODES_BEFORE" || fail "$output shows $mode after the run"
  done < <(output_modes)
  # The desk as it was, for the next case.
  # shellcheck disable=SC2086
  xrandr --output DUMMY0 --primary --mode 1024x768 --pos 0x0 $LAYOUT
  [[ $(output_modes) == "$MODES_BEFORE" ]] || fail "the desk could not be set back"
}
