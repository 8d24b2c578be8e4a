# Helpers for the "Config" window tests. Source after E2E_LIB.

# The window's client area sits at the screen position of its outer frame when no window
# manager runs, so gadget positions are window-relative pixels.
readonly CONFIG_DONE_BUTTON="100 70"  # centre of "Done!"
readonly CONFIG_CHECK_BOX="20 50"     # "Dynamic"
declare -A CONFIG_FIELD=([x]="25 10" [y]="25 30" [zoom]="90 10" [min_color]="92 30"
                         [maxnumber]="175 10" [maxcharge]="175 30" [growth]="175 50")

# settings_file X Y ZOOM MIN_COLOR MAXNUMBER MAXCHARGE GROWTH MAY_DIE: the settings file as
# the program writes it, key lines in the order of a new file, CR LF line ends.
settings_file() {
  printf '%s\r\n' "" "[Resolution]" "min_color = $4" "zoom = $3" "y = $2" "x = $1" \
    "" "[Metaballs]" "may_die = $8" "growth = $7" "maxcharge = $6" "maxnumber = $5"
}

# The file a first start writes, and the same after "Done!" without edits.
default_settings_file() { settings_file 800 600 2 10 60 60.0 0.0 0; }
confirmed_default_settings_file() { settings_file 800 600 2 10 60 60.0000000 0.00000000 0; }

# config_drawn: the X field's white inside is on the screen, so every gadget exists.
config_drawn() {
  import -window "$CONFIG_WINDOW" -crop 1x1+35+15 -depth 8 txt:- | grep -q '#FFFFFF'
}

# start_window_manager: openbox on the X server, once it has taken over the screen.
start_window_manager() {
  "${E2E_TOOL[@]}" openbox --sm-disable >/dev/null 2>&1 &
  E2E_CLEANUP+=("kill $!")
  wait_until 20 window_manager_running || fail "window manager did not start"
}

# start_config_display: a private X server for the window. Wine's windows want a window
# manager: without one each window takes 2 s to close and keys need explicit focus.
start_config_display() {
  start_xvfb
  [[ -z "${METABALLS_RUNNER:-}" ]] || start_window_manager
}

# start_config DIR [ARGUMENT]: starts the program in DIR with ARGUMENT (default /c); sets
# CONFIG_PID.
start_config() {
  "${METABALLS_RUN[@]}" "$1/$METABALLS_NAME" "${2:-/c}" &
  CONFIG_PID=$!
  E2E_CLEANUP+=("kill $CONFIG_PID 2>/dev/null")
}

# wait_for_config: waits until the window is drawn, sets CONFIG_WINDOW and gives the window
# the keyboard focus.
wait_for_config() {
  CONFIG_WINDOW=$(wait_for_window Config 20) || fail "no Config window"
  wait_until 20 config_drawn || fail "Config window not drawn"
  xdotool windowfocus --sync "$CONFIG_WINDOW"
}

# open_config DIR [ARGUMENT]: starts the program and waits for its window.
open_config() {
  start_config "$@"
  wait_for_config
}

# click X Y: a left click at window-relative pixels.
click() {
  xdotool mousemove --window "$CONFIG_WINDOW" "$1" "$2" click 1
}

# replace_field NAME TEXT: selects the field's whole text by a click and Ctrl+A, then types.
replace_field() {
  # shellcheck disable=SC2086 # the table holds "x y"
  click ${CONFIG_FIELD[$1]}
  xdotool key ctrl+a
  LC_ALL=C.UTF-8 xdotool type -- "$2"  # the text is UTF-8, whatever the caller's locale
}

press_done() {
  # shellcheck disable=SC2086
  click $CONFIG_DONE_BUTTON
}

# expect_exit_zero: the program ends, with status 0.
expect_exit_zero() {
  local status=0
  wait_for_exit "$CONFIG_PID" 20 || status=$?
  ((status == 0)) || fail "exit status $status"
}

# expect_file FILE EXPECTED_FILE: byte-for-byte equal, else show both. EXPECTED_FILE may be a
# pipe, so it is read once.
expect_file() {
  local expected
  expected=$(mktemp -p "$E2E_SANDBOXES")
  cat "$2" >"$expected"
  cmp -s "$1" "$expected" && return
  echo "expected:" >&2
  od -c "$expected" >&2
  echo "got:" >&2
  od -c "$1" >&2
  fail "$1 differs"
}

# config_case FIXTURE STEPS EXPECTED: in a fresh sandbox holding the file that FIXTURE prints,
# opens the window, runs STEPS, and checks for a normal end and the file that EXPECTED prints.
config_case() {
  local dir
  dir=$(make_sandbox)
  "$1" >"$dir/metaballs.ini"
  open_config "$dir"
  "$2"
  expect_exit_zero
  expect_file "$dir/metaballs.ini" <("$3")
}
