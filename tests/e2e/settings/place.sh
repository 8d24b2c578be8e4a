# An ordinary user whose program sits in a folder it cannot write keeps the settings in its
# own settings folder: the first start announces the missing file once and writes the built-in
# values there, later starts find it. A file beside the program still wins, and a folder the
# user can write still gets the file beside the program.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/../config/config_lib.sh"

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

start_xvfb 800x600x24
default_file=$(mktemp -p "$E2E_SANDBOXES")
default_settings_file >"$default_file"

echo "case: a program folder owned by root" >&2
home=$(new_home)
dir=$(program_folder root)
own_file=$home/.config/metaballs/metaballs.ini
run_until_drawn "$home" "$dir"
((NOTICES == 1)) || fail "the first start showed no notice"
expect_file "$own_file" "$default_file"
[[ $(stat -c %a "$home/.config/metaballs") == 700 ]] || fail "the folder is not private"
[[ ! -e "$dir/metaballs.ini" ]] || fail "a file appeared beside the program"
expect_listing_of "$own_file" "$home"

echo "case: the second start" >&2
run_until_drawn "$home" "$dir"
((NOTICES == 0)) || fail "the second start showed a notice"
expect_listing_of "$own_file" "$home"

echo "case: the Config window saves there" >&2
settings_file 640 480 2 10 60 60.0 0.0 0 >"$own_file"
as_user "$home" -- "$dir/$METABALLS_NAME" /c &
CONFIG_PID=$!
E2E_CLEANUP+=("kill $CONFIG_PID 2>/dev/null")
wait_for_config
press_done
expect_exit_zero
expect_file "$own_file" <(settings_file 640 480 2 10 60 60.0000000 0.00000000 0)

echo "case: XDG_CONFIG_HOME" >&2
home=$(new_home)
run_until_drawn "$home" "$dir" XDG_CONFIG_HOME="$home/xdg"
((NOTICES == 1)) || fail "no notice about the missing file"
expect_file "$home/xdg/metaballs/metaballs.ini" "$default_file"
[[ ! -e "$home/.config" ]] || fail "XDG_CONFIG_HOME was not used"

echo "case: a file beside the program wins" >&2
home=$(new_home)
settings_file 800 600 3 10 60 60.0 0.0 0 >"$dir/metaballs.ini"
run_until_drawn "$home" "$dir"
((NOTICES == 0)) || fail "a notice although the file is there"
expect_listing_of "$dir/metaballs.ini" "$home"
[[ ! -e "$home/.config" ]] || fail "a settings folder was made in the home folder"

echo "case: a folder the user can write" >&2
home=$(new_home)
dir=$(program_folder "$user")
run_until_drawn "$home" "$dir"
((NOTICES == 1)) || fail "no notice about the missing file"
expect_file "$dir/metaballs.ini" "$default_file"
[[ ! -e "$home/.config" ]] || fail "a settings folder was made in the home folder"

echo "case: the installed program" >&2
stage=$(mktemp -d -p "$E2E_SANDBOXES")
chmod 755 "$stage"
DESTDIR=$stage cmake --install "$BUILD_DIR" --prefix /usr >/dev/null
home=$(new_home)
run_until_drawn "$home" "$stage/usr/bin"
((NOTICES == 1)) || fail "no notice about the missing file"
expect_file "$home/.config/metaballs/metaballs.ini" "$default_file"
run_until_drawn "$home" "$stage/usr/bin"
((NOTICES == 0)) || fail "the installed program showed the notice again"
