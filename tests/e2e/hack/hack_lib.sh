# Helpers for the hack's end-to-end tests; source after lib.sh and ../run/run_lib.sh. HACK_EXE
# names the built hack.
#
# The real xscreensaver daemon runs in the private X server with a home of its own. It launches
# no hacks as root, so under root it runs as "nobody".

# as_daemon_user COMMAND...: runs COMMAND as the daemon's user, in the daemon's environment.
as_daemon_user() {
  local drop=()
  ((EUID)) || drop=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  "${drop[@]}" env -i DISPLAY="$DISPLAY" HOME="$DAEMON_HOME" PATH="$DAEMON_PATH" "$@"
}

# start_daemon PROGRAM [FOLDER]: starts xscreensaver with the one command line PROGRAM in its
# list, found in FOLDER (default: a folder holding a copy of the hack); DAEMON_LOG names its log.
start_daemon() {
  local program=$1
  DAEMON_HOME=$(mktemp -d)
  E2E_CLEANUP+=("rm -rf '$DAEMON_HOME'")
  local folder=${2:-$DAEMON_HOME/bin}
  if (($# < 2)); then
    mkdir "$folder"
    cp "$HACK_EXE" "$folder/"
  fi
  DAEMON_PATH=$folder:/usr/bin:/bin
  DAEMON_LOG=$DAEMON_HOME/log
  printf '%s\n' "lock: False" "splash: False" "fade: False" "unfade: False" "dpmsEnabled: False" \
    "mode: one" "selected: 0" "timeout: 1:00:00" "programs: $program" >"$DAEMON_HOME/.xscreensaver"
  ((EUID)) || chown -R nobody:nogroup "$DAEMON_HOME"
  as_daemon_user xscreensaver --no-splash --log "$DAEMON_LOG" >/dev/null 2>&1 &
  local daemon=$!
  E2E_CLEANUP+=("kill $daemon 2>/dev/null; wait $daemon 2>/dev/null")
  wait_until 20 as_daemon_user xscreensaver-command -version || fail "the daemon does not answer"
}

# activate: the daemon blanks the screen with its program; HACK_PID and HACK_WINDOW name the
# process it launched and the window it gave it, as its log says.
activate() {
  local launched=' forked ".*" in pid [0-9]+ on window 0x'
  as_daemon_user xscreensaver-command -select 1 >/dev/null 2>&1 || fail "the daemon does not blank"
  wait_until 20 grep -Eq "$launched" "$DAEMON_LOG" || fail "the daemon launched nothing"
  local line
  line=$(grep -E "$launched" "$DAEMON_LOG" | tail -n 1)
  [[ $line =~ in\ pid\ ([0-9]+)\ on\ window\ (0x[0-9a-fA-F]+) ]] || fail "log line: $line"
  HACK_PID=${BASH_REMATCH[1]}
  HACK_WINDOW=${BASH_REMATCH[2]}
}

# deactivate: the daemon ends the show.
deactivate() {
  as_daemon_user xscreensaver-command -deactivate >/dev/null 2>&1 || fail "the daemon does not unblank"
}

# has_ended PID: the process is gone, or has ended and waits for its parent to notice.
has_ended() {
  local state
  state=$(ps -o stat= -p "$1") || return 0
  [[ $state == Z* ]]
}

# start_hack ARGUMENTS...: starts the hack directly, not through the daemon, and waits until it
# draws; SCREENSAVER_PID holds its process id, for the expectations of run_lib.sh, and
# $HACK_DIR/stderr what it said.
start_hack() {
  HACK_DIR=$(mktemp -d)
  E2E_CLEANUP+=("rm -rf '$HACK_DIR'")
  "$HACK_EXE" "$@" 2>"$HACK_DIR/stderr" &
  SCREENSAVER_PID=$!
  E2E_CLEANUP+=("kill $SCREENSAVER_PID 2>/dev/null; wait $SCREENSAVER_PID 2>/dev/null")
  wait_until 20 screen_has_colour || fail "nothing drawn with $*"
}

# expect_runs_until_stopped SECONDS ARGUMENTS...: the hack started with ARGUMENTS is still
# running after SECONDS, whatever it draws, and SIGTERM then ends it within a second.
expect_runs_until_stopped() {
  local seconds=$1
  shift
  "$HACK_EXE" "$@" &
  SCREENSAVER_PID=$!
  E2E_CLEANUP+=("kill $SCREENSAVER_PID 2>/dev/null")
  expect_running "$seconds"
  kill -s TERM "$SCREENSAVER_PID"
  expect_ended_with_zero 1
}
