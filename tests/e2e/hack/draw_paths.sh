# The hack's drawing paths, the GL texture (on the host's window, and on a child window where
# the host's visual is single-buffered) and the CPU magnifier, fed a small known image, show
# bilinear filtering plus mask within one step per channel, opaque in a window with alpha, and
# follow the host's size. GL is forced here: the server draws it in software, for which the
# hack's own rule ("by-rule") takes the CPU magnifier.
source "$E2E_LIB"

start_xvfb 640x480x24
for path in by-rule cpu cpu-alpha gl gl-alpha gl-child; do
  echo "case: $path" >&2
  "$HACK_DRAW_PATHS_CHECK" "$path" || fail "the hack's $path drawing path differs from the reference"
done
