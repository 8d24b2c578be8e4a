# Only the first argument counts. "/p" in either case, with anything after it, and every
# argument the program does not know end at once with status 0, without a window and without
# reading or writing the settings file; "/S" and "/s" followed by "/c" run the animation.
# Without any display "/s" says so on standard error and ends with status 0.
source "$E2E_LIB"
source "$(dirname "$0")/run_lib.sh"

start_xvfb 800x600x24

ends_at_once() {
  local sandbox status=0
  sandbox=$(make_sandbox)
  "${METABALLS_RUN[@]}" "$sandbox/$METABALLS_NAME" "$@" >"$sandbox/stdout" 2>&1 &
  wait_for_exit $! 5 || status=$?
  [[ $status == 0 ]] || fail "[$*] ended with status $status: $(cat "$sandbox/stdout")"
  [[ ! -e "$sandbox/metaballs.ini" ]] || fail "[$*] wrote a settings file"
  [[ ! -s "$sandbox/stdout" ]] || fail "[$*] printed: $(cat "$sandbox/stdout")"
  ! screen_has_colour || fail "[$*] drew something"
}

ends_at_once /p
ends_at_once /P 1234
ends_at_once /p:5678 /s
ends_at_once /sx
ends_at_once "/s "
ends_at_once -s
ends_at_once /x /s
ends_at_once ""

for arguments in "/S" "/s /c"; do
  echo "case: $arguments" >&2
  sandbox=$(make_sandbox)
  write_default_settings "$sandbox"
  # shellcheck disable=SC2086
  start_animation "$sandbox" $arguments
  xdotool key q
  expect_ended_with_zero 5
done

# Windows always has a display.
[[ -z "${METABALLS_RUNNER:-}" ]] || exit 0
echo "case: no display at all" >&2
sandbox=$(make_sandbox)
write_default_settings "$sandbox"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$sandbox/$METABALLS_NAME" /s >/dev/null 2>"$sandbox/stderr" &
wait_for_exit $! 10 || status=$?
[[ $status == 0 ]] || fail "without a display: status $status"
grep -q "cannot open the display" "$sandbox/stderr" || fail "without a display: $(cat "$sandbox/stderr")"
