# Where the display has no mode of the frame's size, the frame is shown centred on the desktop
# with black around it, and the pointer is measured in frame pixels: the exit still arms at
# the centre, 10 pixels of movement are tolerated and 11 end the run.
source "$E2E_LIB"
source "$(dirname "$0")/run_lib.sh"

start_xvfb 1024x600x24  # the 800 x 600 frame fits unscaled, 112 pixels from either side
sandbox=$(make_sandbox)
write_default_settings "$sandbox"
start_animation "$sandbox"
for band in "0 0 112 600" "912 0 112 600"; do
  # shellcheck disable=SC2086
  [[ $(screen_maxima $band) == "0 0 0" ]] || fail "the band $band beside the frame is not black"
done
xdotool mousemove 512 300  # the frame's centre
expect_running 0.5
xdotool mousemove_relative -- 10 0
expect_running 0.5
xdotool mousemove_relative -- -11 0
expect_ended_with_zero 5
