#!/usr/bin/env bash
# Start-up time of the animation: starts "/s" at the built-in settings (the settings file
# present) in a private 800x600 X server several times and prints, for each start, the
# milliseconds from the process start to its window being mapped and to the first frame on
# the screen, then the median of the latter.
#   bash bench/run_startup.sh [PROGRAM [STARTS]]   (PROGRAM defaults to build/metaballs)
root=$(cd "$(dirname "$0")/.." && pwd)
export METABALLS_EXE=${1:-$root/build/metaballs}
starts=${2:-9}
first_frame=$(dirname "$METABALLS_EXE")/first_frame
[[ -x "$first_frame" ]] || first_frame=$root/build/first_frame
source "$root/tests/e2e/lib.sh"
source "$root/tests/e2e/run/run_lib.sh"
[[ -x "$METABALLS_EXE" ]] || fail "no program at $METABALLS_EXE; build it first"
[[ -x "$first_frame" ]] || fail "no first_frame next to the program; build it first"

start_xvfb 800x600x24
sandbox=$(make_sandbox)
write_default_settings "$sandbox"
for ((n = 0; n < starts; n++)); do "$first_frame" "$sandbox/metaballs" /s; done |
  tee /dev/stderr | awk '{ print $5 }' | sort -n |
  awk '{ drawn[NR] = $1 } END { printf "median first frame %.1f ms of %d starts\n", drawn[int((NR + 1) / 2)], NR }'
