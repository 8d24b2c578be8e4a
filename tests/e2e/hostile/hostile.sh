# Settings files that cannot be read, saves that cannot be made, a dead X server and a closed
# standard output. Whatever happens, the person meets only windows that take their keys, each
# notice shows once, every run can be ended by a key and by a signal within a second, the
# exit status is 0, and a file that could not be written keeps its bytes.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/../config/config_lib.sh"

readonly TMPFS_SIZE=512k
# Two pages less the 13 bytes that "Done!" adds to the default texts, so the save needs one
# more page than the file holds.
readonly PADDED_SIZE=$((2 * 4096 - 5))

# --- preparing a sandbox: each gets the folder, puts the settings file in place and may set
# RUN_AS to the command that drops to another user.

# Permissions do not bind root; an ordinary user is bound already.
as_nobody() {
  ((EUID == 0)) || return 0
  chown -R nobody:nogroup "$1"
  RUN_AS=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
}

readable() { default_settings_file >"$1/metaballs.ini"; }
missing() { :; }
directory() { mkdir "$1/metaballs.ini"; }
fifo() { mkfifo "$1/metaballs.ini"; }
link_to_directory() { mkdir "$1/elsewhere" && ln -s elsewhere "$1/metaballs.ini"; }
link_to_dev_zero() { ln -s /dev/zero "$1/metaballs.ini"; }
dangling_link() { ln -s absent.ini "$1/metaballs.ini"; }
unreadable() {
  readable "$1"
  chmod 200 "$1/metaballs.ini"
  as_nobody "$1"
}
read_only_file() {
  readable "$1"
  chmod 444 "$1/metaballs.ini"
  as_nobody "$1"
}
# The folder takes no new file, so a save has to write into the file itself.
shut_folder() {
  readable "$1"
  as_nobody "$1"
  chmod 555 "$1"
}
shut_folder_missing() {
  as_nobody "$1"
  chmod 555 "$1"
}
shut_folder_read_only_file() {
  read_only_file "$1"
  chmod 555 "$1"
}

# A tmpfs of its own for the sandbox, holding the program, a settings file of PADDED_SIZE
# bytes when asked for, and a filler that takes every page left.
full_disk() {
  local dir=$1 with_file=$2
  mount -t tmpfs -o size=$TMPFS_SIZE tmpfs "$dir"
  E2E_CLEANUP+=("umount '$dir'")
  cp "$METABALLS_EXE" "$dir/metaballs"
  if [[ $with_file == yes ]]; then
    local pad
    pad=$((PADDED_SIZE - $(default_settings_file | wc -c) - 4))  # "# " and the line end
    { default_settings_file; printf '# %*s\r\n' "$pad" ''; } >"$dir/metaballs.ini"
    (($(stat -c %s "$dir/metaballs.ini") == PADDED_SIZE)) || fail "padding went wrong"
  fi
  dd if=/dev/zero of="$dir/filler" bs=4096 2>/dev/null || true
  local free
  free=$(df --output=avail -B1 "$dir" | tail -n 1)
  ((free == 0)) || fail "the tmpfs still has $free bytes free"
}
full_disk_temporary() { full_disk "$1" yes; }
full_disk_in_place() {
  full_disk "$1" yes
  as_nobody "$1"
  chmod 555 "$1"
}
full_disk_missing() { full_disk "$1" no; }

# --- what a file looks like: its kind, a link's target, and the digest of its bytes.

digest() { sha256sum | cut -d ' ' -f 1; }

describe() {
  local path=$1
  [[ -L $path ]] && printf 'link to %s, ' "$(readlink "$path")"
  if [[ -d $path ]]; then echo directory
  elif [[ -p $path ]]; then echo fifo
  elif [[ -c $path ]]; then echo device
  elif [[ -f $path ]]; then digest <"$path"
  else echo missing; fi
}

# expected_after KIND BEFORE: the description the file should have at the end.
expected_after() {
  local kind=$1 before=$2
  case $kind in
    same) echo "$before" ;;
    # The built-in settings in the file the path names; a link stays a link.
    defaults) echo "${before%missing}$(default_settings_file | digest)" ;;
    confirmed) confirmed_default_settings_file | digest ;;
    *) fail "unknown expectation $kind" ;;
  esac
}

# --- the stages a person meets, each reached, then answered as a person would.

notice_shown() { find_window metaballs; }
no_notice() { ! find_window metaballs; }
animation_shown() { no_notice && screen_has_colour; }
# Sets CONFIG_WINDOW, which config_drawn and press_done use.
config_shown() {
  # shellcheck disable=SC2034
  no_notice && CONFIG_WINDOW=$(find_window Config) && config_drawn
}

reach() {
  case $1 in
    notice | failure) wait_until 20 notice_shown ;;
    animation) wait_until 20 animation_shown ;;
    config) wait_until 20 config_shown ;;
  esac
}

# No window is given the focus by hand: the keys must reach the right window by themselves.
answer() {
  case $1 in
    notice | failure)
      local box
      box=$(notice_shown)
      xdotool key Return
      wait_until 5 bash -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" ||
        fail "the notice did not go on Return"
      ;;
    animation) xdotool key Return ;;
    config) press_done ;;
  esac
}

