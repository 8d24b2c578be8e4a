# Once the pointer has been seen at the centre column (where the program puts it), moving it
# more than 10 pixels on an axis between two frames ends the run with status 0; 10 pixels at a
# time never do, however far they add up to. The X screen is the frame's size, so display and
# frame pixels agree.
source "$E2E_LIB"
source "$(dirname "$0")/run_lib.sh"

start_xvfb 800x600x24
sandbox=$(make_sandbox)
write_default_settings "$sandbox"

# move_by DX DY: one jump of the pointer, then time for frames to record it.
move_by() {
  xdotool mousemove_relative -- "$1" "$2"
  expect_running 0.5
}

for axis in x y; do
  echo "case: 11 pixels along $axis" >&2
  start_animation "$sandbox"
  xdotool mousemove 400 300  # the centre, where the program put the pointer
  expect_running 0.5
  for step in 1 2 3 4 5; do
    move_by 10 0
    move_by 0 -10
  done
  move_by -10 10
  if [[ $axis == x ]]; then
    xdotool mousemove_relative -- 11 0
  else
    xdotool mousemove_relative -- 0 -11
  fi
  expect_ended_with_zero 5
done
