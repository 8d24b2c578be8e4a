# An account whose name is not ASCII, with the screensaver in a folder that nobody may write:
# the settings live in that account's own roaming application data, the second start finds
# them, "Done!" saves there, and no other profile folder appears.
source "$E2E_LIB"
source "$(dirname "$0")/../run/run_lib.sh"
source "$(dirname "$0")/../config/config_lib.sh"
source "$(dirname "$0")/windows_lib.sh"
# shellcheck source=../../../tools/wine-session.sh
source "$WINE_SESSION"

# Wine names the profile after the Unix user's name in USER.
account=Дмитрий
export USER=$account LOGNAME=$account
with_tools_home wine_prefix_create
E2E_CLEANUP+=("wine_prefix_remove")
users=$WINEPREFIX/drive_c/users
[[ -d "$users/$account" ]] || fail "Wine made no profile named $account: $(ls "$users")"
profiles_before=$(ls "$users")
own_file=$users/$account/AppData/Roaming/metaballs/metaballs.ini

start_xvfb 800x600x24
dir=$(make_sandbox)
make_sealed_folder "$dir"
SCREENSAVER_OUTPUT=$(mktemp -d -p "$E2E_SANDBOXES")

echo "case: the first start" >&2
first_start_writes "$dir" "$own_file"

echo "case: the second start" >&2
start_without_notice "$dir"

echo "case: \"Done!\"" >&2
start_window_manager
open_config "$dir"
replace_field x 640
press_done
expect_exit_zero
expect_file "$own_file" <(settings_file 640 600 2 10 60 60.0000000 0.00000000 0)
[[ $(ls "$users") == "$profiles_before" ]] || fail "another profile folder appeared: $(ls "$users")"
