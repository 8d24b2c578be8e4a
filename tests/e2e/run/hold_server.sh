# Other clients do to the X server what leaves the run no answer or no room, on a desk of two
# monitors whose primary the run switches to 800x600. SIGTERM while another client holds the
# server grabbed for 4 s ends the run within a second with status 0, and once the grab ends the
# primary has its mode from before the run. With every client slot taken by another program
# (Xorg -maxclients 64), Escape ends the run with status 0 and the modes go back; started with a
# single slot free, the run ends with status 0 and leaves the modes as they were. Another
# program's query of the outputs (xrandr) changes nothing, so a pointer jump right after it still
# ends the run.
source "$E2E_LIB"
source "$(dirname "$0")/../two_monitors.sh"
source "$(dirname "$0")/run_lib.sh"
source "$(dirname "$0")/monitors_lib.sh"

primary_switched() { grep -qx "DUMMY0 800x600" <(output_modes); }
modes_as_before() { [[ $(output_modes) == "$before" ]]; }

# other_client OUT DEED...: the test's other client does DEED, its output in OUT; OTHER_PID holds
# its process id once the deed has taken.
other_client() {
  local out=$1
  shift
  "$OTHER_CLIENT" "$@" >"$out" &
  OTHER_PID=$!
  E2E_CLEANUP+=("kill $OTHER_PID 2>/dev/null; wait $OTHER_PID 2>/dev/null")
  wait_until 20 grep -qx done "$out" || fail "$1 did not take"
}

start_two_monitor_xorg "$TWO_MONITORS_CONF" -maxclients 64
sandbox=$(make_sandbox)
write_default_settings "$sandbox"
before=$(output_modes)

echo "case: SIGTERM while another client holds the server grabbed" >&2
start_animation "$sandbox"
primary_switched || fail "the primary is not switched: $(output_modes)"
other_client "$E2E_SANDBOXES/grab" grab-server 4
kill -TERM "$SCREENSAVER_PID"
expect_ended_with_zero 1
wait "$OTHER_PID" || fail "the grab did not end"
wait_until 5 modes_as_before || fail "after the grab: $(output_modes | tr '\n' ' ')"

# take_slots LEFT: another program takes every client slot but LEFT; a line "escape" on
# descriptor 7 has it type Escape, and closing descriptor 7 has it give the slots back and end.
take_slots() {
  local lines=$E2E_SANDBOXES/lines-$1 out=$E2E_SANDBOXES/slots-$1
  mkfifo "$lines"
  "$OTHER_CLIENT" fill-slots "$1" <"$lines" >"$out" &
  FILLER_PID=$!
  exec 7>"$lines"
  E2E_CLEANUP+=("exec 7>&-; kill $FILLER_PID 2>/dev/null; wait $FILLER_PID 2>/dev/null")
  wait_until 20 grep -qx done "$out" || fail "the slots are not taken"
}
give_slots_back() {
  exec 7>&-
  wait "$FILLER_PID" || fail "the other program did not end well"
}

echo "case: Escape with every client slot taken" >&2
start_animation "$sandbox"
primary_switched || fail "the primary is not switched: $(output_modes)"
take_slots 0
echo escape >&7
expect_ended_with_zero 2
give_slots_back
modes_as_before || fail "after the run: $(output_modes | tr '\n' ' ')"

echo "case: started with one client slot free" >&2
take_slots 1
start_screensaver "$sandbox"
expect_ended_with_zero 20
give_slots_back
modes_as_before || fail "after the run: $(output_modes | tr '\n' ' ')"

echo "case: a pointer jump right after another program asked for the outputs" >&2
start_animation "$sandbox"
expect_running 0.5  # armed: the pointer was seen where the program put it
xrandr >/dev/null
xdotool mousemove_relative -- 40 0
expect_ended_with_zero 1
modes_as_before || fail "after the run: $(output_modes | tr '\n' ' ')"
