# Helpers for end-to-end tests: a private X server, a private copy of the program, and bounded
# polling. Source it from a test script, first thing; METABALLS_EXE names the built program, and
# METABALLS_RUNNER, when set, what runs it (Wine, for the Windows build, in the prefix that
# WINEPREFIX names).
#
# Every test also keeps a rule, checked when it ends (e2e_check_nothing_left, below): it runs
# with a home and XDG folders of its own, the program's runs get a temporary folder of their
# own, and afterwards there is nothing new in that home but the settings file and its folders,
# nothing in the temporary or runtime folder, nothing new under /etc/fltk, where the program's
# toolkit would write, and no process left that the test started.

# The test's shell takes in every process of the test that outlives its parent, daemons
# included (PR_SET_CHILD_SUBREAPER, 36), so that none can slip away unseen; the script starts
# again as such, with the same process id and arguments.
if [[ "${E2E_SUBREAPER:-}" != "$$" ]]; then
  export E2E_SUBREAPER=$$
  exec perl -e 'require "syscall.ph"; syscall(&SYS_prctl, 36, 1, 0, 0, 0) == 0 or die "prctl: $!";
    exec @ARGV or die "exec: $!"' bash "$0" "$@"
fi

set -euo pipefail

# The test's own home, XDG folders and runtime folder, and the program's temporary folder.
E2E_ROOT=$(mktemp -d)
E2E_PROGRAM_TMP=$E2E_ROOT/tmp
mkdir -m 700 "$E2E_ROOT/home" "$E2E_ROOT/runtime" "$E2E_PROGRAM_TMP" "$E2E_ROOT/tools"
export HOME=$E2E_ROOT/home XDG_RUNTIME_DIR=$E2E_ROOT/runtime
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
export XDG_CACHE_HOME=$HOME/.cache XDG_STATE_HOME=$HOME/.local/state
# What may be new in the home afterwards: the user's own settings file and its folders.
E2E_HOME_MAY_HOLD=(.config .config/metaballs .config/metaballs/metaballs.ini)

# What runs one of the test's own tools (a window manager, say) with a home of its own, outside
# the one that the rule checks: "${E2E_TOOL[@]}" COMMAND...
E2E_TOOL=(env HOME="$E2E_ROOT/tools" XDG_CONFIG_HOME="$E2E_ROOT/tools/.config"
  XDG_DATA_HOME="$E2E_ROOT/tools/.local/share" XDG_CACHE_HOME="$E2E_ROOT/tools/.cache"
  XDG_STATE_HOME="$E2E_ROOT/tools/.local/state")
# What the program's libraries would make outside the home, as it stood at the start: FLTK's
# system-wide preferences. (A session bus that the program started would be a process left
# behind, with its address in ~/.dbus/.)
e2e_system_entries() { find /etc/fltk 2>/dev/null || true; }
E2E_SYSTEM_BEFORE=$(e2e_system_entries | sort)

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
# Natively the program gets a temporary folder of its own; Wine finds its server through
# TMPDIR, and a Windows program's temporary folder is in the prefix. A Windows program keeps its
# files in the prefix too, so Wine runs it as one of the test's tools: what Wine itself makes
# when it sets a session up again after the desk changed (menus, a session bus) is Wine's.
if [[ -n "${METABALLS_RUNNER:-}" ]]; then
  METABALLS_RUN=("${E2E_TOOL[@]}" DBUS_SESSION_BUS_ADDRESS=disabled: "$METABALLS_RUNNER")
else
  METABALLS_RUN=(env TMPDIR="$E2E_PROGRAM_TMP")
fi

# with_tools_home COMMAND...: COMMAND, a function too, with the tools' home (above) and a bus
# address that starts nothing, as Wine's own set-up wants: the test's Wine prefix and session
# are no part of what the rule checks. The test's home and bus come back afterwards.
with_tools_home() {
  local saved=(HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_DATA_HOME="$XDG_DATA_HOME"
    XDG_CACHE_HOME="$XDG_CACHE_HOME" XDG_STATE_HOME="$XDG_STATE_HOME")
  local bus=${DBUS_SESSION_BUS_ADDRESS-unset} status=0
  export "${E2E_TOOL[@]:1}" DBUS_SESSION_BUS_ADDRESS=disabled:
  "$@" || status=$?
  export "${saved[@]}"
  if [[ $bus == unset ]]; then unset DBUS_SESSION_BUS_ADDRESS; else export DBUS_SESSION_BUS_ADDRESS=$bus; fi
  return "$status"
}

