# A settings file that cannot be written (read-only, as in a folder the user may not change):
# "Done!" says so in the notice box, which Return dismisses, and the program ends with status
# 0, the file as it was. Windows keeps a read-only file even from an administrator, so this
# holds under Wine run as root; on Linux the hostile cases drop to another user for it.
source "$E2E_LIB"
source "$(dirname "$0")/config_lib.sh"

start_config_display
dir=$(make_sandbox)
default_settings_file >"$dir/metaballs.ini"
chmod 444 "$dir/metaballs.ini"
open_config "$dir"
replace_field x 123
press_done
box=$(wait_for_window metaballs 20) || fail "no notice about the failed save"
xdotool windowfocus --sync "$box" key Return
expect_exit_zero
expect_file "$dir/metaballs.ini" <(default_settings_file)
