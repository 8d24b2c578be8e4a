# Helpers for end-to-end tests: a private X server, a private copy of the program, and bounded
# polling. Source it from a test script; METABALLS_EXE names the built program, and
# METABALLS_RUNNER, when set, what runs it (Wine, for the Windows build, in the prefix that
# WINEPREFIX names).

set -euo pipefail

# Programs that ask for a session bus find none, instead of starting one through X11
# autolaunch that would outlive the test; a test that needs a bus runs its own.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus

# e2e_cleanup: undoes what the test has set up so far, newest first; a test may call it between
# cases and go on.
E2E_CLEANUP=()
e2e_cleanup() {
  local i
  for ((i = ${#E2E_CLEANUP[@]} - 1; i >= 0; i--)); do eval "${E2E_CLEANUP[i]}" || true; done
  E2E_CLEANUP=()
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# now_ms: the wall clock in milliseconds.
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# wait_until SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds; fails after SECONDS,
# which may have a fraction (whole seconds of $SECONDS would cut a bound short by up to one).
wait_until() {
  local deadline
  deadline=$(($(now_ms) + $(awk -v s="$1" 'BEGIN { printf "%d", s * 1000 }')))
  shift
  until "$@" >/dev/null 2>&1; do
    (($(now_ms) < deadline)) || return 1
    sleep 0.05
  done
}

# The program's file name, kept in the sandbox: the Windows build names its notice box after it.
METABALLS_NAME=$(basename "$METABALLS_EXE")
# The command before the program's path: "${METABALLS_RUN[@]}" "$dir/$METABALLS_NAME" ARGUMENTS.
METABALLS_RUN=(${METABALLS_RUNNER:+"$METABALLS_RUNNER"})

# start_wine_session [DESKTOP]: under Wine, a session whose desktop shows on this DISPLAY, as
# a virtual desktop of DESKTOP (WxH) when given.
start_wine_session() {
  [[ -n "${METABALLS_RUNNER:-}" ]] || return 0
  # shellcheck source=../../tools/wine-session.sh
  source "$WINE_SESSION"
  wine_session_start "${1:-}"
  E2E_CLEANUP+=("wine_session_end")
}

# launch_x_server COMMAND...: starts the X server COMMAND, which must take -displayfd 3, and
# exports DISPLAY once it answers; X_SERVER_PID holds its process id.
launch_x_server() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  "$@" 3>"$fifo" 2>/dev/null &
  local server=$!
  X_SERVER_PID=$server
  E2E_CLEANUP+=("kill $server; wait $server 2>/dev/null")
  local number
  read -r -t 20 number <"$fifo" || fail "X server did not start"
  rm -f "$fifo"
  export DISPLAY=":$number"
  wait_until 20 xdpyinfo || fail "X server $DISPLAY does not answer"
}

# start_xvfb [WxHxDEPTH [DESKTOP]]: starts a private X server on a free display and exports
# DISPLAY; XVFB_PID holds its process id. Under Wine a session on it follows (see above).
start_xvfb() {
  launch_x_server Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp -noreset
  XVFB_PID=$X_SERVER_PID
  start_wine_session "${2:-}"
}

# window_manager_running: true once a window manager has announced itself on the root window.
window_manager_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

# Sandboxes live in one folder removed at exit, after everything else: make_sandbox runs in a
# command substitution, whose own cleanup entries would be lost.
E2E_SANDBOXES=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$E2E_SANDBOXES"' EXIT

# make_sandbox: a fresh folder holding a copy of the program; prints the folder.
make_sandbox() {
  local dir
  dir=$(mktemp -d -p "$E2E_SANDBOXES") || fail "cannot make a sandbox"
  cp "$METABALLS_EXE" "$dir/$METABALLS_NAME"
  echo "$dir"
}

# find_window NAME: prints the id of a visible window titled exactly NAME; fails when none is.
find_window() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 | grep .
}

# wait_for_window NAME SECONDS: prints the window's id once it is visible.
wait_for_window() {
  local name=$1 seconds=$2
  wait_until "$seconds" find_window "$name" || return 1
  find_window "$name"
}

# wait_for_exit PID SECONDS: waits for the process to end and returns its exit status;
# 124 when it is still running after SECONDS.
wait_for_exit() {
  local pid=$1 seconds=$2
  wait_until "$seconds" bash -c "! kill -0 $pid" || return 124
  local status=0
  wait "$pid" || status=$?
  return "$status"
}
