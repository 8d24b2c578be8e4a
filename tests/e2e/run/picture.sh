# The animation shows red and green and never blue, on screens of either depth; when the frame
# is not a multiple of the zoom, the strip right of and below the grid stays black.
source "$E2E_LIB"
source "$(dirname "$0")/run_lib.sh"

# A 16-bit screen takes the pixels converted to its own layout.
for depth in 24 16; do
  echo "case: the built-in settings on a $depth-bit screen" >&2
  start_xvfb "800x600x$depth"
  sandbox=$(make_sandbox)
  write_default_settings "$sandbox"
  start_animation "$sandbox"
  read -r red green blue < <(screen_maxima 0 0 800 600)
  echo "maxima: red $red green $green blue $blue" >&2
  awk -v r="$red" -v g="$green" -v b="$blue" 'BEGIN { exit !(r > 0.5 && g > 0.5 && b == 0) }' ||
    fail "expected bright red and green and no blue at depth $depth"
  xdotool key x
  expect_ended_with_zero 5
  e2e_cleanup
done

echo "case: 803 x 603 at zoom 4" >&2
start_xvfb 803x603x24
sandbox=$(make_sandbox)
write_default_settings "$sandbox"
sed -i 's/^y = 600/y = 603/; s/^x = 800/x = 803/; s/^zoom = 2/zoom = 4/' "$sandbox/metaballs.ini"
start_animation "$sandbox"
for strip in "800 0 3 603" "0 600 803 3"; do
  # shellcheck disable=SC2086
  read -r red green blue < <(screen_maxima $strip)
  [[ "$red $green $blue" == "0 0 0" ]] || fail "strip $strip is not black: $red $green $blue"
done
xdotool key x
expect_ended_with_zero 5
