# Settings files that other users share: a link or a file planted by another user in a
# world-writable sticky folder is never used, leftover temporary files never turn a save into
# a write in place, an administrator's run of an installed copy leaves every user's own
# settings alone, and two saves of one file at the same time leave one of the two versions
# whole.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/../config/config_lib.sh"
source "$(dirname "$0")/user_lib.sh"

other_user=daemon
id "$other_user" >/dev/null 2>&1 || fail "this machine has no user $other_user"

start_xvfb 800x600x24
default_file=$(mktemp -p "$E2E_SANDBOXES")
default_settings_file >"$default_file"
own_file_of() { echo "$1/.config/metaballs/metaballs.ini"; }

# confirm_as_user HOME DIR: "Done!" in the user's Config window, unchanged.
confirm_as_user() {
  config_as_user "$1" "$2"
  wait_for_config
  press_done
  expect_exit_zero
}

# entry_state PATH: the entry itself, link or file, and what it holds or names.
entry_state() {
  stat -c '%i %s %Y %F %U %a' "$1"
  if [[ -L $1 ]]; then readlink "$1"; else cat "$1"; fi
}

# Another user's entry beside the program: links to a file of the user's and to a missing
# name, and plain files for all to read or to write. Each is left alone, and the user's own
# file is read and saved instead.
for planted in "link precious.txt" "link .bash_login" "file 644" "file 666"; do
  read -r kind what <<<"$planted"
  echo "case: another user's $kind ($what) in a shared folder" >&2
  shared=$(mktemp -d -p "$E2E_SANDBOXES")
  chmod 1777 "$shared"
  cp "$METABALLS_EXE" "$shared/"
  home=$(new_home)
  printf 'precious\n' >"$home/precious.txt"
  chown "$user:" "$home/precious.txt"
  if [[ $kind == link ]]; then
    ln -s "$home/$what" "$shared/metaballs.ini"
  else
    settings_file 1 1 1 1 1 1.0 1.0 1 >"$shared/metaballs.ini"
    chmod "$what" "$shared/metaballs.ini"
  fi
  chown -h "$other_user:" "$shared/metaballs.ini"
  before=$(entry_state "$shared/metaballs.ini")
  run_until_drawn "$home" "$shared"
  ((NOTICES == 1)) || fail "no notice about the user's own missing file"
  expect_file "$(own_file_of "$home")" "$default_file"
  expect_listing_of "$(own_file_of "$home")" "$home"
  confirm_as_user "$home" "$shared"
  expect_file "$(own_file_of "$home")" <(confirmed_default_settings_file)
  [[ $(cat "$home/precious.txt") == precious ]] || fail "precious.txt changed"
  [[ ! -e "$home/.bash_login" ]] || fail ".bash_login was made"
  [[ $(entry_state "$shared/metaballs.ini") == "$before" ]] || fail "the other user's entry changed"
done

# Temporary files that crashed saves left under the names earlier versions used, and the same
# names planted by another user, never keep a save from replacing the file.
echo "case: sixteen leftover temporary files beside the user's own file in a shared folder" >&2
shared=$(mktemp -d -p "$E2E_SANDBOXES")
chmod 1777 "$shared"
cp "$METABALLS_EXE" "$shared/"
home=$(new_home)
default_settings_file >"$shared/metaballs.ini"
chown "$user:" "$shared/metaballs.ini"
for ((i = 0; i < 16; i++)); do
  owner=$user
  ((i < 8)) || owner=$other_user
  for name in "metaballs.ini.saving$i" ".saving$i"; do
    printf 'left behind\n' >"$shared/$name"
    chown "$owner:" "$shared/$name"
  done