# start_wine_session [DESKTOP]: under Wine, a session whose desktop shows on this DISPLAY, as
# a virtual desktop of DESKTOP (WxH) when given.
start_wine_session() {
  [[ -n "${METABALLS_RUNNER:-}" ]] || return 0
  # shellcheck source=../../tools/wine-session.sh
  source "$WINE_SESSION"
  with_tools_home wine_session_start "${1:-}"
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

# e2e_descendants: the processes of the test that still run, as "PID COMMAND" lines: the
# shell's children, which include every orphan (see above), and theirs, but not the subshell
# that asks. Zombies have ended.
e2e_descendants() {
  local asking=$BASHPID
  local -A parent_of=()
  local stat pid fields state
  for stat in /proc/[0-9]*/stat; do
    { read -r fields <"$stat"; } 2>/dev/null || continue
    pid=${stat#/proc/}
    pid=${pid%/stat}
    fields=${fields##*) }
    state=${fields%% *}
    fields=${fields#* }
    [[ $state == Z || $pid == "$asking" ]] || parent_of[$pid]=${fields%% *}
  done
  local -A ours=([$$]=1)
  local found=1
  while ((found)); do
    found=0
    for pid in "${!parent_of[@]}"; do
      [[ -z ${ours[$pid]:-} && -n ${ours[${parent_of[$pid]}]:-} ]] || continue
      ours[$pid]=1
      found=1
    done
  done
  unset "ours[$$]"
  for pid in "${!ours[@]}"; do
    echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
  done
}

e2e_no_descendants() { [[ -z "$(e2e_descendants)" ]]; }

# e2e_check_nothing_left: the rule above, once the test has undone its own set-up; prints what
# breaks it and fails then. Processes left are ended.
e2e_check_nothing_left() {
  local problems=()
  # Wine's own services (rpcss, plugplay, winedevice and the like) belong to the Wine session,
  # not to the program, and may outlive the session's end after the desk changed under it; they
  # are ended, and not counted against the program.
  local service
  for service in $(e2e_descendants | awk '$2 ~ /^C:\\windows\\system32\\/ { print $1 }'); do
    kill -KILL "$service" 2>/dev/null || true
  done
  # The test's own processes may take a moment to go once told to.
  wait_until 5 e2e_no_descendants || {
    local left
    left=$(e2e_descendants)
    problems+=("processes left behind:"$'\n'"$left")
    local pid
    for pid in $(cut -d ' ' -f 1 <<<"$left"); do kill -KILL "$pid" 2>/dev/null || true; done
  }
  local allowed=" ${E2E_HOME_MAY_HOLD[*]} " entry new=()
  while IFS= read -r entry; do
    [[ $allowed == *" $entry "* ]] || new+=("~/$entry")
  done < <(cd "$HOME" && find . -mindepth 1 -printf '%P\n')
  while IFS= read -r entry; do new+=("$entry"); done < <(find "$XDG_RUNTIME_DIR" "$E2E_PROGRAM_TMP" -mindepth 1)
  while IFS= read -r entry; do new+=("$entry"); done < <(comm -13 <(echo "$E2E_SYSTEM_BEFORE") <(e2e_system_entries | sort))
  ((${#new[@]} == 0)) || problems+=("files left behind: ${new[*]}")
  ((${#problems[@]} == 0)) && return 0
  printf 'FAIL: %s\n' "${problems[@]}" >&2
  return 1
}

# At exit: the test's own clean-up, then the rule, then the folders go. A test that failed
# keeps its status.
e2e_exit() {
  local status=$?
  set +e
  e2e_cleanup
  e2e_check_nothing_left || ((status)) || status=1
  rm -rf "$E2E_SANDBOXES" "$E2E_ROOT"
  exit "$status"
}

# Sandboxes live in one folder removed at exit, after everything else: make_sandbox runs in a
# command substitution, whose own cleanup entries would be lost.
E2E_SANDBOXES=$(mktemp -d)
trap e2e_exit EXIT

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
