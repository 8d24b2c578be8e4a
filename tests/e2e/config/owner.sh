# Started as the screen saver settings start it, with /c:HWND or /c HWND, the program makes
# its Config window an owned top-level window of the named window, in its usual place and
# size; a number that names no window leaves it without an owner. Checked from a Windows
# program of its own (owner_check), which asks the window system itself.
source "$E2E_LIB"
source "$(dirname "$0")/config_lib.sh"

start_config_display
dir=$(make_sandbox)
default_settings_file >"$dir/metaballs.ini"
"${METABALLS_RUN[@]}" "$OWNER_CHECK" "$(winepath -w "$dir/$METABALLS_NAME")" ||
  fail "the Config window's owner or frame differs"
expect_file "$dir/metaballs.ini" <(default_settings_file)
