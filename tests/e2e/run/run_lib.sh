# Helpers for the run mode's end-to-end tests; source after lib.sh.

# The built-in settings, written beside the program so no notice about a missing file shows.
write_default_settings() {
  printf '%s\r\n' "" "[Resolution]" "min_color = 10" "zoom = 2" "y = 600" "x = 800" "" \
    "[Metaballs]" "may_die = 0" "growth = 0.0" "maxcharge = 60.0" "maxnumber = 60" >"$1/metaballs.ini"
}

# screen_has_colour: the screen shows some red or green, so frames are being drawn.
screen_has_colour() {
  local maxima
  maxima=$(import -window root png:- 2>/dev/null | convert png:- -format '%[fx:maxima.r + maxima.g]' info:)
  awk -v m="$maxima" 'BEGIN { exit !(m > 0.2) }'
}

# notice_or_animation: a notice box or the animation shows; a notice about the settings file
# comes before the animation's window, or not at all.
notice_or_animation() { find_window metaballs || screen_has_colour; }

# screen_maxima X Y WIDTH HEIGHT: the largest red, green and blue values (0 to 1) in that part
# of the screen.
screen_maxima() {
  import -window root png:- | convert png:- -crop "$3x$4+$1+$2" +repage \
    -format '%[fx:maxima.r] %[fx:maxima.g] %[fx:maxima.b]\n' info:
}

# start_screensaver DIR [ARGUMENTS...]: starts the program in DIR (default argument /s), its
# output in stdout and stderr in DIR, or in SCREENSAVER_OUTPUT where that names a folder;
# SCREENSAVER_PID holds its process id.
start_screensaver() {
  local dir=$1
  shift
  (($#)) || set -- /s
  local out=${SCREENSAVER_OUTPUT:-$dir}
  "${METABALLS_RUN[@]}" "$dir/$METABALLS_NAME" "$@" >"$out/stdout" 2>"$out/stderr" &
  SCREENSAVER_PID=$!
  E2E_CLEANUP+=("kill $SCREENSAVER_PID 2>/dev/null; wait $SCREENSAVER_PID 2>/dev/null")
}

# start_animation DIR [ARGUMENTS...]: start_screensaver, then waits until frames are drawn.
start_animation() {
  start_screensaver "$@"
  wait_until 20 screen_has_colour || fail "no animation after ${*:2}"
  focus_animation
}

# first_start DIR: starts the program in DIR where it finds no settings file, dismisses the
# notice about that, and ends the animation that follows with Escape, seeing it end with 0.
first_start() {
  start_screensaver "$1"
  local notice
  notice=$(wait_for_window metaballs 20) || fail "no notice about the missing file"
  xdotool windowfocus --sync "$notice" key Return
  wait_until 20 screen_has_colour || fail "no animation after the notice"
  focus_animation
  xdotool key Escape
  expect_ended_with_zero 10
}

# focus_animation: without a window manager, Wine's windows get keys only once focused from
# outside; SDL's window takes the focus itself.
focus_animation() {
  [[ -n "${METABALLS_RUNNER:-}" ]] || return 0
  local window
  window=$(wait_for_window screensaver 20) || fail "no window titled screensaver"
  xdotool windowfocus --sync "$window"
}

# expect_running SECONDS: the animation is still going after SECONDS.
expect_running() {
  local status=0
  wait_for_exit "$SCREENSAVER_PID" "$1" || status=$?
  [[ $status == 124 ]] || fail "ended with status $status when it should keep running"
}

# expect_ended_with_zero SECONDS: the animation ends within SECONDS with status 0.
expect_ended_with_zero() {
  local status=0
  wait_for_exit "$SCREENSAVER_PID" "$1" || status=$?
  [[ $status == 0 ]] || fail "expected an end with status 0, got $status"
}
