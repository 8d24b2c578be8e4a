# Helpers for the run mode's tests on two monitors; source after two_monitors.sh and run_lib.sh.

# monitor N: "X Y W H" of monitor N (0 the primary) as the X server has it now.
monitor() {
  xrandr --listmonitors | awk -v n="$1:" '$1 == n { split($3, g, /[\/x+]/); print g[5], g[6], g[1], g[3] }'
}

# output_modes: "OUTPUT WxH" of every monitor that shows, one a line, sorted by output.
output_modes() {
  xrandr --listmonitors | awk 'NR > 1 { split($3, g, /[\/x+]/); print $4, g[1] "x" g[3] }' | sort
}

# window_rect TITLE: "X Y W H" of the visible window titled TITLE; fails while there is none
# (xwininfo without a window would wait for a click on one).
window_rect() {
  local window
  window=$(find_window "$1") || return 1
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $NF}
    /Absolute upper-left Y/ {y = $NF} /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF}
    END {print x, y, w, h}'
}

# covers TITLE N: the window titled TITLE lies exactly over monitor N.
covers() { [[ $(window_rect "$1") == "$(monitor "$2")" ]]; }

# write_frame_size DIR WIDTH HEIGHT: the built-in settings in DIR, with a frame of that size.
write_frame_size() {
  write_default_settings "$1"
  sed -i "s/^x = .*/x = $2\r/; s/^y = .*/y = $3\r/" "$1/metaballs.ini"
}
