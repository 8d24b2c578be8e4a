#!/usr/bin/env bash
# Makes the Windows program's icon, platform/win32/resources/metaballs.ico, from one frame that
# the program's own field and magnifier render (tools/icon_frame), at the sizes Explorer shows.
# The icon is kept in the repository, so a build never needs this; run it again to change it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# A frame at the screensaver's own zoom, and the part of it shown: a few red and green blobs
# meeting, large enough to tell apart at 16 x 16.
frame_size=512 frames=30 seed=2 part=200x200+0+90

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" --target icon_frame >/dev/null
frame=$(mktemp --suffix=.ppm)
trap 'rm -f "$frame"' EXIT
"$root/build/tools/icon_frame/icon_frame" "$frame_size" "$frames" "$seed" >"$frame"
# Every frame 32 bits a pixel, as the icon's directory says: the 256-pixel one a PNG with an
# (opaque) alpha channel, which a frame without alpha would leave out.
convert "$frame" -crop "$part" +repage -alpha set -define png:color-type=6 \
  -define icon:auto-resize=256,48,32,16 "$root/platform/win32/resources/metaballs.ico"