# start_program DIR START: starts the program as the sandbox's user; PROGRAM_PID.
start_program() {
  local dir=$1 start=$2 log
  log=$(mktemp -p "$E2E_SANDBOXES")
  case $start in
    /s | /c) "${RUN_AS[@]}" "$dir/metaballs" "$start" >"$log" 2>&1 & ;;
    # Standard output is a pipe whose only reader has closed. Opened through a FIFO, as waiting
    # for a reader process to end lets bash's `wait` fail now and then under load.
    "/s >closed")
      local fifo
      fifo=$(mktemp -u -p "$E2E_SANDBOXES")
      mkfifo "$fifo"
      (
        exec 3<>"$fifo" 4>"$fifo" 3<&-
        rm "$fifo"
        exec "${RUN_AS[@]}" "$dir/metaballs" /s >&4 4>&- 2>"$log"
      ) &
      ;;
    *) fail "unknown start $start" ;;
  esac
  PROGRAM_PID=$!
  E2E_CLEANUP+=("kill -9 $PROGRAM_PID 2>/dev/null")
}

# expect_end SECONDS WHAT: the program ends within SECONDS, with status 0.
expect_end() {
  local status=0
  wait_for_exit "$PROGRAM_PID" "$1" || status=$?
  ((status != 124)) || fail "still running $1 s after $2"
  ((status == 0)) || fail "exit status $status after $2"
}

# run_case PREPARE START STAGES END FILE_AFTER: one run in a fresh sandbox. END is "key"
# (every stage answered), "SIGNAL@STAGE" (that signal once STAGE is reached) or "X@STAGE"
# (the X server killed there).
run_case() {
  local prepare=$1 start=$2 stages=$3 end=$4 file_after=$5
  local dir before stage saved_display=$DISPLAY
  RUN_AS=()
  dir=$(make_sandbox)
  "$prepare" "$dir"
  before=$(describe "$dir/metaballs.ini")
  [[ $end == X@* ]] && start_xvfb
  start_program "$dir" "$start"
  for stage in $stages; do
    reach "$stage" || fail "never reached the $stage"
    if [[ $end == X@$stage ]]; then
      kill -9 "$XVFB_PID"
      expect_end 5 "the X server died"
      export DISPLAY=$saved_display
      break
    elif [[ $end == *@$stage ]]; then
      kill "-${end%@*}" "$PROGRAM_PID"
      expect_end 1 "SIG${end%@*}"
      break
    fi
    answer "$stage"
  done
  [[ $end != key ]] || expect_end 1 "the last key"
  local after expected
  after=$(describe "$dir/metaballs.ini")
  expected=$(expected_after "$file_after" "$before")
  [[ $after == "$expected" ]] || fail "the file was $before, is $after, should be $expected"
}

# The file is described after the keys end the run, and after the other ends: a signal or a
# lost X server before "Done!" has been answered leaves the file as it was.
# case | prepare | start | the stages met, in order | the ways it is ended | the file after
# keys | after the other ends
cases=(
  "readable file|readable|/s|animation|key TERM@animation INT@animation HUP@animation|same|same"
  "directory|directory|/s|notice animation|key TERM@notice|same|same"
  "FIFO|fifo|/s|notice animation|key TERM@notice|same|same"
  "no read permission, as nobody|unreadable|/s|notice animation|key TERM@notice|same|same"
  "link to a directory|link_to_directory|/s|notice animation|key TERM@notice|same|same"
  "link to /dev/zero|link_to_dev_zero|/s|notice animation|key TERM@notice|same|same"
  "dangling link|dangling_link|/s|notice animation|key TERM@animation|defaults|defaults"
  "directory, Done!|directory|/c|notice config failure|key TERM@failure|same|same"
  "full disk, new file|full_disk_missing|/s|notice animation|key TERM@animation|same|same"
  "full disk, temporary file, Done!|full_disk_temporary|/c|config failure|key TERM@failure|same|same"
  "full disk, in place, Done!|full_disk_in_place|/c|config failure|key TERM@failure|same|same"
  "read-only folder, new file|shut_folder_missing|/s|notice animation|key TERM@animation|same|same"
  "read-only folder, in place, Done!|shut_folder|/c|config|key TERM@config|confirmed|same"
  "read-only file, Done!|read_only_file|/c|config failure|key TERM@failure|same|same"
  "read-only folder and file, Done!|shut_folder_read_only_file|/c|config failure|key TERM@failure|same|same"
  "X server lost, animation|readable|/s|animation|X@animation|-|same"
  "X server lost, Config|readable|/c|config|X@config|-|same"
  "X server lost, notice|missing|/s|notice|X@notice|-|same"
  "closed standard output|readable|/s >closed|animation|key TERM@animation|same|same"
)

# can_mount_tmpfs: whether this machine lets the test mount a file system of its own.
can_mount_tmpfs() {
  local probe
  probe=$(mktemp -d -p "$E2E_SANDBOXES")
  mount -t tmpfs -o size=$TMPFS_SIZE tmpfs "$probe" 2>/dev/null && umount "$probe"
}

start_xvfb
chmod 755 "$E2E_SANDBOXES"  # so that nobody reaches its sandboxes
tmpfs_works=yes
can_mount_tmpfs || tmpfs_works=no
for entry in "${cases[@]}"; do
  IFS='|' read -r name prepare start stages ends after_keys after_others <<<"$entry"
  if [[ $prepare == full_disk* && $tmpfs_works == no ]]; then
    echo "SKIPPED: $name: no tmpfs can be mounted here (needs root)" >&2
    continue
  fi
  for end in $ends; do
    echo "case: $name, ended by $end" >&2
    file_after=$after_others
    [[ $end == key ]] && file_after=$after_keys
    run_case "$prepare" "$start" "$stages" "$end" "$file_after"
  done
done
echo "passed"
