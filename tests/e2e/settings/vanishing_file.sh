# A settings file that vanishes now and then while "/s" starts: its notice, where there is one,
# comes before the full-screen window, never over it, and every run ends with status 0.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"

start_xvfb 800x600x24
dir=$(make_sandbox)
write_default_settings "$dir"
cp "$dir/metaballs.ini" "$dir/kept.ini"
# Deleted and put back every 50 ms, each time whole: written under another name and renamed,
# so the program never reads half a file.
(
  while :; do
    rm -f "$dir/metaballs.ini"
    sleep 0.05
    cp "$dir/kept.ini" "$dir/next.ini"
    mv "$dir/next.ini" "$dir/metaballs.ini"
    sleep 0.05
  done
) &
E2E_CLEANUP+=("kill $!")

for run in 1 2 3 4 5 6 7 8 9 10; do
  start_screensaver "$dir"
  wait_until 20 notice_or_animation || fail "run $run: neither a notice nor the animation"
  if notice=$(find_window metaballs); then
    xdotool windowfocus --sync "$notice" key Return
    wait_until 20 screen_has_colour || fail "run $run: no animation after the notice"
  fi
  # The run reads the file once, before the window opens, so a notice over the window would be
  # up by now; a moment more lets it be mapped.
  sleep 0.3
  find_window metaballs && fail "run $run: a notice over the full-screen window"
  xdotool key Escape
  expect_ended_with_zero 5
done
