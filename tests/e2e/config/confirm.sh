# What confirms: an action while "Done!" has the focus, from a click or from Space or Enter after
# Tab or Shift+Tab reached it. Enter in a text field or on the check box confirms nothing and
# leaves the focus where it is. A may_die of 2 shows the box checked, which is stored as "1".
source "$E2E_LIB"
source "$(dirname "$0")/config_lib.sh"

fixture() { settings_file 800 600 2 10 60 60.0 0.0 2; }

click_done() { press_done; }
tab_space() { replace_field growth 0.5; xdotool key Tab Tab space; }
tab_enter() { replace_field growth 0.5; xdotool key Tab Tab Return; }
shift_tab_enter() { replace_field x 800; xdotool key shift+Tab KP_Enter; }
enter_in_field() { replace_field x 1; xdotool key Return; xdotool type 2; press_done; }
# Return on the box neither confirms nor moves on: the second Space toggles the box back.
enter_on_check_box() { replace_field growth 0.5; xdotool key Tab space Return space; press_done; }
# shellcheck disable=SC2086
click_check_box() { click ${CONFIG_CHECK_BOX}; press_done; }

# steps | stored x | stored growth | stored may_die
cases=(
  "click_done|800|0.00000000|1"
  "tab_space|800|0.5|1"
  "tab_enter|800|0.5|1"
  "shift_tab_enter|800|0.00000000|1"
  "enter_in_field|12|0.00000000|1"
  "enter_on_check_box|800|0.5|1"
  "click_check_box|800|0.00000000|0"
)

expected_file() { settings_file "$x" 600 2 10 60 60.0000000 "$growth" "$may_die"; }

start_config_display
for entry in "${cases[@]}"; do
  IFS='|' read -r steps x growth may_die <<<"$entry"
  echo "case: $entry" >&2
  config_case fixture "$steps" expected_file
done
