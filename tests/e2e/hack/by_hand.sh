# Started by hand, without a host's window, the hack opens a window of its own titled
# "Metaballs", draws in it, and ends with status 0 on q, Q, Escape, Ctrl+C or its close box.
# The switches that other hacks of the collection take are accepted along the way, and
# --help prints the usage with status 0.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/hack_lib.sh"

echo "case: --help" >&2
help=$("$HACK_EXE" --help) || fail "--help gave status $?"
grep -q '^usage: metaballs-field ' <<<"$help" || fail "no usage line: $help"

# close_box WINDOW
close_box() { "$SEND_CLOSE_REQUEST" "$1"; }
# type_key KEY WINDOW
type_key() { xdotool windowfocus --sync "$2" && xdotool key "$1"; }

# Each way out, with some of the collection's switches, which change nothing.
cases=(
  "type_key q|"
  "type_key Q|-install"
  "type_key Escape|--noinstall -mono"
  "type_key ctrl+c|-visual TrueColor"
  "close_box|--window -no-fps"
)
for entry in "${cases[@]}"; do
  ending=${entry%%|*}
  switches=${entry#*|}
  echo "case: $ending, switches: ${switches:-none}" >&2
  start_xvfb 1024x768x24
  # shellcheck disable=SC2086
  start_hack $switches
  window=$(wait_for_window Metaballs 10) || fail "no window titled Metaballs"
  read -r width height < <(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 }
    END { print w, h }')
  [[ "$width x $height" == "800 x 600" ]] || fail "the window is $width x $height"
  read -r red green blue < <(screen_maxima 0 0 800 600)
  awk -v r="$red" -v g="$green" -v b="$blue" 'BEGIN { exit !(r > 0.5 && g > 0.5 && b == 0) }' ||
    fail "expected bright red and green and no blue in the window"
  read -r red green blue < <(screen_maxima 800 0 224 768)
  [[ "$red $green $blue" == "0 0 0" ]] || fail "drawn outside the window"
  if wait_until 1 has_ended "$SCREENSAVER_PID"; then fail "ended by itself"; fi
  $ending "$window"
  expect_ended_with_zero 2
  e2e_cleanup
done
