# Stopped with SIGSTOP, as a host stops it while its unlock dialog is up, and continued with
# SIGCONT, the hack goes on from where it stood: it draws and changes the picture, and its
# readout is back at about 60 frames a second within two seconds. The first second measured
# across the stop shows fewer, since the frames lost in the stop are not made up.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/hack_lib.sh"

# The readout's box at the bottom-left of a 640 x 480 screen, one screen pixel a font pixel.
readout_fps() {
  import -window root png:- | convert png:- -crop 75x20+0+460 +repage -threshold 50% \
    -compress none pbm:- | "$READ_READOUT" 1 | sed -n 's/^FPS: //p'
}
about_60() { awk -v f="$1" 'BEGIN { exit !(f >= 55 && f <= 65) }'; }
at_60() { about_60 "$(readout_fps)"; }
field_sum() { import -window root png:- | convert png:- -crop 640x450+0+0 +repage -format '%#' info:; }

start_xvfb 640x480x24
start_hack --root --fps
wait_until 5 at_60 || fail "not at 60 frames a second before the stop: $(readout_fps)"

kill -s STOP "$SCREENSAVER_PID"
stopped=$(field_sum)
sleep 2  # the stop itself, which the test is about
[[ $(field_sum) == "$stopped" ]] || fail "the picture changed while stopped"
kill -s CONT "$SCREENSAVER_PID"

changed() { [[ $(field_sum) != "$stopped" ]]; }
wait_until 1 changed || fail "the picture does not change after SIGCONT"
# back_at_60: true once the readout has shown the second across the stop, fewer than 50, and
# since then about 60 again; FIGURES keeps what it showed.
figures=()
across_stop=0
back_at_60() {
  local fps
  fps=$(readout_fps)
  [[ ${#figures[@]} -gt 0 && ${figures[${#figures[@]} - 1]} == "$fps" ]] || figures+=("$fps")
  ((across_stop)) && about_60 "$fps" && return 0
  awk -v f="$fps" 'BEGIN { exit !(f < 50) }' && across_stop=1
  return 1
}
wait_until 2 back_at_60 || fail "the readout showed ${figures[*]} in the 2 s after SIGCONT"
echo "figures: ${figures[*]}" >&2
changed || fail "the picture stands still after SIGCONT"
kill -s TERM "$SCREENSAVER_PID"
expect_ended_with_zero 1
