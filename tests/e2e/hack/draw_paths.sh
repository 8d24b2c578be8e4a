# The hack's drawing paths, the GL texture (on the host's window, and on a child window where
# the host's visual is single-buffered) and the CPU magnifier, fed a small known image, show
# bilinear filtering plus mask within one step per channel, opaque in a window with alpha, and
# follow the host's size. GL is forced here: the server draws it in software, for which the
# hack's own rule ("by-rule") takes the CPU magnifier.
source "$E2E_LIB"

start_xvfb 640x480x24
# Cross-built, the check runs under HACK_DRAW_PATHS_RUNNER, on the paths HACK_DRAW_PATHS names.
runner=(${HACK_DRAW_PATHS_RUNNER:+"$HACK_DRAW_PATHS_RUNNER"})
read -r -a paths <<<"${HACK_DRAW_PATHS:-by-rule cpu cpu-alpha gl gl-alpha gl-child}"
for path in "${paths[@]}"; do
  echo "case: $path" >&2
  "${runner[@]}" "$HACK_DRAW_PATHS_CHECK" "$path" || fail "the hack's $path drawing path differs from the reference"
done
