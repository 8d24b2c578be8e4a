#!/usr/bin/env bash
# CPU cost of the animation at several screen sizes. For each size a private X server of that
# size runs, one after the other: the full-screen program ("/s", with the built-in settings but
# for a frame of the screen's size), the screensaver hosts' hack (--root), and, where it is
# installed (Debian package xscreensaver-data-extra), the screensaver collection's own metaballs
# hack asked for 60 frames a second, as a yardstick. Each runs for a while, and the CPU-seconds
# per second of wall time that it and the X server spend together are printed, then the frames
# a second that reach the screen (frame_rate) and so the CPU-milliseconds each frame costs. The
# yardstick falls short of 60 frames a second on large screens, so the ratios to it are given
# both ways: per second of showing, and per frame shown. A table of them closes the run.
#   bash bench/run_cpu.sh [PROGRAM [SECONDS [WxH...]]]
# PROGRAM defaults to build/metaballs, the hack is the metaballs-field beside it, SECONDS to 10
# and the sizes to 800x600 1920x1080 3840x2160.
root=$(cd "$(dirname "$0")/.." && pwd)
export METABALLS_EXE=${1:-$root/build/metaballs}
seconds=${2:-10}
sizes=("${@:3}")
((${#sizes[@]})) || sizes=(800x600 1920x1080 3840x2160)
hack=$(dirname "$METABALLS_EXE")/metaballs-field
# bench_tool NAME: the benchmark tool NAME beside the program, else in build/.
bench_tool() {
  local beside
  beside=$(dirname "$METABALLS_EXE")/$1
  if [[ -x "$beside" ]]; then echo "$beside"; else echo "$root/build/$1"; fi
}
frame_rate=$(bench_tool frame_rate)
screen_floor=$(bench_tool screen_floor)
peer=/usr/libexec/xscreensaver/metaballs
source "$root/tests/e2e/lib.sh"
[[ -x "$METABALLS_EXE" ]] || fail "no program at $METABALLS_EXE; build it first"
[[ -x "$hack" ]] || fail "no hack at $hack; build it first"
[[ -x "$frame_rate" && -x "$screen_floor" ]] ||
  fail "no frame_rate or screen_floor next to the program; build them first"
[[ -x "$peer" ]] || echo "no metaballs hack at $peer: no yardstick, no ratios" >&2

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

# count_frames NAME: prints the frames a second on the screen and what each costs, by the last
# measure's figure, and leaves the rate in `frames`. Counted after the measuring, because
# counting keeps the X server busy too.
count_frames() {
  frames=$("$frame_rate" 3) || fail "cannot count the frames of $1"
  awk -v f="$frames" 'BEGIN { exit !(f > 0) }' || fail "$1 showed no frame"
  awk -v name="$1" -v f="$frames" -v c="$measured" \
    'BEGIN { printf "%s: %.1f frames per second, %.2f CPU-ms a frame\n", name, f, 1000 * c / f }'
}

# run_and_measure NAME COMMAND...: starts COMMAND in the background, measures it once it is
# past start-up, counts its frames, ends it, and leaves the figures in `measured` and
# `frames`.
run_and_measure() {
  local name=$1
  shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  E2E_CLEANUP+=("kill $pid 2>/dev/null; wait $pid 2>/dev/null")
  sleep 1  # past start-up
  measure "$name" "$pid"
  count_frames "$name"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

# sized_settings WIDTH HEIGHT: the built-in settings file, but for a frame of that size.
sized_settings() {
  printf '%s\r\n' "" "[Resolution]" "min_color = 10" "zoom = 2" "y = $2" "x = $1" "" \
    "[Metaballs]" "may_die = 0" "growth = 0.0" "maxcharge = 60.0" "maxnumber = 60"
}

table=()
for size in "${sizes[@]}"; do
  [[ $size =~ ^([0-9]+)x([0-9]+)$ ]] || fail "not a size: $size"
  echo "== $size"
  start_xvfb "${size}x24"
  sandbox=$(make_sandbox)
  sized_settings "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" >"$sandbox/metaballs.ini"
  run_and_measure floor "$screen_floor"
  row="$size $measured $frames"
  run_and_measure program "$sandbox/metaballs" /s
  row+=" $measured $frames"
  run_and_measure hack env -u XSCREENSAVER_WINDOW "$hack" --root
  row+=" $measured $frames"
  if [[ -x "$peer" ]]; then
    run_and_measure "metaballs hack" "$peer" --root --delay 16666
    row+=" $measured $frames"
  fi
  table+=("$row")
  e2e_cleanup
done

# Each row: the size, then the CPU-seconds per second and the frames per second of the floor,
# the program, the hack and the yardstick.
echo
printf '%s\n' "${table[@]}" | awk '
  BEGIN {
    printf "%-10s %15s %15s %15s %15s\n", "", "floor", "program", "hack", "peer"
    printf "%-10s", "size"
    for (i = 0; i < 4; ++i) printf " %15s", "CPU-s/s    fps"
    printf "\n"
  }
  {
    printf "%-10s", $1
    for (i = 2; i < NF; i += 2) printf " %8.3f %6.1f", $i, $(i + 1)
    printf "\n"
  }'
echo
printf '%s\n' "${table[@]}" | awk '
  function per_frame(a, b) { return ($a / $(a + 1)) / ($b / $(b + 1)) }
  BEGIN {
    printf "%-10s %13s %19s %19s\n", "", "hack/floor", "program/peer", "hack/peer"
    printf "%-10s %13s %19s %19s\n", "size", "per s", "per s  per frame", "per s  per frame"
  }
  {
    printf "%-10s %13.2f", $1, $6 / $2
    if (NF >= 9)
      printf " %9.2f %9.2f %9.2f %9.2f", $4 / $8, per_frame(4, 8), $6 / $8, per_frame(6, 8)
    printf "\n"
  }'
