# Under a window manager: the outer frame, title bar and borders included, covers 200 x 110
# pixels at (100, 100), the window cannot be resized or maximised, its texts are drawn, and the
# manager's own close key ends the program without saving. Windows measures the frame with its
# own border and title sizes, which the manager's decoration around a Wine window need not
# match: there the client area is what is left of 200 x 110 inside equal borders and a title.
source "$E2E_LIB"
source "$(dirname "$0")/config_lib.sh"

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
start_window_manager

dir=$(make_sandbox)
default_settings_file >"$dir/metaballs.ini"
open_config "$dir"

wait_until 20 bash -c "xprop -id $CONFIG_WINDOW _NET_FRAME_EXTENTS | grep -q ' = '" ||
  fail "no frame extents"
read -r x y w h <<<"$(client_geometry)"
if [[ -n "${METABALLS_RUNNER:-}" ]]; then
  ((border = x - 100, top = y - 100))
  ((border > 0 && top > border)) || fail "no frame around the client area at $x,$y"
  left=$border right=$border bottom=$border
else
  read -r left right top bottom <<<"$(frame_extents)"
  ((top > 0)) || fail "no title bar"
fi
frame="$((x - left)),$((y - top)) $((w + left + right))x$((h + top + bottom))"
[[ "$frame" == "100,100 200x110" ]] || fail "outer frame at $frame"

# The "Dynamic" label beside the check box shows dark text on the light window.
darkest=$(import -window "$CONFIG_WINDOW" -crop 55x16+20+42 +repage -colorspace gray \
  -format '%[fx:minima]' info:)
awk -v d="$darkest" 'BEGIN { exit !(d < 0.3) }' || fail "no text drawn (darkest $darkest)"

actions=$(xprop -id "$CONFIG_WINDOW" _NET_WM_ALLOWED_ACTIONS)
[[ "$actions" != *_NET_WM_ACTION_RESIZE* && "$actions" != *_NET_WM_ACTION_MAXIMIZE* ]] ||
  fail "resizable: $actions"

replace_field x 123
xdotool key alt+F4
expect_exit_zero
expect_file "$dir/metaballs.ini" <(default_settings_file)
