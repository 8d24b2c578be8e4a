# A screensaver in a folder that nobody may write, not even an administrator, keeps its
# settings in the user's roaming application data: the first start announces the missing file
# once and writes the built-in values there, the second finds it. A file beside such a copy is
# only read, while the user has none of their own, and "Done!" saves to the user's own.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/../config/config_lib.sh"
source "$(dirname "$0")/windows_lib.sh"

start_xvfb 800x600x24
dir=$(make_sandbox)
make_sealed_folder "$dir"
SCREENSAVER_OUTPUT=$(mktemp -d -p "$E2E_SANDBOXES")

appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% </dev/null 2>/dev/null | tr -d '\r')")
own_file=$appdata/metaballs/metaballs.ini
[[ ! -e $own_file ]] || fail "$own_file is there before the first start"

echo "case: the first start" >&2
first_start_writes "$dir" "$own_file"

echo "case: the second start" >&2
start_without_notice "$dir"

# A read-only program folder of its own holding a file: "/s" lists it, unless the user has a
# file of their own.
beside=$(make_sandbox)
settings_file 640 480 2 10 60 60.0 0.0 0 >"$beside/metaballs.ini"
make_sealed_folder "$beside"

echo "case: the user's own file wins over the one beside the program" >&2
start_without_notice "$beside"
cmp -s "$own_file" "$SCREENSAVER_OUTPUT/stdout" || fail "the listing is not the user's own file"

echo "case: the file beside the program serves a user without one" >&2
rm -r "$appdata/metaballs"
start_without_notice "$beside"
cmp -s "$beside/metaballs.ini" "$SCREENSAVER_OUTPUT/stdout" || fail "the listing is not the file beside"
[[ ! -e $appdata/metaballs ]] || fail "a run without a save made the user's settings folder"

echo "case: \"Done!\" saves to the user's own file" >&2
start_window_manager
open_config "$beside"
press_done
expect_exit_zero
expect_file "$own_file" <(settings_file 640 480 2 10 60 60.0000000 0.00000000 0)
expect_file "$beside/metaballs.ini" <(settings_file 640 480 2 10 60 60.0 0.0 0)
