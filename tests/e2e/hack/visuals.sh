# Windows of other visuals than the screen's default, as a settings tool's preview hands over,
# show the same red and green field: a 24-bit one in the image's own layout, a 32-bit one
# converted as it is sent. On a screen of 8 bits, whose every visual shares one colour map, the
# hack draws nothing in false colours: it ends at once with status 0 and says why.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/hack_lib.sh"

for depth in 24 32; do
  echo "case: depth $depth" >&2
  start_xvfb 640x480x24
  ids=$(mktemp)
  E2E_CLEANUP+=("rm -f '$ids'")
  "$HOST_WINDOW" "$depth" >"$ids" &
  E2E_CLEANUP+=("kill $! 2>/dev/null")
  wait_until 10 test -s "$ids" || fail "no window of depth $depth"
  start_hack --window-id "$(cat "$ids")"
  read -r red green blue < <(screen_maxima 0 0 320 240)
  echo "maxima: red $red green $green blue $blue" >&2
  awk -v r="$red" -v g="$green" -v b="$blue" 'BEGIN { exit !(r > 0.5 && g > 0.5 && b == 0) }' ||
    fail "expected bright red and green and no blue at depth $depth"
  read -r red green blue < <(screen_maxima 320 0 320 480)
  [[ "$red $green $blue" == "0 0 0" ]] || fail "drawn outside the window at depth $depth"
  e2e_cleanup
done

for where in --root ""; do
  echo "case: depth 8, ${where:-a window of its own}" >&2
  start_xvfb 640x480x8
  said=$(mktemp)
  E2E_CLEANUP+=("rm -f '$said'")
  # shellcheck disable=SC2086 # no switch at all for a window of its own
  "$HACK_EXE" $where 2>"$said" &
  SCREENSAVER_PID=$!
  expect_ended_with_zero 10
  grep -q "true-colour" "$said" || fail "no word on why: $(cat "$said")"
  e2e_cleanup
done
