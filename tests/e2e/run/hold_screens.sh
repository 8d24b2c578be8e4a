# The screen as a whole stays the animation's. On a display of two X screens, run on either, the
# animation shows on the screen that DISPLAY names and the other one is black. Under a compositor
# whose rule makes the focused window half transparent (picom --active-opacity 0.5) the animation
# shows opaque, nothing of the window behind it. Against a full-screen override-redirect window
# raised every 10 ms, the animation lies on top in at least 95 % of the looks at the stacking
# order. Each run then ends on Escape with status 0.
source "$E2E_LIB"
source "$(dirname "$0")/run_lib.sh"

BLUE="#0000c0"

# shows_alone SCREEN: that screen of the display shows red or green and no blue.
shows_alone() {
  local red green blue
  read -r red green blue < <(DISPLAY=${DISPLAY%.*}.$1 screen_maxima 0 0 "$2" "$3")
  awk -v r="$red" -v g="$green" -v b="$blue" 'BEGIN { exit !(r + g > 0.2 && b == 0) }'
}
# black SCREEN WIDTH HEIGHT: that screen shows nothing but black.
black() { [[ $(DISPLAY=${DISPLAY%.*}.$1 screen_maxima 0 0 "$2" "$3") == "0 0 0" ]]; }

end_run() {
  xdotool key Escape
  expect_ended_with_zero 2
}

sandbox=$(make_sandbox)
write_default_settings "$sandbox"

launch_x_server Xvfb -displayfd 3 -screen 0 1024x768x24 -screen 1 800x600x24 -nolisten tcp \
  -noreset
display=$DISPLAY
DISPLAY=$display.0 xsetroot -solid "$BLUE"
DISPLAY=$display.1 xsetroot -solid "$BLUE"
sizes=("1024 768" "800 600")
for shown in 0 1; do
  echo "case: two X screens, run on screen $shown" >&2
  export DISPLAY=$display.$shown
  other=$((1 - shown))
  start_animation "$sandbox"
  # shellcheck disable=SC2086 # "WIDTH HEIGHT"
  wait_until 1 shows_alone "$shown" ${sizes[shown]} || fail "screen $shown does not show the animation"
  # shellcheck disable=SC2086
  wait_until 1 black "$other" ${sizes[other]} || fail "screen $other is not black"
  end_run
done
e2e_cleanup

start_xvfb 800x600x24
echo "case: a compositor's opacity rule" >&2
xmessage -geometry 800x600+0+0 -bg "$BLUE" -fg "$BLUE" -title behind behind >/dev/null 2>&1 &
E2E_CLEANUP+=("kill $!; wait $! 2>/dev/null")
wait_for_window behind 10 >/dev/null || fail "no window behind"
# It writes its process id once it composites the screen.
"${E2E_TOOL[@]}" picom --backend xrender --active-opacity 0.5 \
  --write-pid-path "$E2E_SANDBOXES/picom.pid" </dev/null >/dev/null 2>&1 &
E2E_CLEANUP+=("kill $!; wait $! 2>/dev/null")
wait_until 20 test -s "$E2E_SANDBOXES/picom.pid" || fail "the compositor did not start"
start_animation "$sandbox"
wait_until 1 shows_alone 0 800 600 || fail "the window behind shows through the animation"
expect_running 0.5
shows_alone 0 800 600 || fail "the window behind shows through the animation"
end_run

e2e_cleanup
start_xvfb 800x600x24
xsetroot -solid "$BLUE"
echo "case: a raise fight every 10 ms" >&2
start_animation "$sandbox"
on_top=$("$OTHER_CLIENT" raise-fight 3 screensaver) || fail "no raise fight"
((on_top >= 95)) || fail "the animation lay on top in $on_top % of the looks"
wait_until 1 shows_alone 0 800 600 || fail "the animation is not on top after the fight"
end_run
