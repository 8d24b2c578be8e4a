# A first start: the missing settings file is reported before the window opens, the fields
# show the built-in values, and "Done!" without edits stores the texts as shown. "/c:HWND", as
# the screen saver settings start it, opens the same window.
source "$E2E_LIB"
source "$(dirname "$0")/config_lib.sh"

start_config_display
dir=$(make_sandbox)
start_config "$dir"

box=$(wait_for_window metaballs 20) || fail "no message box for the missing file"
find_window Config && fail "Config window open before the message box was dismissed"
xdotool windowfocus --sync "$box" key Return
wait_for_config
expect_file "$dir/metaballs.ini" <(default_settings_file)

press_done
expect_exit_zero
expect_file "$dir/metaballs.ini" <(confirmed_default_settings_file)

echo "case: /c:1234" >&2
open_config "$dir" /c:1234
press_done
expect_exit_zero
expect_file "$dir/metaballs.ini" <(confirmed_default_settings_file)
