# An ordinary user whose program sits in a folder it cannot write keeps the settings in its
# own settings folder: the first start announces the missing file once and writes the built-in
# values there, later starts find it. A file beside the program that the user cannot write is
# read while the user has none of their own, and a folder the user can write still gets the
# file beside the program.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/../config/config_lib.sh"
source "$(dirname "$0")/user_lib.sh"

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
config_as_user "$home" "$dir"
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

echo "case: a file beside the program serves a user without one" >&2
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
