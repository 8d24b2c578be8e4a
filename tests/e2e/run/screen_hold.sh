# Other programs try to hide the run's animation or to take its input, on a desk of DESK (two
# or three) monitors: they map, raise, lower, restack, circulate, move, resize, shape, unmap or
# reparent its window, take the focus, break the grabs with the keyboard's ungrab action, start a
# window manager or mirror the monitors. Within a second the primary monitor shows the animation again,
# over its whole size, and Escape then ends the run with status 0 and every monitor in the mode
# it had before the run. A grab that another program holds as the run starts does not keep the
# run from taking the input once it is let go.
source "$E2E_LIB"
source "$(dirname "$0")/../two_monitors.sh"
source "$(dirname "$0")/run_lib.sh"
source "$(dirname "$0")/monitors_lib.sh"

# A desktop and other programs' windows of pure blue, which the animation never shows.
BLUE="#0000c0"

# animation_window: the id of the animation's window, mapped or not.
animation_window() { xdotool search --name '^screensaver$' 2>/dev/null | head -n 1 | grep .; }

# primary_shows_animation: the primary monitor shows red or green and no blue: the animation
# lies over all of it, above every other window.
primary_shows_animation() {
  local red green blue
  # shellcheck disable=SC2046 # "X Y W H"
  read -r red green blue < <(screen_maxima $(monitor 0))
  awk -v r="$red" -v g="$green" -v b="$blue" 'BEGIN { exit !(r + g > 0.2 && b == 0) }' &&
    covers screensaver 0
}

# Processes that a case starts, ended before the next one.
CASE_PIDS=()
end_case_processes() {
  local pid
  for pid in "${CASE_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || continue
    wait "$pid" 2>/dev/null || true
  done
  CASE_PIDS=()
}

# open_blue_window TITLE: another program's window over the primary; BLUE_WINDOW holds its id.
open_blue_window() {
  xmessage -geometry 300x200+100+100 -bg "$BLUE" -fg "$BLUE" -title "$1" "$1" >/dev/null 2>&1 &
  CASE_PIDS+=($!)
  BLUE_WINDOW=$(wait_for_window "$1" 10) || fail "no window titled $1"
}

# openbox_running: openbox manages the screen.
openbox_running() { xprop -root _OPENBOX_PID | grep -q '= '; }

# stays_full_screen SECONDS: the animation lies over the whole primary at every look.
stays_full_screen() {
  local deadline=$(($(now_ms) + $1 * 1000))
  while (($(now_ms) < deadline)); do
    covers screensaver 0 || fail "the animation lies at $(window_rect screensaver)"
  done
}

# The cases, as another program makes them; each runs in this shell.
unmapped() { xdotool windowunmap "$(animation_window)"; }
focus_taken() {
  open_blue_window "focused"
  xdotool windowfocus --sync "$BLUE_WINDOW"
}
raised_over() {
  open_blue_window "notification"
  # Mapped anew as override-redirect, as a notification is, then raised every 200 ms.
  xdotool set_window --overrideredirect 1 "$BLUE_WINDOW" windowunmap --sync "$BLUE_WINDOW" \
    windowmap --sync "$BLUE_WINDOW"
  while :; do
    xdotool windowraise "$BLUE_WINDOW"
    sleep 0.2
  done >/dev/null 2>&1 &
  CASE_PIDS+=($!)
}
mirrored() { xrandr --output DUMMY1 --same-as DUMMY0; }
# another_client DEED...: the test's other client does DEED to the run and keeps it up.
another_client() {
  local out
  out=$(mktemp -p "$E2E_SANDBOXES")
  "$OTHER_CLIENT" "$@" >"$out" &
  CASE_PIDS+=($!)
  wait_until 10 grep -qx done "$out" || fail "$1 did not take"
}
lowered() {
  open_blue_window "lowered"
  another_client lower "$(animation_window)"
}
circulated() {
  open_blue_window "circulated"
  another_client circulate
}
restacked() {
  open_blue_window "restacked"
  another_client restack "$BLUE_WINDOW" "$(animation_window)"
}
moved() { xdotool windowmove "$(animation_window)" 200 150; }
resized() { xdotool windowsize "$(animation_window)" 300 200; }
shaped() { another_client shape "$(animation_window)"; }
reparented() { another_client reparent "$(animation_window)"; }
reparented_then_parent_unmapped() { another_client reparent-unmap "$(animation_window)"; }
# The grabs broken with the keyboard's ungrab action while another window has the focus: until
# the run takes them again, keys would go there.
ungrab_action() {
  focus_taken
  setxkbmap -option grab:break_actions
  xdotool key ctrl+alt+KP_Divide
}
window_manager_started() {
  "${E2E_TOOL[@]}" openbox --replace </dev/null >/dev/null 2>&1 &
  CASE_PIDS+=($!)
  wait_until 10 openbox_running || fail "openbox did not start"
  stays_full_screen 1
  # Show desktop, which iconifies every window that openbox manages.
  wmctrl -k on
}

desk=${DESK:?two or three}
conf=$TWO_MONITORS_CONF
layout="--output DUMMY1 --mode 800x600 --pos 1024x0"
if [[ $desk == three ]]; then
  conf=$THREE_MONITORS_CONF
  layout="$layout --output DUMMY2 --mode 800x600 --pos 1824x0"
fi
start_two_monitor_xorg "$conf"
xsetroot -solid "$BLUE"
sandbox=$(make_sandbox)
write_default_settings "$sandbox"
before=$(output_modes)
echo "case: another program holds the grabs as the run starts, on $desk monitors" >&2
held=$(mktemp -p "$E2E_SANDBOXES")
"$GRAB_HOLDER" >"$held" &
CASE_PIDS+=($!)
wait_until 10 test -s "$held" || fail "the other program holds no grab"
start_animation "$sandbox"
expect_running 0.5
end_case_processes
focus_taken
wait_until 1 primary_shows_animation || fail "the primary does not show the animation"
xdotool key Escape
expect_ended_with_zero 2
end_case_processes
# The window manager's case last: openbox replaces the desk's own for good.
for change in unmapped focus_taken raised_over lowered circulated restacked moved resized shaped \
  reparented reparented_then_parent_unmapped ungrab_action mirrored window_manager_started; do
  echo "case: $change on $desk monitors" >&2
  start_animation "$sandbox"
  $change || fail "$change did not take"
  wait_until 1 primary_shows_animation || fail "the primary does not show the animation"
  expect_running 0.2
  xdotool key Escape
  expect_ended_with_zero 2
  while read -r output mode; do
    grep -qx "$output $mode" <<<"$before" || fail "$output shows $mode after the run"
  done < <(output_modes)
  end_case_processes
  setxkbmap -option
  # shellcheck disable=SC2086
  xrandr --output DUMMY0 --primary --mode 1024x768 --pos 0x0 $layout
  [[ $(output_modes) == "$before" ]] || fail "the desk could not be set back"
done
