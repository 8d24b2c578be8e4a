# The hack ends promptly, with status 0, when the daemon ends the show, on SIGTERM, SIGINT and
# SIGHUP, on SIGTERM also while the X server is stopped and cannot answer, and when its window
# goes.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/hack_lib.sh"

echo "case: the daemon deactivates" >&2
start_xvfb 640x480x24
start_daemon "metaballs-field --root"
activate
wait_until 20 screen_has_colour || fail "nothing drawn in the daemon's window $HACK_WINDOW"
deactivate
wait_until 1 has_ended "$HACK_PID" || fail "still running a second after the deactivation"
grep -q "killing pid $HACK_PID " "$DAEMON_LOG" || fail "the log does not show the hack ended"
grep -q "SIGTERM" "$DAEMON_LOG" || fail "the log shows no SIGTERM"
e2e_cleanup

for signal in TERM INT HUP; do
  echo "case: SIG$signal" >&2
  start_xvfb 320x240x24
  start_hack --root
  kill -s "$signal" "$SCREENSAVER_PID"
  expect_ended_with_zero 1
  e2e_cleanup
done

echo "case: SIGTERM while the X server is stopped" >&2
start_xvfb 320x240x24
start_hack --root
kill -STOP "$XVFB_PID"
E2E_CLEANUP+=("kill -CONT $XVFB_PID")
kill -s TERM "$SCREENSAVER_PID"
expect_ended_with_zero 1
e2e_cleanup

echo "case: the window goes" >&2
start_xvfb 640x480x24
xmessage -geometry 320x240+0+0 -title host "the host's window" &
E2E_CLEANUP+=("kill $! 2>/dev/null")
host=$(wait_for_window host 10) || fail "no host window"
start_hack --window-id "$host"
xkill -id "$host" >/dev/null
expect_ended_with_zero 1

echo "case: the window is gone before the hack starts" >&2
status=0
timeout 5 "$HACK_EXE" --window-id "$host" 2>"$HACK_DIR/stderr" || status=$?
[[ $status == 0 ]] || fail "a window that is gone gave status $status"
grep -q "the window does not exist" "$HACK_DIR/stderr" || fail "said: $(cat "$HACK_DIR/stderr")"
