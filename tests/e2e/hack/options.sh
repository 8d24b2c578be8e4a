# Switches change the picture: zoom 4 gives coarser blobs than zoom 1, and --fps shows the
# readout in the bottom-left corner. Unusable values are bounded as in the settings file, and
# an unknown switch ends at once with the usage line and status 1.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/hack_lib.sh"

# edge_share: the share of screen pixels on the edge between the field's colour and black;
# the coarser the blobs, the fewer there are.
edge_share() {
  import -window root png:- | convert png:- -colorspace gray -threshold 2% \
    -morphology EdgeIn Diamond -format '%[fx:mean]' info:
}

declare -A share
for zoom in 1 4; do
  echo "case: zoom $zoom" >&2
  start_xvfb 640x480x24
  start_hack --root --zoom "$zoom"
  share[$zoom]=$(edge_share)
  echo "edge share at zoom $zoom: ${share[$zoom]}" >&2
  e2e_cleanup
done
awk -v fine="${share[1]}" -v coarse="${share[4]}" 'BEGIN { exit !(coarse * 2 < fine) }' ||
  fail "zoom 4 is not coarser than zoom 1"

echo "case: --fps" >&2
start_xvfb 640x480x24
start_hack --root --fps
# White is the readout's alone: the field has no blue. Its figures follow the labels after
# the first second.
read -r _ _ blue < <(screen_maxima 0 460 75 20)
[[ $blue == 1 ]] || fail "no readout in the bottom-left corner"
read -r _ _ blue < <(screen_maxima 80 0 560 480)
[[ $blue == 0 ]] || fail "blue outside the readout"
figures_shown() {
  local blue
  read -r _ _ blue < <(screen_maxima 32 460 43 12)
  [[ $blue == 1 ]]
}
wait_until 5 figures_shown || fail "the readout shows no figures"
e2e_cleanup

# Each runs as the settings file's values would: bounded, drawing or black, never a crash.
bad_values=(
  "--zoom 0 --min-color 0"
  "--zoom -3 --max-charge 1e30 --max-number 99999999 --dynamic --growth 5"
  "--zoom coarse --min-color none --growth nan --max-charge -7"
)
for values in "${bad_values[@]}"; do
  echo "case: $values" >&2
  start_xvfb 320x240x24
  # shellcheck disable=SC2086
  expect_runs_until_stopped 2 --root $values
  e2e_cleanup
done

echo "case: an unknown switch" >&2
status=0
message=$("$HACK_EXE" --root --speed 3 2>&1) || status=$?
[[ $status == 1 ]] || fail "an unknown switch gave status $status"
grep -q '^usage: metaballs-field ' <<<"$message" || fail "no usage line: $message"
