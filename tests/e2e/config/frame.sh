# Under a window manager: the outer frame, title bar and borders included, covers 200 x 110
# pixels at (100, 100), the window cannot be resized or maximised, and the manager's own close
# key ends the program without saving.
source "$E2E_LIB"
source "$(dirname "$0")/config_lib.sh"

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# client_geometry: "X Y W H" of the client area on the screen.
client_geometry() {
  xwininfo -id "$CONFIG_WINDOW" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}

# frame_extents: "LEFT RIGHT TOP BOTTOM" as the window manager publishes them.
frame_extents() {
  xprop -id "$CONFIG_WINDOW" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ','
}

start_xvfb
openbox --sm-disable >/dev/null 2>&1 &
E2E_CLEANUP+=("kill $!")
wait_until 20 wm_running || fail "window manager did not start"

dir=$(make_sandbox)
default_settings_file >"$dir/metaballs.ini"
open_config "$dir"

wait_until 20 bash -c "xprop -id $CONFIG_WINDOW _NET_FRAME_EXTENTS | grep -q ' = '" ||
  fail "no frame extents"
read -r left right top bottom <<<"$(frame_extents)"
((top > 0)) || fail "no title bar"
read -r x y w h <<<"$(client_geometry)"
frame="$((x - left)),$((y - top)) $((w + left + right))x$((h + top + bottom))"
[[ "$frame" == "100,100 200x110" ]] || fail "outer frame at $frame"

actions=$(xprop -id "$CONFIG_WINDOW" _NET_WM_ALLOWED_ACTIONS)
[[ "$actions" != *_NET_WM_ACTION_RESIZE* && "$actions" != *_NET_WM_ACTION_MAXIMIZE* ]] ||
  fail "resizable: $actions"

replace_field x 123
xdotool key alt+F4
expect_exit_zero
expect_file "$dir/metaballs.ini" <(default_settings_file)
