#!/usr/bin/env bash
# What a stacking fight costs the full-screen run: its CPU-seconds per second under Xvfb at
# 800x600, first alone, then while another client raises a full-screen override-redirect window
# over it every 10 ms (and looks at the stacking order every millisecond), and the share of
# those looks in which the animation lay on top.
#   bash bench/run_raise_fight.sh [PROGRAM [SECONDS]]
# PROGRAM defaults to build/metaballs, SECONDS to 10; the other client is the end-to-end tests'
# helper in build/tests/e2e/run/other_client.
root=$(cd "$(dirname "$0")/.." && pwd)
export METABALLS_EXE=${1:-$root/build/metaballs}
seconds=${2:-10}
other_client=$root/build/tests/e2e/run/other_client
source "$root/tests/e2e/lib.sh"
source "$root/tests/e2e/run/run_lib.sh"
[[ -x "$METABALLS_EXE" && -x "$other_client" ]] || fail "build the program and other_client first"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# cpu_share COMMAND...: the run's CPU-seconds per second while COMMAND runs.
cpu_share() {
  local before start
  before=$(cpu_ticks "$SCREENSAVER_PID")
  start=$(now_ms)
  "$@"
  awk -v t=$(($(cpu_ticks "$SCREENSAVER_PID") - before)) -v hz="$(getconf CLK_TCK)" \
    -v ms=$(($(now_ms) - start)) 'BEGIN { printf "%.3f", t / hz / (ms / 1000) }'
}

start_xvfb 800x600x24
sandbox=$(make_sandbox)
write_default_settings "$sandbox"
start_animation "$sandbox"
alone=$(cpu_share sleep "$seconds")
share_file=$(mktemp -p "$E2E_SANDBOXES")
fighting=$(cpu_share bash -c "'$other_client' raise-fight $seconds screensaver >'$share_file'")
echo "the run alone: $alone CPU-seconds per second"
echo "in a raise fight every 10 ms: $fighting CPU-seconds per second, on top in $(cat "$share_file") % of the looks"
