#!/usr/bin/env bash
# Runs a program of the Windows build under Wine, in the prefix and session the caller set up
# (tools/wine-session.sh), so ctest and the end-to-end tests can start .exe and .scr files.
set -euo pipefail
: "${WINEPREFIX:?set up a Wine prefix first (tools/wine-session.sh)}"
exec wine "$@"
