# Without --zoom the hack sizes its cells to the window, so a small window and a large screen
# show the same picture: in a 480 x 270 window of its own, a 1920 x 1080 root and a
# 3840 x 2160 root, the share of the window that is bright and the share that the largest
# bright blob covers agree.
#
# Margins: the three grids are 480 x 270, 480 x 270 and 548 x 308 cells (3840 x 2160 takes cells
# of 7 pixels, 2160 / 300 = 7.2 rounded), so the largest screen has 1.3 times the cells and a
# smaller bright share; and each run has its own random balls. Means of eight shots were seen
# to differ by up to 1.42 times for the bright share and 2.6 times for the largest blob, so
# they must agree within 1.75 and 4 times. Cells of 2 pixels, as before, give 1/14 of the
# bright share at 3840 x 2160 and a blob of 0.3 to 0.4 of a 480 x 270 window, where it is
# about 0.05 here.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/hack_lib.sh"

# measure WIDTH HEIGHT: the bright share (red or green above half) of the window at the
# screen's top-left corner and the share of its largest bright blob, on a copy scaled to
# 480 x 270 so that every size is measured alike.
measure() {
  import -window root miff:- | convert miff:- -crop "$1x$2+0+0" +repage -scale '480x270!' \
    -channel RG -separate +channel -evaluate-sequence max -threshold 50% \
    -define connected-components:verbose=true -define connected-components:exclude-header=true \
    -connected-components 8 null: 2>/dev/null |
    awk '/gray\(255\)/ { if ($4 > largest) largest = $4; bright += $4 }
      END { printf "%.4f %.4f\n", bright / (480 * 270), largest / (480 * 270) }'
}

# mean_measures WIDTH HEIGHT: the means of eight measures a fifth of a second apart.
mean_measures() {
  local shot
  for ((shot = 0; shot < 8; shot++)); do
    measure "$1" "$2"
    sleep 0.2
  done | awk '{ bright += $1; largest += $2 } END { printf "%.4f %.4f\n", bright / NR, largest / NR }'
}

# grid_redrawn_at WIDTH: the window has taken its new width, and nothing shows right of it.
grid_redrawn_at() {
  read -r red green _ < <(screen_maxima "$1" 0 $((800 - $1)) 600)
  [[ "$red $green" == "0 0" ]]
}

declare -A bright largest
echo "case: a 480 x 270 window of its own" >&2
start_xvfb 1024x768x24
start_hack
window=$(wait_for_window Metaballs 10) || fail "no window titled Metaballs"
xdotool windowsize "$window" 480 270
wait_until 5 grid_redrawn_at 480 || fail "the window kept its size"
read -r bright[small] largest[small] < <(mean_measures 480 270)
e2e_cleanup

for size in 1920x1080 3840x2160; do
  echo "case: a $size root" >&2
  start_xvfb "${size}x24"
  start_hack --root
  read -r bright[$size] largest[$size] < <(mean_measures "${size%x*}" "${size#*x}")
  e2e_cleanup
done

for key in small 1920x1080 3840x2160; do
  echo "$key: bright share ${bright[$key]}, largest blob ${largest[$key]}" >&2
done
agree() {
  printf '%s\n' "${@:2}" | awk -v margin="$1" 'NR == 1 || $1 < low { low = $1 } $1 > high { high = $1 }
    END { exit !(low > 0 && high <= margin * low) }'
}
agree 1.75 "${bright[@]}" || fail "bright shares differ: ${bright[*]}"
agree 4 "${largest[@]}" || fail "largest blobs differ: ${largest[*]}"