done
leftovers=$(cd "$shared" && ls -A | grep saving | sort | xargs stat -c '%n %i %Y %U' && cat ./*saving* ./.saving*)
inode=$(stat -c %i "$shared/metaballs.ini")
confirm_as_user "$home" "$shared"
expect_file "$shared/metaballs.ini" <(confirmed_default_settings_file)
(($(stat -c %i "$shared/metaballs.ini") != inode)) || fail "the save wrote the file in place"
[[ $(cd "$shared" && ls -A | grep saving | sort | xargs stat -c '%n %i %Y %U' && cat ./*saving* ./.saving*) == "$leftovers" ]] ||
  fail "the leftovers changed, or a temporary file stayed: $(ls -A "$shared")"
[[ ! -e "$home/.config" ]] || fail "the user's own settings folder was made"

echo "case: an administrator's run of an installed copy" >&2
dir=$(program_folder root)
start_screensaver "$dir"
notice=$(wait_for_window metaballs 20) || fail "no notice for the administrator's first run"
xdotool windowfocus --sync "$notice" key Return
wait_until 20 screen_has_colour || fail "no animation after the notice"
xdotool key Escape
expect_ended_with_zero 5
expect_file "$dir/metaballs.ini" "$default_file"

echo "case: then a user's run" >&2
home=$(new_home)
run_until_drawn "$home" "$dir"
((NOTICES == 0)) || fail "the user was told of a missing file"
expect_listing_of "$dir/metaballs.ini" "$home"
[[ ! -e "$home/.config" ]] || fail "a run without a save made the user's settings folder"

echo "case: then the user's \"Done!\"" >&2
confirm_as_user "$home" "$dir"
expect_file "$(own_file_of "$home")" <(confirmed_default_settings_file)
expect_file "$dir/metaballs.ini" "$default_file"
run_until_drawn "$home" "$dir"
((NOTICES == 0)) || fail "a notice after the save"
expect_listing_of "$(own_file_of "$home")" "$home"

echo "case: two saves at once, in place" >&2
# About 10 MB of comments, so that each save takes long enough for the other to come between.
padding=$(mktemp -p "$E2E_SANDBOXES")
awk 'BEGIN { for (i = 0; i < 100000; i++) printf "# %0100d\r\n", i }' >"$padding"
version_file() { settings_file 800 600 2 10 60 60.0000000 "$1" 0; cat "$padding"; }
version_a=$(mktemp -p "$E2E_SANDBOXES")
version_b=$(mktemp -p "$E2E_SANDBOXES")
# Growths of different lengths, so that a mixture of the two shows anywhere in the file.
texts=(1 0.2222222222222222222222)
version_file "${texts[0]}" >"$version_a"
version_file "${texts[1]}" >"$version_b"
home=$(new_home)
dir=$(program_folder "$user")
two_config_windows() { (($(xdotool search --onlyvisible --name '^Config$' | wc -l) == 2)); }
for round in 1 2 3 4 5 6 7 8; do
  chmod 755 "$dir"
  { default_settings_file; cat "$padding"; } >"$dir/metaballs.ini"
  chown "$user:" "$dir/metaballs.ini"
  chmod 555 "$dir"
  config_as_user "$home" "$dir"
  first_pid=$CONFIG_PID
  config_as_user "$home" "$dir"
  second_pid=$CONFIG_PID
  wait_until 20 two_config_windows || fail "round $round: not two Config windows"
  mapfile -t windows < <(xdotool search --onlyvisible --name '^Config$')
  xdotool windowmove --sync "${windows[1]}" 400 300
  for i in 0 1; do
    CONFIG_WINDOW=${windows[i]}
    wait_until 20 config_drawn || fail "round $round: a Config window not drawn"
    xdotool windowfocus --sync "$CONFIG_WINDOW"
    replace_field growth "${texts[i]}"
  done
  # shellcheck disable=SC2086
  xdotool windowfocus --sync "${windows[0]}" mousemove --window "${windows[0]}" $CONFIG_DONE_BUTTON \
    click 1 windowfocus "${windows[1]}" mousemove --window "${windows[1]}" $CONFIG_DONE_BUTTON click 1
  for pid in "$first_pid" "$second_pid"; do
    status=0
    wait_for_exit "$pid" 20 || status=$?
    ((status == 0)) || fail "round $round: exit status $status"
  done
  cmp -s "$dir/metaballs.ini" "$version_a" || cmp -s "$dir/metaballs.ini" "$version_b" ||
    fail "round $round: the file is neither version: $(head -c 200 "$dir/metaballs.ini" | od -c)"
done
chmod 755 "$dir"
