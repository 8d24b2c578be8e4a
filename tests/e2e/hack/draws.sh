# Activated by the real daemon, the hack draws the red and green field into the window the
# daemon gives it, and nothing more: no window of its own, and no end of its own.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/hack_lib.sh"

start_xvfb 640x480x24
start_daemon "metaballs-field --root"
activate
wait_until 20 screen_has_colour || fail "nothing drawn in the daemon's window $HACK_WINDOW"
read -r red green blue < <(screen_maxima 0 0 640 480)
echo "maxima: red $red green $green blue $blue" >&2
awk -v r="$red" -v g="$green" -v b="$blue" 'BEGIN { exit !(r > 0.5 && g > 0.5 && b == 0) }' ||
  fail "expected bright red and green and no blue"

foreign=$(xwininfo -root -tree | grep -E '^ +0x[0-9a-f]+ ' | grep -v '"XScreenSaver' || true)
[[ -z $foreign ]] || fail "windows that are not the daemon's: $foreign"

if wait_until 3 has_ended "$HACK_PID"; then fail "the hack ended by itself"; fi
launches=$(grep -c ' forked "metaballs-field' "$DAEMON_LOG")
[[ $launches == 1 ]] || fail "launched $launches times"
