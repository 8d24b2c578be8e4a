#!/usr/bin/env bash
# CPU cost of the animation: runs "/s" at 800x600 with the built-in settings in a private X
# server for a while and prints the CPU-seconds per second of wall time that the program and
# the X server spend together.
#   bash bench/run_cpu.sh [PROGRAM [SECONDS]]   (PROGRAM defaults to build/metaballs)
root=$(cd "$(dirname "$0")/.." && pwd)
export METABALLS_EXE=${1:-$root/build/metaballs}
seconds=${2:-10}
source "$root/tests/e2e/lib.sh"
[[ -x "$METABALLS_EXE" ]] || fail "no program at $METABALLS_EXE; build it first"

start_xvfb 800x600x24
sandbox=$(make_sandbox)
"$sandbox/metaballs" /s >/dev/null &
program=$!
E2E_CLEANUP+=("kill $program 2>/dev/null; wait $program 2>/dev/null")
# The missing settings file is announced first; dismissing the notice writes the built-in one.
notice=$(wait_for_window metaballs 20) || fail "no notice about the missing settings file"
xdotool windowfocus --sync "$notice" key Return
wait_until 20 test -s "$sandbox/metaballs.ini" || fail "no settings file written"
sleep 1  # past start-up

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
ticks_per_second=$(getconf CLK_TCK)
start=$(date +%s.%N)
program_before=$(cpu_ticks "$program")
server_before=$(cpu_ticks "$XVFB_PID")
sleep "$seconds"
program_after=$(cpu_ticks "$program") || fail "the program ended early"
server_after=$(cpu_ticks "$XVFB_PID")
end=$(date +%s.%N)

awk -v p=$((program_after - program_before)) -v s=$((server_after - server_before)) \
  -v hz="$ticks_per_second" -v t0="$start" -v t1="$end" 'BEGIN {
    wall = t1 - t0
    printf "program %.3f + X server %.3f = %.3f CPU-seconds per second (%.1f s)\n",
           p / hz / wall, s / hz / wall, (p + s) / hz / wall, wall
  }'
