# A screensaver in a folder that nobody may write, not even an administrator, keeps its
# settings in the user's roaming application data: the first start announces the missing file
# once and writes the built-in values there, the second finds it. A file beside such a copy is
# only read, while the user has none of their own, and "Done!" saves to the user's own.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/../config/config_lib.sh"

start_xvfb 800x600x24
dir=$(make_sandbox)
# A read-only mount refuses every user, root included, as Windows refuses a protected folder.
mount --bind "$dir" "$dir"
E2E_CLEANUP+=("umount '$dir'")
mount -o remount,bind,ro "$dir"
touch "$dir/probe" 2>/dev/null && fail "the program's folder is still writable"
SCREENSAVER_OUTPUT=$(mktemp -d -p "$E2E_SANDBOXES")

appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% </dev/null 2>/dev/null | tr -d '\r')")
own_file=$appdata/metaballs/metaballs.ini
[[ ! -e $own_file ]] || fail "$own_file is there before the first start"

echo "case: the first start" >&2
start_screensaver "$dir"
notice=$(wait_for_window metaballs 20) || fail "no notice about the missing file"
xdotool windowfocus --sync "$notice" key Return
wait_until 20 screen_has_colour || fail "no animation after the notice"
focus_animation
xdotool key Escape
expect_ended_with_zero 10
expect_file "$own_file" <(default_settings_file)

echo "case: the second start" >&2
start_screensaver "$dir"
wait_until 20 notice_or_animation || fail "neither a notice nor the animation"
find_window metaballs && fail "the second start showed the notice again"
focus_animation
xdotool key Escape
expect_ended_with_zero 10

# A read-only program folder of its own holding a file: "/s" lists it, unless the user has a
# file of their own.
beside=$(make_sandbox)
settings_file 640 480 2 10 60 60.0 0.0 0 >"$beside/metaballs.ini"
mount --bind "$beside" "$beside"
E2E_CLEANUP+=("umount '$beside'")
mount -o remount,bind,ro "$beside"

# run_listing DIR: "/s" in DIR without a notice, ended once drawn; the listing in
# SCREENSAVER_OUTPUT/stdout.
run_listing() {
  start_screensaver "$1"
  wait_until 20 notice_or_animation || fail "neither a notice nor the animation"
  find_window metaballs && fail "a notice about the settings file"
  focus_animation
  xdotool key Escape
  expect_ended_with_zero 10
}

echo "case: the user's own file wins over the one beside the program" >&2
run_listing "$beside"
cmp -s "$own_file" "$SCREENSAVER_OUTPUT/stdout" || fail "the listing is not the user's own file"

echo "case: the file beside the program serves a user without one" >&2
rm -r "$appdata/metaballs"
run_listing "$beside"
cmp -s "$beside/metaballs.ini" "$SCREENSAVER_OUTPUT/stdout" || fail "the listing is not the file beside"
[[ ! -e $appdata/metaballs ]] || fail "a run without a save made the user's settings folder"

echo "case: \"Done!\" saves to the user's own file" >&2
start_window_manager
open_config "$beside"
press_done
expect_exit_zero
expect_file "$own_file" <(settings_file 640 480 2 10 60 60.0000000 0.00000000 0)
expect_file "$beside/metaballs.ini" <(settings_file 640 480 2 10 60 60.0 0.0 0)
