# A settings file of 200 MB of short lines: "/s" reads it once, before its window opens, so
# once the window is up a key, a click or SIGTERM ends the run at once (within a generous
# second here, measured from the moment the window shows).
source "$E2E_LIB"
source "$(dirname "$0")/run_lib.sh"

start_xvfb 800x600x24
sandbox=$(make_sandbox)
write_default_settings "$sandbox"
# Nineteen million lines after the settings, the file written whole under another name first.
# (yes, which ends on a closed pipe, is no part of the pipeline.)
{ cat "$sandbox/metaballs.ini"; head -c 200M < <(yes 'filler = 1'); } >"$sandbox/next.ini"
mv "$sandbox/next.ini" "$sandbox/metaballs.ini"

sigterm() { kill -TERM "$SCREENSAVER_PID"; }
for ending in "xdotool key Escape" "xdotool click 1" sigterm; do
  echo "case: $ending" >&2
  # The listing goes nowhere: what is timed is the run, not the disk.
  "${METABALLS_RUN[@]}" "$sandbox/$METABALLS_NAME" /s >/dev/null 2>"$sandbox/stderr" &
  SCREENSAVER_PID=$!
  E2E_CLEANUP+=("kill $SCREENSAVER_PID 2>/dev/null; wait $SCREENSAVER_PID 2>/dev/null")
  wait_for_window screensaver 150 >/dev/null || fail "no window after 150 s"
  $ending
  expect_ended_with_zero 1
done
