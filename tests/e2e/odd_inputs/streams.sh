# Run by a user of its own, as a launcher may start them: the programs with standard streams
# closed, which must not let a file or the X connection take their numbers, and a settings
# file of NUL bytes, whose reading must cost memory in proportion to its size. Each run shows
# the animation, ends on a key with status 0, and leaves the file as it was.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/../config/config_lib.sh"

readonly NUL_FILE_SIZE=20M
readonly NUL_FILE_PEAK_KB=$((150 * 1024))

# A user made for the test when it runs as root, since a launcher's user is no root.
RUN_AS=()
if ((EUID == 0)); then
  user=metaballs-e2e-$$
  useradd --system --no-create-home --shell /usr/sbin/nologin "$user" || fail "cannot make a user"
  E2E_CLEANUP+=("userdel '$user'")
  RUN_AS=(setpriv --reuid="$user" --regid="$user" --clear-groups)
  chmod 755 "$E2E_SANDBOXES"
fi

# sandbox_for_user: a sandbox that the test's user owns; prints it.
sandbox_for_user() {
  local dir
  dir=$(make_sandbox)
  cp "$HACK_EXE" "$dir/"
  [[ -z ${user:-} ]] || chown -R "$user:" "$dir"
  echo "$dir"
}

# start_closed REDIRECTIONS PROGRAM ARGUMENTS...: starts the program as the test's user with
# the standard streams that REDIRECTIONS closes closed; PROGRAM_PID.
start_closed() {
  local redirections=$1
  shift
  eval '"${RUN_AS[@]}" "$@" '"$redirections"' &'
  PROGRAM_PID=$!
  E2E_CLEANUP+=("kill -9 $PROGRAM_PID 2>/dev/null")
}

# expect_end_on KEY WINDOW: KEY, typed into WINDOW (or wherever the focus is), ends the
# program within two seconds, with status 0.
expect_end_on() {
  if [[ -n ${2:-} ]]; then xdotool windowfocus --sync "$2" key "$1"; else xdotool key "$1"; fi
  local status=0
  wait_for_exit "$PROGRAM_PID" 2 || status=$?
  ((status != 124)) || fail "still running 2 s after $1"
  ((status == 0)) || fail "exit status $status after $1"
}

start_xvfb

# case | the redirections that close streams
cases=(
  "standard input closed|<&-"
  "standard output closed|>&-"
  "standard input and output closed|<&- >&-"
  "all three closed|<&- >&- 2>&-"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name redirections <<<"$entry"
  echo "case: /s, $name" >&2
  dir=$(sandbox_for_user)
  default_settings_file >"$dir/metaballs.ini"
  before=$(sha256sum <"$dir/metaballs.ini")
  start_closed "$redirections" "$dir/metaballs" /s
  wait_until 20 screen_has_colour || fail "no animation with $name"
  find_window metaballs >/dev/null && fail "a notice shows with $name"
  expect_end_on Return
  [[ $(sha256sum <"$dir/metaballs.ini") == "$before" ]] || fail "the file changed with $name"

  echo "case: the hack, $name" >&2
  start_closed "$redirections" "$dir/metaballs-field" --window
  window=$(wait_for_window Metaballs 20) || fail "no hack window with $name"
  wait_until 20 screen_has_colour || fail "the hack draws nothing with $name"
  expect_end_on q "$window"
done

echo "case: the settings, then $NUL_FILE_SIZE of NUL bytes" >&2
dir=$(sandbox_for_user)
nul_file=$(mktemp -p "$E2E_SANDBOXES")
{ default_settings_file; head -c "$NUL_FILE_SIZE" /dev/zero; } >"$nul_file"
cp "$nul_file" "$dir/metaballs.ini"
[[ -z ${user:-} ]] || chown "$user:" "$dir/metaballs.ini"
start_closed ">/dev/null" "$dir/metaballs" /s
# Each NUL byte is an empty line, and every one is listed before the first frame.
wait_until 150 screen_has_colour || fail "no animation with the NUL bytes"
peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$PROGRAM_PID/status")
echo "peak memory: $peak_kb kB" >&2
((peak_kb < NUL_FILE_PEAK_KB)) || fail "the peak memory was $peak_kb kB"
expect_end_on Return
cmp -s "$dir/metaballs.ini" "$nul_file" || fail "the file with NUL bytes changed"
echo "passed"
