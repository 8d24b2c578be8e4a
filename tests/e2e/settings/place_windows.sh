# A screensaver in a folder that nobody may write, not even an administrator, keeps its
# settings in the user's roaming application data: the first start announces the missing file
# once and writes the built-in values there, the second finds it.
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
first_start "$dir"
expect_file "$own_file" <(default_settings_file)

echo "case: the second start" >&2
start_screensaver "$dir"
wait_until 20 notice_or_animation || fail "neither a notice nor the animation"
find_window metaballs && fail "the second start showed the notice again"
focus_animation
xdotool key Escape
expect_ended_with_zero 10
