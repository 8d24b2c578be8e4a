# Helpers for running the program as an ordinary user, with a home folder of its own. Source
# after lib.sh, run_lib.sh and config_lib.sh.

user=nobody
id "$user" >/dev/null 2>&1 || fail "this machine has no user $user"
# The ordinary user must reach the sandboxes.
chmod 755 "$E2E_SANDBOXES"

# new_home: an empty home folder owned by the user; prints it.
new_home() {
  local home
  home=$(mktemp -d -p "$E2E_SANDBOXES")
  chown "$user:" "$home"
  echo "$home"
}

# program_folder OWNER: a sandbox with the program in it, owned by OWNER, which alone may
# write it; prints the folder.
program_folder() {
  local dir
  dir=$(make_sandbox)
  chmod 755 "$dir"
  chown -R "$1:" "$dir"
  echo "$dir"
}

# as_user HOME [VARIABLE=VALUE...] -- COMMAND...: COMMAND as the user, with HOME, in an
# environment of its own.
as_user() {
  local home=$1
  shift
  local variables=()
  while [[ $1 != -- ]]; do variables+=("$1"); shift; done
  shift
  setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
    env -i DISPLAY="$DISPLAY" PATH="$PATH" HOME="$home" "${variables[@]}" "$@"
}

# run_until_drawn HOME DIR [VARIABLE=VALUE...]: "/s" as the user; a notice about a missing
# file is answered; the animation is ended once drawn. Sets NOTICES to the number answered.
run_until_drawn() {
  local home=$1 dir=$2
  shift 2
  as_user "$home" "$@" -- "$dir/$METABALLS_NAME" /s >"$home/stdout" 2>"$home/stderr" &
  SCREENSAVER_PID=$!
  E2E_CLEANUP+=("kill $SCREENSAVER_PID 2>/dev/null")
  NOTICES=0
  wait_until 20 notice_or_animation || fail "neither a notice nor the animation"
  local notice
  if notice=$(find_window metaballs); then
    NOTICES=1
    xdotool windowfocus --sync "$notice" key Return
    wait_until 20 screen_has_colour || fail "no animation after the notice"
  fi
  xdotool key Escape
  expect_ended_with_zero 5
}

# expect_listing_of FILE HOME: the last run listed exactly FILE's lines.
expect_listing_of() {
  cmp -s "$1" "$2/stdout" || fail "the listing is not that of $1: $(head -c 200 "$2/stdout" | od -c)"
}

# config_as_user HOME DIR: opens the Config window as the user; sets CONFIG_PID.
config_as_user() {
  as_user "$1" -- "$2/$METABALLS_NAME" /c &
  CONFIG_PID=$!
  E2E_CLEANUP+=("kill $CONFIG_PID 2>/dev/null")
}
