# Both drawing paths, the GL texture and the CPU magnifier, fed a small known image, show
# bilinear filtering plus mask within one step per channel.
source "$E2E_LIB"

start_xvfb 640x480x24
for path in gl cpu; do
  "$DRAW_PATHS_CHECK" "$path" || fail "the $path drawing path differs from the reference"
done
