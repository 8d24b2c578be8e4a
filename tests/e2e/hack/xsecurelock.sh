# xsecurelock starts a saver with a single-dash -root and its window in XSCREENSAVER_WINDOW
# written in decimal, and ends it with SIGTERM: the hack draws in that window and nowhere
# else, and ends with status 0.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/hack_lib.sh"

start_xvfb 640x480x24
ids=$(mktemp -p "$E2E_SANDBOXES")
"$HOST_WINDOW" 24 >"$ids" &
E2E_CLEANUP+=("kill $! 2>/dev/null")
wait_until 10 test -s "$ids" || fail "no window to hand over"
XSCREENSAVER_WINDOW=$(printf '%d' "$(cat "$ids")") start_hack -root
read -r red green blue < <(screen_maxima 0 0 320 240)
awk -v r="$red" -v g="$green" -v b="$blue" 'BEGIN { exit !(r > 0.5 && g > 0.5 && b == 0) }' ||
  fail "expected bright red and green and no blue in the window"
read -r red green blue < <(screen_maxima 320 0 320 480)
[[ "$red $green $blue" == "0 0 0" ]] || fail "drawn outside the window"
read -r red green blue < <(screen_maxima 0 240 320 240)
[[ "$red $green $blue" == "0 0 0" ]] || fail "drawn below the window"
kill -s TERM "$SCREENSAVER_PID"
expect_ended_with_zero 1
