# At a display scale of 150 % (144 dots per inch) every size of the window grows by half: the
# outer frame covers 300 x 165 pixels at (150, 150), and each gadget sits at one and a half
# times its place at 100 %. Measured as in frame.sh: the client area is what is left of the
# frame inside equal borders and a title.
source "$E2E_LIB"
source "$(dirname "$0")/config_lib.sh"

readonly SCALE_KEY='HKCU\Control Panel\Desktop'

# client_geometry: "X Y W H" of the client area on the screen.
client_geometry() {
  xwininfo -id "$CONFIG_WINDOW" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}

# outer_frame: "X,Y WxH" of the frame around the client area.
outer_frame() {
  local x y w h border top
  read -r x y w h <<<"$(client_geometry)"
  ((border = x - 150, top = y - 150))
  ((border > 0 && top > border)) || return 1
  echo "$((x - border)),$((y - top)) $((w + 2 * border))x$((h + top + border))"
}

# frame_scaled: the outer frame is one and a half times its size and place at 100 %.
frame_scaled() { [[ $(outer_frame) == "150,150 300x165" ]]; }

# white_at X Y: the client pixel (X, Y) is white.
white_at() {
  import -window "$CONFIG_WINDOW" -crop "1x1+$1+$2" -depth 8 txt:- | grep -q '#FFFFFF'
}

start_xvfb
wine reg add "$SCALE_KEY" /v LogPixels /t REG_DWORD /d 144 /f </dev/null >/dev/null 2>&1
# Before the session ends: the prefix serves the tests that follow.
E2E_CLEANUP+=("wine reg delete '$SCALE_KEY' /v LogPixels /f </dev/null >/dev/null 2>&1")
start_window_manager

dir=$(make_sandbox)
default_settings_file >"$dir/metaballs.ini"
start_config "$dir"
CONFIG_WINDOW=$(wait_for_window Config 20) || fail "no Config window"
# The window settles a moment after it first shows.
wait_until 10 frame_scaled ||
  fail "outer frame at $(outer_frame) (client $(client_geometry))"

# Each text field's inside reaches to 4 pixels before its right and bottom edges at 150 %:
# (x + w) * 1.5 - 4, (y + h) * 1.5 - 4; at 100 % those pixels lie outside every field.
for corner in "56 26" "56 56" "146 26" "153 56" "281 26" "281 56" "281 86"; do
  # shellcheck disable=SC2086
  wait_until 10 white_at $corner || fail "no text field inside at $corner"
done
# "Done!" is drawn in the button's middle, 105 to 195 across and 90 to 120 down.
darkest=$(import -window "$CONFIG_WINDOW" -crop 40x16+130+97 +repage -colorspace gray \
  -format '%[fx:minima]' info:)
awk -v d="$darkest" 'BEGIN { exit !(d < 0.3) }' || fail "no text on Done! (darkest $darkest)"

xdotool windowfocus --sync "$CONFIG_WINDOW" key alt+F4
expect_exit_zero
