# A typed character ends the run with status 0: a letter, Space, Enter, Escape, also with Alt
# held. Keys that produce no character, the right button and the wheel do not; the left button
# ends it.
source "$E2E_LIB"
source "$(dirname "$0")/run_lib.sh"

start_xvfb 800x600x24
sandbox=$(make_sandbox)
write_default_settings "$sandbox"

for ending in "key a" "key space" "key Return" "key Escape" "key alt+x" "click 1"; do
  echo "case: $ending" >&2
  start_animation "$sandbox"
  # shellcheck disable=SC2086
  xdotool key Left Right Up Down F1 Shift_L Control_L Alt_L click 3 click 4 click 5 click 2
  expect_running 1
  # shellcheck disable=SC2086
  xdotool $ending
  expect_ended_with_zero 5
done
