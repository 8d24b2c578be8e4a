# The hack follows its window's size as the full screen follows the screen's: the grid is the
# window's size divided by the zoom, so at zoom 7 a strip narrower than a cell stays black at
# the window's right and bottom edges, wherever they are, while the grid reaches up to it.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/hack_lib.sh"

zoom=7
shot=$(mktemp -p "$E2E_SANDBOXES")

# region_maxima X Y WIDTH HEIGHT: the largest of red, green and blue in that part of $shot.
region_maxima() {
  convert "$shot" -crop "$3x$4+$1+$2" +repage -format '%[fx:max(maxima.r, max(maxima.g, maxima.b))]' info:
}

# strips_black WIDTH HEIGHT: in a fresh screenshot, the strips right of and below the grid of
# a WIDTH x HEIGHT window are black.
strips_black() {
  local right=$(($1 / zoom * zoom)) bottom=$(($2 / zoom * zoom))
  import -window root "png:$shot"
  [[ $(region_maxima "$right" 0 $(($1 - right)) "$2") == 0 &&
    $(region_maxima 0 "$bottom" "$1" $(($2 - bottom))) == 0 ]]
}

# edge_cells_coloured WIDTH HEIGHT: in the last screenshot, the grid's last column and last row
# of cells show some colour.
edge_cells_coloured() {
  local right=$(($1 / zoom * zoom)) bottom=$(($2 / zoom * zoom))
  awk -v c="$(region_maxima $((right - zoom)) 0 "$zoom" "$bottom")" \
    -v r="$(region_maxima 0 $((bottom - zoom)) "$right" "$zoom")" 'BEGIN { exit !(c > 0.1 || r > 0.1) }'
}

# expect_grid_of WIDTH HEIGHT: once the hack has taken the size, every screenshot for a while
# shows its strips black, and some show the cells next to them coloured.
expect_grid_of() {
  wait_until 10 strips_black "$1" "$2" || fail "the strips of a $1 x $2 window are not black"
  local coloured=0 shots
  for ((shots = 0; shots < 12; shots++)); do
    strips_black "$1" "$2" || fail "colour in the strips of a $1 x $2 window"
    edge_cells_coloured "$1" "$2" && coloured=1
  done
  ((coloured)) || fail "the grid of a $1 x $2 window does not reach its strips"
}

start_xvfb 640x480x24
start_daemon "metaballs-field --root --zoom $zoom"
activate
wait_until 20 screen_has_colour || fail "nothing drawn in the daemon's window $HACK_WINDOW"
expect_grid_of 640 480

echo "case: the window shrinks" >&2
xdotool windowsize "$HACK_WINDOW" 412 300
expect_grid_of 412 300

echo "case: the window grows again" >&2
xdotool windowsize "$HACK_WINDOW" 640 480
expect_grid_of 640 480
