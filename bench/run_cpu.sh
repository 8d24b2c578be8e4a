#!/usr/bin/env bash
# CPU cost of the animation: runs "/s" at 800x600 with the built-in settings in a private X
# server for a while and prints the CPU-seconds per second of wall time that the program and
# the X server spend together. Where the screensaver collection's own metaballs hack is
# installed (Debian package xscreensaver-data-extra), it runs next as a yardstick, at 60 frames
# a second in the same kind of private X server, and the ratio of the two figures is printed.
#   bash bench/run_cpu.sh [PROGRAM [SECONDS]]   (PROGRAM defaults to build/metaballs)
root=$(cd "$(dirname "$0")/.." && pwd)
export METABALLS_EXE=${1:-$root/build/metaballs}
seconds=${2:-10}
peer=/usr/libexec/xscreensaver/metaballs
source "$root/tests/e2e/lib.sh"
[[ -x "$METABALLS_EXE" ]] || fail "no program at $METABALLS_EXE; build it first"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# measure NAME PID: prints the CPU-seconds per second that process PID and the X server spend
# over the next `seconds`, and leaves their sum in `measured`.
measure() {
  local name=$1 pid=$2 start pid_before server_before pid_after server_after end result
  start=$(date +%s.%N)
  pid_before=$(cpu_ticks "$pid")
  server_before=$(cpu_ticks "$XVFB_PID")
  sleep "$seconds"
  pid_after=$(cpu_ticks "$pid") || fail "$name ended early"
  server_after=$(cpu_ticks "$XVFB_PID")
  end=$(date +%s.%N)
  result=$(awk -v name="$name" -v p=$((pid_after - pid_before)) \
    -v s=$((server_after - server_before)) -v hz="$(getconf CLK_TCK)" -v t0="$start" \
    -v t1="$end" 'BEGIN {
      wall = t1 - t0
      printf "%s %.3f + X server %.3f = %.3f CPU-seconds per second (%.1f s)|%.4f\n",
             name, p / hz / wall, s / hz / wall, (p + s) / hz / wall, wall, (p + s) / hz / wall
    }')
  echo "${result%|*}"
  measured=${result##*|}
}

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
measure program "$program"
ours=$measured
kill "$program"
wait "$program" 2>/dev/null || true

[[ -x "$peer" ]] || exit 0
start_xvfb 800x600x24
"$peer" --root --delay 16666 >/dev/null 2>&1 &
hack=$!
E2E_CLEANUP+=("kill $hack 2>/dev/null; wait $hack 2>/dev/null")
sleep 1  # past start-up
measure "metaballs hack" "$hack"
awk -v a="$ours" -v b="$measured" 'BEGIN { printf "ratio %.2f\n", a / b }'
