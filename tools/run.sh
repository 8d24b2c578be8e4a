#!/usr/bin/env bash
# Builds the screensaver and starts the animation on the current display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build" -j "$(nproc)" --target metaballs
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  echo "no display: set DISPLAY (or run under xvfb-run) to see the screensaver" >&2
  exit 1
fi
exec "$root/build/metaballs" /s
